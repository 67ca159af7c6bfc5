// A scenario as a script: the player (ScenarioPlayer.h) plays its commands
// one line at a time, and this layer adds the blocks and the measuring a
// long session needs.  Plain C-style code, like the player.
//
// Its commands are the rows of ScenarioScript::Commands below (repeat, end,
// measure, reuse, reused, answer): a repeated block's transcript is folded
// into a count and a digest (TranscriptFold.h); a measure's line carries
// only what is the same on every host, and the host's own figure (its
// private memory) goes beside the transcript, never into it.  answer calls
// the last box's callback as a host that passes null where it passes
// pointers would: the text (or a null text), the host's box (or null), the
// box's user data (or null, or an object that is no display, which must be
// left untouched).
//
// What a measure checks, each time, as the host's checks: the live pens
// and live blocks are no more than at the first measure (the start), and
// the process's private memory has grown by no more than kSoakMemoryBound
// since the second (the first after a warm-up).
//
// The host gives, beyond what the player asks of it:
//   long LiveAllocations()              the module's heap blocks not freed
//   void ReuseNextFreedBlock()
//   bool KeptBlockReused()              since the last ReuseNextFreedBlock
//   bool PrivateBytes(uint64_t* bytes)  false where the host cannot tell
//   void Note(const char* text)         a line beside the transcript
//   void Verdict(bool ok, const char* what)  a check; false fails the run
#pragma once

#include "standins/common/GrowArray.h"
#include "standins/common/PenLedger.h"
#include "standins/scenario/ScenarioPlayer.h"
#include "standins/scenario/TranscriptFold.h"

// How much the stand-in's private memory may grow over a soak after its
// warm-up (the first measure after the start).  Wine's heaps and GDI's
// handle table settle in the warm-up and then barely grow, while a leaked
// display instance (about a hundred bytes) a cycle comes to near 1 MiB
// over the soak's 10,000 cycles, and twelve bytes kept for every display
// opened to more than half of that; the bound lies well between.
constexpr uint64_t kSoakMemoryBound = 128 * 1024;

template <class Host>
class ScenarioScript {
  public:
    explicit ScenarioScript(Host& host) : host_(host), player_(host) {
        Fold().folding = false;
        FoldRestart();
    }

    // Plays every line of text (which it changes); false at the first line
    // that is not a valid command, after writing what is wrong.
    bool Play(char* text) {
        for (char* p = text; *p != '\0';) {
            char* end = p;
            while (*end != '\0' && *end != '\n') ++end;
            const bool more = *end != '\0';
            *end = '\0';
            if (!lines_.Append(p)) return Fail(lines_.Count() + 1, "out of memory");
            p = more ? end + 1 : end;
        }
        return PlayBlock(0, lines_.Count());
    }

    // A host scenario file (HostScenarioFile.h) as the host opens it: the
    // module loads and the displays the file names open, w x h pixels each;
    // then the script (text, which it changes) drives them by name.  With no
    // script, each display that opened is redrawn, saved as a frame of its
    // name and closed, and the module unloads.  The steps it adds are
    // numbered line 0.
    bool PlayHostScenario(const char* path, unsigned long w, unsigned long h, char* text) {
        char line[kScenarioLineSize] = "load";
        if (!player_.PlayNumberedLine(line, 0)) return false;
        CallTextCopy(line, sizeof line, "hostscenario ");
        CallTextAppendQuoted(line, sizeof line, path, static_cast<int>(strlen(path)));
        char size[32];
        CallTextFormat(size, sizeof size, " %lu %lu", w, h);
        CallTextAppend(line, sizeof line, size);
        if (strlen(line) + 1 >= sizeof line) return Fail(0, "the host scenario's path is too long");
        if (!player_.PlayNumberedLine(line, 0)) return false;
        if (text != nullptr) return Play(text);
        const char* steps[] = {"redraw %s", "frame %s %s", "close %s"};
        for (int slot = 0; slot < kScenarioDisplays; ++slot) {
            const char* name = player_.OpenDisplayName(slot);
            if (name == nullptr) continue;
            char display[kScenarioNameSize];
            CallTextCopy(display, sizeof display, name);
            for (const char* step : steps) {
                CallTextFormat(line, sizeof line, step, display, display);
                if (!player_.PlayNumberedLine(line, 0)) return false;
            }
        }
        CallTextCopy(line, sizeof line, "unload");
        return player_.PlayNumberedLine(line, 0);
    }

    int DeliberateFaults() const { return player_.DeliberateFaults(); }

  private:
    struct Figures {
        int pens;
        long allocations;
        bool hasPrivate;
        uint64_t privateBytes;
    };

    template <typename... Args>
    void Line(const char* format, Args... args) {
        ScenarioWrite(host_, format, args...);
    }

    bool Fail(int number, const char* what) { return ScenarioFail(host_, number, what); }

    // One command of this layer: a row as in the player's table.  A handler
    // gets the line's index in the block it plays (from, to) and may move
    // *next past lines it played itself.
    struct Command {
        const char* name;
        const char* arguments;
        bool (ScenarioScript::*play)(const ScenarioLine& line, int index, int to, int* next);
        const char* help;
    };

  public:
    static const Command* Commands(int* count) {
        static const Command kCommands[] = {
            {"repeat", "N", &ScenarioScript::Repeat,
             "play the lines up to the matching end N times (1 to 1000000; blocks nest), "
             "their transcript folded"},
            {"end", "", &ScenarioScript::End, "closes a repeat"},
            {"measure", "", &ScenarioScript::MeasureCommand,
             "one line: lines folded and their digest, the module's live pens and heap blocks"},
            {"reuse", "", &ScenarioScript::Reuse,
             "the next block the module frees goes back to its next allocation of that size"},
            {"reused", "", &ScenarioScript::Reused, "whether the kept block went back"},
            {"answer", "\"TEXT\"|null [box=null] [data=null|foreign]",
             &ScenarioScript::AnswerCommand,
             "call the last box's callback as a host that passes null where it passes pointers"},
        };
        *count = static_cast<int>(sizeof kCommands / sizeof kCommands[0]);
        return kCommands;
    }

  private:
    // This layer's command on a line, with its words; null for the player's
    // lines (and for blank lines and comments).
    static const Command* OwnCommand(const char* raw, ScenarioLine& line, const char** first) {
        while (*raw == ' ' || *raw == '\t') ++raw;
        *first = raw;
        if (strlen(raw) >= kScenarioLineSize) return nullptr;
        if (ScenarioSplitText(line, raw) != nullptr || line.count == 0) return nullptr;
        int count = 0;
        const Command* commands = Commands(&count);
        for (int i = 0; i < count; ++i)
            if (ScenarioSame(line.words[0], commands[i].name)) return &commands[i];
        return nullptr;
    }

    // The line of the end that closes the repeat at line from, or -1.
    int MatchingEnd(int from, int to) const {
        int depth = 0;
        for (int i = from; i < to; ++i) {
            ScenarioLine line;
            const char* first = nullptr;
            if (OwnCommand(lines_[i], line, &first) == nullptr) continue;
            if (ScenarioSame(line.words[0], "repeat")) ++depth;
            if (ScenarioSame(line.words[0], "end") && --depth == 0) return i;
        }
        return -1;
    }

    bool PlayBlock(int from, int to) {
        for (int i = from; i < to; ++i) {
            ScenarioLine line;
            const char* first = nullptr;
            const Command* command = OwnCommand(lines_[i], line, &first);
            if (command == nullptr) {
                if (!player_.PlayNumberedLine(lines_[i], i + 1)) return false;
                continue;
            }
            char echo[kScenarioLineSize];
            CallTextCopy(echo, sizeof echo, first);
            const size_t length = strlen(echo);
            if (length > 0 && echo[length - 1] == '\r') echo[length - 1] = '\0';
            Line("> %s", echo);
            if (!(this->*command->play)(line, i, to, &i)) return false;
        }
        return true;
    }

    bool Repeat(const ScenarioLine& line, int index, int to, int* next) {
        unsigned long times = 0;
        if (line.count != 2 || !ScenarioUnsigned(line.words[1], &times) || times == 0 ||
            times > 1000000)
            return Fail(index + 1, "repeat wants a count from 1 to 1000000");
        const int end = MatchingEnd(index, to);
        if (end < 0) return Fail(index + 1, "repeat without its end");
        const bool folding = Fold().folding;
        Fold().folding = true;
        bool played = true;
        for (unsigned long n = 0; n < times && played; ++n) played = PlayBlock(index + 1, end);
        Fold().folding = folding;
        *next = end;
        return played;
    }

    // The commands below take no arguments, but for answer.
    bool NoArguments(const ScenarioLine& line, int index) {
        return line.count == 1 || Fail(index + 1, "unknown command or bad arguments");
    }

    bool End(const ScenarioLine& line, int index, int, int*) {
        return NoArguments(line, index) && Fail(index + 1, "end without its repeat");
    }

    bool MeasureCommand(const ScenarioLine& line, int index, int, int*) {
        if (!NoArguments(line, index)) return false;
        Measure();
        return true;
    }

    bool Reuse(const ScenarioLine& line, int index, int, int*) {
        if (!NoArguments(line, index)) return false;
        host_.ReuseNextFreedBlock();
        return true;
    }

    bool Reused(const ScenarioLine& line, int index, int, int*) {
        if (!NoArguments(line, index)) return false;
        Line("= reused %s", host_.KeptBlockReused() ? "yes" : "no");
        return true;
    }

    bool AnswerCommand(const ScenarioLine& line, int index, int, int*) {
        return Answer(line) ||
               Fail(index + 1, "answer wants \"TEXT\"|null [box=null] [data=null|foreign]");
    }

    bool Answer(const ScenarioLine& line) {
        if (line.count < 2 || line.count > 4) return false;
        const bool nullText = !line.quoted[1] && ScenarioSame(line.words[1], "null");
        if (!line.quoted[1] && !nullText) return false;
        bool nullBox = false;
        const char* data = "box";
        for (int i = 2; i < line.count; ++i) {
            if (ScenarioSame(line.words[i], "box=null"))
                nullBox = true;
            else if (ScenarioSame(line.words[i], "data=null") ||
                     ScenarioSame(line.words[i], "data=foreign"))
                data = line.words[i] + 5;
            else
                return false;
        }
        const InputBox& box = HostBox();
        if (box.callback == nullptr) return false;
        static char hostBox;
        double foreign[8] = {0, 0, 0, 0, 0, 0, 0, 0};
        void* userData = ScenarioSame(data, "null")      ? nullptr
                         : ScenarioSame(data, "foreign") ? static_cast<void*>(foreign)
                                                         : box.userData;
        char text[kScenarioLineSize];
        CallTextCopy(text, sizeof text, line.words[1]);
        const bool accepted =
            box.callback(nullBox ? nullptr : &hostBox, nullText ? nullptr : text, userData);
        bool untouched = true;
        for (double element : foreign) untouched = untouched && element == 0.0;
        Line("< Answer(%s,%s,%s)=%s", nullText ? "null" : "text", nullBox ? "null" : "box", data,
             accepted ? "true" : "false");
        if (!untouched) Line("%s", "= the foreign object was written");
        return true;
    }

    Figures Take() {
        Figures now;
        now.pens = HostPenLedger().LivePens();
        now.allocations = host_.LiveAllocations();
        now.hasPrivate = host_.PrivateBytes(&now.privateBytes);
        return now;
    }

    static unsigned long KiB(uint64_t bytes) { return static_cast<unsigned long>(bytes / 1024); }

    void Measure() {
        const Figures now = Take();
        const int number = measures_++;
        if (number == 0) start_ = now;
        if (number <= 1) warm_ = now;

        // The measure's line and checks are written even inside a block.
        const bool folding = Fold().folding;
        Fold().folding = false;
        const TranscriptFold fold = Fold();
        Line(
            "= measure %d: %lu lines folded, digest %08lx%08lx, %d live pens, %ld live heap "
            "blocks of the module",
            number, fold.lines, static_cast<unsigned long>(fold.digest >> 32),
            static_cast<unsigned long>(fold.digest & 0xffffffffu), now.pens, now.allocations);
        FoldRestart();

        char text[kScenarioLineSize];
        CallTextFormat(text, sizeof text,
                       "measure %d: the module's live pens (%d) no more than at the start (%d)",
                       number, now.pens, start_.pens);
        host_.Verdict(now.pens <= start_.pens, text);
        CallTextFormat(text, sizeof text,
                       "measure %d: the module's live heap blocks (%ld) no more than at the start "
                       "(%ld)",
                       number, now.allocations, start_.allocations);
        host_.Verdict(now.allocations <= start_.allocations, text);
        if (now.hasPrivate && warm_.hasPrivate) {
            const Figures& since = number <= 1 ? start_ : warm_;
            const bool grew = now.privateBytes > since.privateBytes;
            const uint64_t change = grew ? now.privateBytes - since.privateBytes
                                         : since.privateBytes - now.privateBytes;
            const uint64_t growth = number <= 1 || !grew ? 0 : change;
            CallTextFormat(text, sizeof text,
                           "measure %d: private memory %lu KiB (%c%lu KiB since %s), at most %lu "
                           "KiB of growth after the warm-up",
                           number, KiB(now.privateBytes), grew || KiB(change) == 0 ? '+' : '-',
                           KiB(change), number <= 1 ? "the start" : "the warm-up",
                           KiB(kSoakMemoryBound));
            host_.Verdict(growth <= kSoakMemoryBound, text);
        } else if (number == 0) {
            host_.Note("this host does not measure its private memory");
        }
        Fold().folding = folding;
    }

    Host& host_;
    ScenarioPlayer<Host> player_;
    GrowArray<char*> lines_;
    int measures_ = 0;
    Figures start_ = {};
    Figures warm_ = {};
};
