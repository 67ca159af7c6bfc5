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
// the process's own memory (the stand-in's private memory, the native
// runner's peak) has grown by no more than kSoakMemoryBound since the
// second (the first after a warm-up).
//
// The host's part in this: its script section of ScenarioHost.h.
#pragma once

#include <stdint.h>

#include "standins/common/GrowArray.h"
#include "standins/scenario/ScenarioHost.h"
#include "standins/scenario/ScenarioPlayer.h"

// How much a host's own memory may grow over a soak after its warm-up (the
// first measure after the start).  Wine's heaps and GDI's handle table
// settle in the warm-up and then barely grow, and so does the native
// runner's peak, while a leaked display instance (about a hundred bytes) a
// cycle comes to near 1 MiB over the soak's 10,000 cycles, and twelve
// bytes kept for every display opened to more than half of that; the
// bound lies well between.
constexpr uint64_t kSoakMemoryBound = 128 * 1024;

// How deep repeat blocks nest: far more than a session needs, and far
// less than the depth at which the blocks' frames overflow a stack (both
// stand-ins' 1 MiB stack gives out between 200 and 250 levels).
constexpr int kRepeatDepthMost = 64;

class ScenarioScript {
  public:
    explicit ScenarioScript(ScenarioHost& host);

    // Plays every line of text (which it changes); false at the first line
    // that is not a valid command, after writing what is wrong.
    bool Play(char* text);

    // A host scenario file (HostScenarioFile.h) as the host opens it: the
    // module loads and the displays the file names open, w x h pixels each
    // (0: kHostScenarioDisplaySide, the hostscenario command's own side);
    // then the script (text, which it changes) drives them by name.  With no
    // script, each display that opened is redrawn, saved as a frame of its
    // name and closed, and the module unloads.  The steps it adds are
    // numbered line 0.
    bool PlayHostScenario(const char* path, unsigned long w, unsigned long h, char* text);

    int DeliberateFaults() const;

  private:
    struct Figures {
        int pens;
        long allocations;
        bool hasMemory;
        uint64_t memoryBytes;
    };

    template <typename... Args>
    void Line(const char* format, Args... args) {
        ScenarioWrite(host_, format, args...);
    }

    bool Fail(int number, const char* what);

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
    static const Command* Commands(int* count);

  private:
    // This layer's command on a line, with its words; null for the player's
    // lines (and for blank lines and comments).
    static const Command* OwnCommand(const char* raw, ScenarioLine& line, const char** first);

    // The line of the end that closes the repeat at line from, or -1.
    int MatchingEnd(int from, int to) const;

    bool PlayBlock(int from, int to);

    bool Repeat(const ScenarioLine& line, int index, int to, int* next);

    // The commands below take no arguments, but for answer.
    bool NoArguments(const ScenarioLine& line, int index);

    bool End(const ScenarioLine& line, int index, int, int*);

    bool MeasureCommand(const ScenarioLine& line, int index, int, int*);

    bool Reuse(const ScenarioLine& line, int index, int, int*);

    bool Reused(const ScenarioLine& line, int index, int, int*);

    bool AnswerCommand(const ScenarioLine& line, int index, int, int*);

    bool Answer(const ScenarioLine& line);

    Figures Take();

    void Measure();

    ScenarioHost& host_;
    ScenarioPlayer player_;
    GrowArray<char*> lines_;
    int repeatDepth_ = 0;  // the repeat blocks playing
    int measures_ = 0;
    Figures start_ = {};
    Figures warm_ = {};
};
