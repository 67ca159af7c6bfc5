/*
 * Plays a scenario from lines of text: each line is looked up in this layer's own command table,
 * and one not found there goes to the player. The lines are pointers into the caller's text, cut
 * in place, so that text has to stay alive while it plays. A repeat plays its body through a
 * recursive call over the lines before its end, with the transcript fold, state shared outside the
 * class, switched on meanwhile. A measure reports and restarts that fold and compares the live
 * figures with those of the first two measures. A false result ends the playing at every level.
 */
#include "standins/scenario/ScenarioScript.h"

#include "standins/common/CallText.h"
#include "standins/common/HostCore.h"
#include "standins/common/PenLedger.h"
#include "standins/scenario/TranscriptFold.h"

namespace {

// Rounds down, so a change of less than 1024 bytes shows as 0 KiB.
unsigned long KiB(uint64_t bytes) { return static_cast<unsigned long>(bytes / 1024); }

}  // namespace

ScenarioScript::ScenarioScript(ScenarioHost& host) : host_(host), player_(host) {
    // The fold lives outside this object, so a new script clears what an earlier one may have left
    // in it.
    Fold().folding = false;
    FoldRestart();
}

bool ScenarioScript::Play(char* text) {
    for (char* p = text; *p != '\0';) {
        char* end = p;
        while (*end != '\0' && *end != '\n') ++end;
        const bool more = *end != '\0';
        *end = '\0';
        if (!lines_.Append(p)) return Fail(lines_.Count() + 1, "out of memory");
        // Blank lines are kept as empty strings, so that index + 1 stays the line's number in the
        // text: "a\n\nb" gives three lines, and a newline after the b adds no fourth.
        p = more ? end + 1 : end;
    }
    return PlayBlock(0, lines_.Count());
}

bool ScenarioScript::PlayHostScenario(const char* path, unsigned long w, unsigned long h,
                                      char* text) {
    char line[kScenarioLineSize] = "load";
    if (!player_.PlayNumberedLine(line, 0)) return false;
    CallTextCopy(line, sizeof line, "hostscenario ");
    CallTextAppendQuoted(line, sizeof line, path, static_cast<int>(strlen(path)));
    char size[32];
    // The step names its size, the default too, so that the transcript
    // shows what opened.
    const unsigned long side = kHostScenarioDisplaySide;
    CallTextFormat(size, sizeof size, " %lu %lu", w != 0 ? w : side, h != 0 ? h : side);
    CallTextAppend(line, sizeof line, size);
    // A line of exactly 1023 characters is refused too: its length cannot tell one that just fits
    // from one that was cut.
    if (strlen(line) + 1 >= sizeof line) return Fail(0, "the host scenario's path is too long");
    if (!player_.PlayNumberedLine(line, 0)) return false;
    if (text != nullptr) return Play(text);
    const char* steps[] = {"redraw %s", "frame %s %s", "close %s"};
    for (int slot = 0; slot < kScenarioDisplays; ++slot) {
        const char* name = player_.OpenDisplayName(slot);
        if (name == nullptr) continue;
        // The steps use a copy of the name, since the last of them closes the display it came
        // from.
        char display[kScenarioNameSize];
        CallTextCopy(display, sizeof display, name);
        for (const char* step : steps) {
            // Only the frame step has a second %s, so a display A gives "frame A A" but "redraw
            // A"; the spare argument goes unused.
            CallTextFormat(line, sizeof line, step, display, display);
            if (!player_.PlayNumberedLine(line, 0)) return false;
        }
    }
    CallTextCopy(line, sizeof line, "unload");
    return player_.PlayNumberedLine(line, 0);
}

int ScenarioScript::DeliberateFaults() const { return player_.DeliberateFaults(); }

bool ScenarioScript::Fail(int number, const char* what) {
    return ScenarioFail(host_, number, what);
}

const ScenarioScript::Command* ScenarioScript::Commands(int* count) {
    // PlayBlock dispatches a new row without further change, but MatchingEnd knows repeat and end
    // by these names.
    static const Command kCommands[] = {
        {"repeat", "N", &ScenarioScript::Repeat,
         "play the lines up to the matching end N times (1 to 1000000; blocks nest, 64 "
         "deep at most), their transcript folded"},
        {"end", "", &ScenarioScript::End, "closes a repeat"},
        {"measure", "", &ScenarioScript::MeasureCommand,
         "one line: lines folded and their digest, the module's live pens and heap blocks"},
        {"reuse", "", &ScenarioScript::Reuse,
         "the next block the module frees goes back to its next allocation of that size"},
        {"reused", "", &ScenarioScript::Reused, "whether the kept block went back"},
        {"answer", "\"TEXT\"|null [box=null] [data=null|foreign]", &ScenarioScript::AnswerCommand,
         "call the last box's callback as a host that passes null where it passes pointers"},
    };
    *count = static_cast<int>(sizeof kCommands / sizeof kCommands[0]);
    return kCommands;
}

const ScenarioScript::Command* ScenarioScript::OwnCommand(const char* raw, ScenarioLine& line,
                                                          const char** first) {
    while (*raw == ' ' || *raw == '\t') ++raw;
    *first = raw;
    // Splitting would cut so long a line to fit, and the cut line could pass for a valid command;
    // the player gets it whole instead.
    if (strlen(raw) >= kScenarioLineSize) return nullptr;
    // A line that does not split, such as one with an open quote, is left for the player to judge.
    if (ScenarioSplitText(line, raw) != nullptr || line.count == 0) return nullptr;
    int count = 0;
    const Command* commands = Commands(&count);
    for (int i = 0; i < count; ++i)
        if (ScenarioSame(line.words[0], commands[i].name)) return &commands[i];
    return nullptr;
}

// from has to be the repeat itself, which raises depth to 1. For repeat, redraw, repeat, end, end
// at 0 to 4, depth runs 1, 1, 2, 1, 0 and the result is 4.
int ScenarioScript::MatchingEnd(int from, int to) const {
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

bool ScenarioScript::PlayBlock(int from, int to) {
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
        // Play cuts at the line feed only, so a CR LF text leaves its carriage return on the raw
        // line.
        if (length > 0 && echo[length - 1] == '\r') echo[length - 1] = '\0';
        Line("> %s", echo);
        // Repeat sets i to the index of its end and the loop's ++i steps past it, so End runs only
        // for an end that no repeat has claimed.
        if (!(this->*command->play)(line, i, to, &i)) return false;
    }
    return true;
}

bool ScenarioScript::Repeat(const ScenarioLine& line, int index, int to, int* next) {
    unsigned long times = 0;
    if (line.count != 2 || !ScenarioUnsigned(line.words[1], &times) || times == 0 ||
        times > 1000000)
        return Fail(index + 1, "repeat wants a count from 1 to 1000000");
    // Found before anything plays, so a block without its end plays none of its lines.
    const int end = MatchingEnd(index, to);
    if (end < 0) return Fail(index + 1, "repeat without its end");
    // Each level keeps a ScenarioLine and an echo, over 2 KiB, on the stack. The count is of
    // blocks already playing: the 64th level passes with 63, the 65th is refused.
    if (repeatDepth_ == kRepeatDepthMost) {
        char what[64];
        CallTextFormat(what, sizeof what, "repeat blocks nest %d deep at most", kRepeatDepthMost);
        return Fail(index + 1, what);
    }
    // The old state is put back rather than false, so that an inner block's end does not stop the
    // folding of the block around it. A failed line reaches the restoring too, as it only ends the
    // loop.
    const bool folding = Fold().folding;
    Fold().folding = true;
    ++repeatDepth_;
    bool played = true;
    for (unsigned long n = 0; n < times && played; ++n) played = PlayBlock(index + 1, end);
    --repeatDepth_;
    Fold().folding = folding;
    *next = end;
    return played;
}

// The count includes the command's own word. On false the message is already written, so callers
// just return.
bool ScenarioScript::NoArguments(const ScenarioLine& line, int index) {
    return line.count == 1 || Fail(index + 1, "unknown command or bad arguments");
}

bool ScenarioScript::End(const ScenarioLine& line, int index, int, int*) {
    return NoArguments(line, index) && Fail(index + 1, "end without its repeat");
}

bool ScenarioScript::MeasureCommand(const ScenarioLine& line, int index, int, int*) {
    if (!NoArguments(line, index)) return false;
    Measure();
    return true;
}

bool ScenarioScript::Reuse(const ScenarioLine& line, int index, int, int*) {
    if (!NoArguments(line, index)) return false;
    host_.ReuseNextFreedBlock();
    return true;
}

bool ScenarioScript::Reused(const ScenarioLine& line, int index, int, int*) {
    if (!NoArguments(line, index)) return false;
    Line("= reused %s", host_.KeptBlockReused() ? "yes" : "no");
    return true;
}

// Answer writes no message when it returns false, be it for bad words or for a box without a
// callback; this one serves both.
bool ScenarioScript::AnswerCommand(const ScenarioLine& line, int index, int, int*) {
    return Answer(line) ||
           Fail(index + 1, "answer wants \"TEXT\"|null [box=null] [data=null|foreign]");
}

bool ScenarioScript::Answer(const ScenarioLine& line) {
    if (line.count < 2 || line.count > 4) return false;
    // Only a bare null means the null pointer; a quoted "null" is passed as text.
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
    // The callback gets a copy, so whatever it writes there leaves the line's words alone.
    char text[kScenarioLineSize];
    CallTextCopy(text, sizeof text, line.words[1]);
    const bool accepted =
        box.callback(nullBox ? nullptr : &hostBox, nullText ? nullptr : text, userData);
    bool untouched = true;
    // A changed element is reported in the transcript but does not stop the script.
    for (double element : foreign) untouched = untouched && element == 0.0;
    // Names the kind of each argument, as printed addresses could differ from run to run.
    Line("< Answer(%s,%s,%s)=%s", nullText ? "null" : "text", nullBox ? "null" : "box", data,
         accepted ? "true" : "false");
    if (!untouched) Line("%s", "= the foreign object was written");
    return true;
}

ScenarioScript::Figures ScenarioScript::Take() {
    Figures now;
    now.pens = HostPenLedger().LivePens();
    now.allocations = host_.LiveAllocations();
    // memoryBytes has a meaning only when this is true.
    now.hasMemory = host_.MemoryBytes(&now.memoryBytes);
    return now;
}

void ScenarioScript::Measure() {
    const Figures now = Take();
    const int number = measures_++;
    // The first measure fills both baselines and so is compared with itself; the second replaces
    // warm_, and from the third on both stay fixed.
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
    // Each digest thus covers only the lines folded since the measure before.
    FoldRestart();

    char text[kScenarioLineSize];
    CallTextFormat(text, sizeof text,
                   "measure %d: the module's live pens (%d) no more than at the start (%d)", number,
                   now.pens, start_.pens);
    host_.Verdict(now.pens <= start_.pens, text);
    CallTextFormat(text, sizeof text,
                   "measure %d: the module's live heap blocks (%ld) no more than at the start "
                   "(%ld)",
                   number, now.allocations, start_.allocations);
    host_.Verdict(now.allocations <= start_.allocations, text);
    if (now.hasMemory && warm_.hasMemory) {
        const Figures& since = number <= 1 ? start_ : warm_;
        const bool grew = now.memoryBytes > since.memoryBytes;
        // Subtracts the smaller from the larger, as an unsigned difference would wrap when memory
        // shrinks.
        const uint64_t change =
            grew ? now.memoryBytes - since.memoryBytes : since.memoryBytes - now.memoryBytes;
        // Up to the second measure growth counts as 0, so the check holds. After a warm-up at 5000
        // KiB, 5200 KiB is 200 KiB of growth and fails the 128 KiB bound, while 4900 KiB shows as
        // -100 KiB and counts as 0.
        const uint64_t growth = number <= 1 || !grew ? 0 : change;
        CallTextFormat(text, sizeof text,
                       "measure %d: %s %lu KiB (%c%lu KiB since %s), at most %lu KiB of growth "
                       "after the warm-up",
                       number, host_.MemoryName(), KiB(now.memoryBytes),
                       grew || KiB(change) == 0 ? '+' : '-', KiB(change),
                       number <= 1 ? "the start" : "the warm-up", KiB(kSoakMemoryBound));
        // Compared in bytes: 131073 bytes of growth fail, though the text shows 128 KiB.
        host_.Verdict(growth <= kSoakMemoryBound, text);
    } else if (number == 0) {
        // Said at the first measure only, so that a long session does not repeat it.
        CallTextFormat(text, sizeof text, "this host does not measure its %s", host_.MemoryName());
        host_.Note(text);
    }
    Fold().folding = folding;
}
