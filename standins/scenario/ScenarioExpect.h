// A scenario's expectations: what its transcript must hold, checked by the
// player on every host as the scenario plays, so that the builds are held
// to what the scenario says and not only to each other.
//
//   expect [released:|current:] [no] TEXT
//
// TEXT is the rest of the line as written, without the blanks around it: a
// transcript line ("> redraw a", "< TypeEntry(\"400\")=false",
// "TextOutA(5,16,\"Mode: Head Up\",13)"), in which "..." stands for any
// text ("+ beep: ...", "TextOutA(5,176,\"Pitch:    ...\",63)").  An
// expectation looks at the lines written since the expectations before it
// (or since the play began); consecutive expectations look at the same
// lines, each at those after the line the expectation before it found, so
// that they hold in order.  With no, no such line is among them.  With
// released: or current:, the expectation counts only while the host's box
// is of that generation (BoxGeneration in HostCore.h).
//
// An expectation writes nothing into the transcript when it holds; when it
// fails, the player writes what was missing or what appeared ("! line N:
// expected ...") and fails a check of the host's, and the play goes on.
// It sees only what is written: in a repeated block, whose lines are
// folded, the faults, measures and problems.  Plain C runtime: the
// stand-in plays scenarios too.
#pragma once

#include <stdint.h>

#include "standins/common/HostCore.h"
#include "standins/scenario/ScenarioWords.h"

struct Expectation {
    bool absent;  // "no": the line must not be written
    bool anyBox;  // else only under the box of generation `box`
    BoxGeneration box;
    char text[kScenarioLineSize];  // "..." in it stands for any text
};

// Reads the words after "expect": null, or what is wrong.
const char* ExpectationRead(const char* words, Expectation* expectation);

bool ExpectationMatches(const Expectation& expectation, const char* line);

// The expectations of one play, against the window of the transcript's
// latest lines (TranscriptWindow.h).
class ExpectationWatch {
  public:
    // Looks at the lines written from now on.
    ExpectationWatch();

    // Checks the expectation of scenario line `number` against the lines
    // written since the expectations before it.  False with what failed,
    // after "expected", in `what`.
    bool Check(const Expectation& expectation, int number, char* what, size_t size);

    // After what failed is written: the next expectation does not look at
    // those lines.
    void Done();

  private:
    // The lines since the expectations before, [groupStart_, groupEnd_)
    // by serial number, and where the next expectation looks from.
    uint64_t groupStart_;
    uint64_t groupEnd_;
    uint64_t from_;
    uint64_t after_;      // the serial after the last expectation's lines
    int groupSince_ = 0;  // the line of the expectations before the group; 0: the start
    int foundBy_ = 0;     // the line of the expectation that found the line before from_
    int last_ = 0;        // the line of the last expectation
};
