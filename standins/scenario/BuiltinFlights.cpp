/*
 * Supplies flights to hosts that have no flight file. The built-in texts are assembled on first
 * use in static buffers, with lines formatted from the display's own mode table between the fixed
 * pieces, and are found by name through one table that also feeds the help texts. StateFlight
 * takes the other road: it fills a FlightPlan directly through FlightAddState and
 * FlightAddCommand, all at time 0, and no flight text is made. In both cases the expected or
 * requested modes follow the display's tables, so a change there carries over.
 */
#include "standins/scenario/BuiltinFlights.h"

#include "display/Controls.h"
#include "display/DisplayMode.h"
#include "standins/common/CallText.h"
#include "standins/common/HostCore.h"
#include "standins/common/HostRuntime.h"
#include "standins/scenario/ModeWords.h"
#include "standins/scenario/ScenarioWords.h"

namespace {

// "at T expect" the mode line of the table's row: what the display shows
// once the pilot has stepped there.
void AppendModeExpected(char* text, size_t size, double t, int row) {
    // Two decimals are enough for a frame time at 25 frames a second, where a frame lasts 0.04 s:
    // frame 1401 is written as 56.04.
    char line[96];
    CallTextFormat(line, sizeof line, "at %.2f expect TextOutA(...\"%s%s\"...)\n", t,
                   kModeLinePrefix, kDisplayModes[row].name);
    CallTextAppend(text, size, line);
}

// The coverage flight's text, with what each of the pilot's steps shows
// expected at the frame after it; the mode lines follow the table, the
// pilot's six presses of D taking the display round from the first.
const char* CoverageFlightText() {
    // The buffer starts zeroed, so an empty first byte means the text is not built yet; later
    // calls return the same pointer. FlightRead cuts the text it reads in place, so it must be
    // given a copy and not this buffer. Lines added to the flight must still fit the 4096 bytes.
    static char text[4096];
    if (text[0] != '\0') return text;
    CallTextAppend(text, sizeof text, R"(flight
# The coverage flight: 420 seconds at 25 frames a second, 10,501 frames.
# The values avoid round numbers where the display's pixels or two-decimal
# readouts would stand on a boundary: an exact tie such as 94.125 km is
# rounded one way by msvcrt and the other by glibc, and a head exactly
# opposite the heading puts the marker on a pixel edge in Head Up and
# Heading Up, where the last bit of the head bearing decides.  So the
# vessel keeps a little bank while the marker shows, and the keyed values
# carry odd decimals.
display 256 256
rate 25
end 420

# On the pad at 28.5 N, 80.6 W, standing on its tail at heading 350, so its
# head faces 170.  The altitude and vertical speed creep through the small
# prefixes while the clamps let go, the speed downward at first.
at 0 state heading=350 pitch=90 bank=0 lat=28.5 lon=-80.6 planetrot=0
at 0 state altitude=1.3e-25 airspeed=0,-2.2e-25,0
# The pilot opens the box and types the target bearing.
at 3 key 0x14
at 5 enter "75"
at 5.04 expect < TypeEntry("75")=true
at 5.04 expect TextOutA(..."Target:...75.00"...)
at 12 state vspeed*=-0.03717
at 20 state altitude*=0.6137 vspeed=0.8713 lat=28.5 lon=-80.6

# Lift-off: a vertical rise, then the roll to the target heading through
# north (the head bearing passes 180).
at 26 state heading=350 altitude=85.3 vspeed=26.3
at 36 state heading=435 pitch=90 bank=0 altitude=391.7 vspeed=61.7

# The pitch-over: the marker walks out from the centre and leaves the plot
# below 60 degrees.  The pilot steps through the modes on the way.
at 46 state pitch=85.3 bank=1.7 altitude=1131.9 vspeed=97.3
at 56 key 0x20
)");
    // The number before the % is how many times the mode has been stepped so far, and the
    // remainder is the table row then showing. With three modes the six steps give rows 1, 2, 0,
    // 1, 2, 0. A step added or dropped earlier in the text shifts the numbers after it.
    AppendModeExpected(text, sizeof text, 56.04, 1 % kDisplayModeCount);
    CallTextAppend(text, sizeof text,
                   R"(at 66 state pitch=74.6 bank=-2.3 altitude=4352.3 vspeed=212.9
at 76 button 1 1
)");
    AppendModeExpected(text, sizeof text, 76.04, 2 % kDisplayModeCount);
    CallTextAppend(text, sizeof text,
                   R"(at 86 state pitch=64.1 bank=3.1 altitude=9803.7 vspeed=330.7
at 96 state pitch=60.7
at 100 state pitch=59.2 bank=0.6 altitude=15407.1 vspeed=412.3
at 115 state bank=-7.5
at 120 state pitch=50.3 altitude=26103.3 vspeed=496.1
at 135 state bank=4.2
at 150 state pitch=39.7 bank=0.8 altitude=47809.9 vspeed=633.7
at 150 key 0x20
)");
    AppendModeExpected(text, sizeof text, 150.04, 3 % kDisplayModeCount);
    CallTextAppend(text, sizeof text, R"(
# A new target: a refused entry, Esc, then the bearing for the turn.
at 180 button 0 1
at 183 enter "400"
at 183.04 expect < TypeEntry("400")=false
at 183.04 expect released: + beep: the box stays open, holding "400"
at 183.04 expect TextOutA(..."Target:...75.00"...)
at 186 key 0x14
at 188 escape
at 188.04 expect < Escape()=closed
at 192 key 0x14
at 195 enter "255"
at 195.04 expect < TypeEntry("255")=true
at 195.04 expect TextOutA(..."Target:...255.00"...)
at 200 state altitude=93213.7 vspeed=1090.3
at 230 key 0x20
)");
    AppendModeExpected(text, sizeof text, 230.04, 4 % kDisplayModeCount);
    CallTextAppend(text, sizeof text, R"(at 240 button 1 0
at 240.04 expect < mfd.ConsumeButton(1,0)=false
at 260 state pitch=14.6 altitude=148717.3 vspeed=760.9

# In orbit: a turn to heading 255, the head bearing through north, and a
# coast that sweeps the readouts through the large prefixes to beyond Y.
at 300 state heading=435 pitch=2.3 altitude=183311.9 vspeed=37.3
at 330 button 1 1
)");
    AppendModeExpected(text, sizeof text, 330.04, 5 % kDisplayModeCount);
    CallTextAppend(text, sizeof text, R"(at 360 state heading=615
at 390 key 0x20
)");
    AppendModeExpected(text, sizeof text, 390.04, 6 % kDisplayModeCount);
    CallTextAppend(
        text, sizeof text,
        R"(at 420 state altitude*=3.7e25 vspeed*=4.1e25 lat=31.9 lon=-62.3 planetrot=1.7547
)");
    return text;
}

const char* ShowcaseAscentText() {
    // Built once and kept, in the same way as the coverage text.
    static char text[2048];
    if (text[0] != '\0') return text;
    CallTextAppend(text, sizeof text, R"(flight
# The showcase ascent: the host's Space Shuttle launched from pad 39B by
# its own ascent autopilot, as the shipped scenario sets it up, its states
# computed by the ascent model, and a pilot at the display.
display 256 256
rate 25
end 530
model ascent

# On the pad, as the host reports the Shuttle standing there: the nose
# straight up, its top toward 0.57 and its belly toward 180.57.  Each step
# shows at the next frame, a twenty-fifth of a second later.
at 0.04 expect TextOutA(..."Pitch:...90.00"...)
at 0.04 expect TextOutA(..."Head-Brg: 0.57"...)
at 0.04 expect TextOutA(..."Foot-Brg: 180.57"...)

# The pilot opens the box, types a bearing the box refuses, closes it, and
# types the launch azimuth through the TAR button.
at 1 key 0x14
at 1.04 expect < mfd.ConsumeKeyBuffered(0x14)=true
at 3 enter "405"
at 3.04 expect < TypeEntry("405")=false
at 3.04 expect released: + beep: the box stays open, holding "405"
at 4 escape
at 4.04 expect released: < Escape()=closed
at 4.04 expect current: < Escape()=nothing open
at 5 button 0 1
at 7 enter "43"
at 7.04 expect < TypeEntry("43")=true
at 7.04 expect TextOutA(..."Target:...43.00"...)

# Lift-off at 10 s; from 15 s the autopilot rolls the orbiter's top toward
# the course while the nose pitches over.  While the marker is on the plot
# the pilot steps through the modes: Head Up, Heading Up (by the DSP
# button), and on with D back to North Up.
at 16 key 0x20
)");
    AppendModeExpected(text, sizeof text, 16.04, 1);
    CallTextAppend(text, sizeof text, "at 30 button 1 1\n");
    AppendModeExpected(text, sizeof text, 30.04, 2);
    // Two presses have brought the display to row 2, so the presses still needed to come round to
    // row 0 are the mode count less 2: one for three modes. They share the time 44, which the
    // reader accepts because times may repeat but not go back.
    for (int mode = 2; mode < kDisplayModeCount; ++mode)
        CallTextAppend(text, sizeof text, "at 44 key 0x20\n");
    AppendModeExpected(text, sizeof text, 44.04, 0);
    return text;
}

// The text is held as a function so that a flight's text is assembled only when somebody asks for
// it.
struct BuiltinFlight {
    const char* name;
    const char* title;
    const char* (*text)();
};
// The order of the rows is the order in which the help texts list the names.
const BuiltinFlight kBuiltinFlights[] = {
    {"coverage", "the coverage flight", CoverageFlightText},
    {"showcase", "the showcase ascent", ShowcaseAscentText},
};

// A word of each row of a table, in its order: between every two of them
// "between", but "last" before the last, as "north-up, head-up or
// heading-up" or "coverage|showcase".
template <typename Row, size_t count, typename Word>
void WordList(const Row (&rows)[count], Word Row::*word, const char* between, const char* last,
              char* out, size_t size) {
    // Appending needs a terminated string to start from, so out must have room for at least one
    // byte.
    out[0] = '\0';
    for (size_t i = 0; i < count; ++i) {
        // With two rows the second is also the last, so only the last separator is used: "coverage
        // or showcase". With three rows, between goes before the second and last before the third.
        if (i > 0) CallTextAppend(out, size, i + 1 == count ? last : between);
        CallTextAppend(out, size, rows[i].*word);
    }
}

// The result points into the static table and stays valid; null means that no row has the name,
// and the public functions pass that null on.
const BuiltinFlight* FindBuiltinFlight(const char* name) {
    for (const BuiltinFlight& flight : kBuiltinFlights)
        if (ScenarioSame(name, flight.name)) return &flight;
    return nullptr;
}

// The D presses that take a new display to mode; -1 if none of a cycle's
// worth do.
int PressesTo(DisplayMode mode) {
    DisplayMode shown = kFirstDisplayMode;
    // The mode is compared before each step, so the first mode needs 0 presses. In a cycle of
    // north-up, head-up, heading-up, the last one needs 2. The bound ends the search after one
    // round even if the mode never comes up.
    for (int presses = 0; presses < kDisplayModeCount; ++presses) {
        if (shown == mode) return presses;
        shown = NextDisplayMode(shown);
    }
    return -1;
}

// A command at time 0 of the flight, as a flight's line gives it.
bool AddCommand(FlightPlan& plan, const char* command, char* problem, size_t size) {
    // The builder's message goes into a buffer of its own first, because problem receives it with
    // the prefix in front. The 0 after the time stands where a file's line number would go.
    char said[kFlightProblemSize];
    if (FlightAddCommand(plan, 0.0, 0, command, said, sizeof said)) return true;
    CallTextFormat(problem, size, "the command line: %s", said);
    return false;
}

// The key's press, "key 0x14".
bool AddKey(FlightPlan& plan, DWORD key, char* problem, size_t size) {
    char command[32];
    // The key is written out as text so that it passes the same checks as a command in a flight
    // file. The cast matches %lx on platforms where DWORD is not unsigned long.
    CallTextFormat(command, sizeof command, "key 0x%02lx", static_cast<unsigned long>(key));
    return AddCommand(plan, command, problem, size);
}

// Copies a word up to its '=' into key and points value after it.
bool SplitWord(const char* word, char* key, size_t keySize, const char** value) {
    // The split is at the first '=', so "pitch=75" gives "pitch" and "75", and a later '=' stays
    // in the value. A key too long for the buffer stops the loop before its '=' and is refused
    // like a word without one; value is then left unset.
    size_t i = 0;
    while (word[i] != '\0' && word[i] != '=' && i + 1 < keySize) {
        key[i] = word[i];
        ++i;
    }
    key[i] = '\0';
    if (word[i] != '=') return false;
    *value = word + i + 1;
    return true;
}

// Returns false so that a caller can report and leave in one statement.
bool Problem(char* problem, size_t size, const char* what, const char* word) {
    CallTextFormat(problem, size, "the command line: %s \"%s\"", what, word);
    return false;
}

}  // namespace

const char* BuiltinFlightText(const char* name) {
    const BuiltinFlight* flight = FindBuiltinFlight(name);
    return flight != nullptr ? flight->text() : nullptr;
}

const char* BuiltinFlightTitle(const char* name) {
    const BuiltinFlight* flight = FindBuiltinFlight(name);
    return flight != nullptr ? flight->title : nullptr;
}

void BuiltinFlightNames(char* out, size_t size) {
    WordList(kBuiltinFlights, &BuiltinFlight::name, ", ", " or ", out, size);
}

void BuiltinFlightChoices(char* out, size_t size) {
    WordList(kBuiltinFlights, &BuiltinFlight::name, "|", "|", out, size);
}

bool StateFlight(int count, const char* const* words, FlightPlan& plan, char* problem,
                 size_t problemSize) {
    // FlightBegin leaves the end marked as not given; setting it to 0 gives exactly one frame,
    // since the frame count is 0 times the rate, plus 1.
    FlightBegin(plan);
    plan.end = 0.0;
    int presses = 0;
    int stateWords = 0;
    const char* target = nullptr;
    // The loop adds the states at once but only remembers the target and the presses, so the order
    // of the words does not change the order of the commands. A repeated mode or target replaces
    // the earlier one, while a repeated state key is refused as given twice. After a refusal the
    // plan may be partly filled.
    for (int i = 0; i < count; ++i) {
        char key[32];
        const char* value = nullptr;
        if (!SplitWord(words[i], key, sizeof key, &value))
            return Problem(problem, problemSize, "wants KEY=VALUE, not", words[i]);
        if (ScenarioSame(key, "mode")) {
            DisplayMode mode = kFirstDisplayMode;
            presses = ModeOfWord(value, &mode) ? PressesTo(mode) : -1;
            if (presses < 0) {
                // This words is a local buffer that hides the parameter of the same name; the
                // sizeof beside it measures the local one.
                char words[kDisplayModeCount * (kModeWordSize + 2)], what[sizeof words + 32];
                WordList(kModeWords.rows, &ModeWordRow::word, ", ", " or ", words, sizeof words);
                CallTextFormat(what, sizeof what, "mode is %s, not", words);
                return Problem(problem, problemSize, what, value);
            }
        } else if (ScenarioSame(key, "target")) {
            // What is typed fits either generation of box whole.
            if (strlen(value) > static_cast<size_t>(kCurrentBoxLength))
                return Problem(problem, problemSize, "target wants a bearing, not", value);
            // Only the pointer is kept, into the caller's word, until the entry is added after the
            // loop.
            target = value;
        } else {
            // FlightAddState cuts its word in place, so it gets a copy and the caller's words stay
            // whole.
            char word[kScenarioLineSize];
            char said[kFlightProblemSize];
            CallTextCopy(word, sizeof word, words[i]);
            if (!FlightAddState(plan, 0.0, word, said, sizeof said)) {
                CallTextFormat(problem, problemSize, "the command line: %s", said);
                return false;
            }
            ++stateWords;
        }
    }
    // Without a state the vessel stands on the pad, heading north.
    if (stateWords == 0) {
        // This is a writable array and not a literal because FlightAddState cuts it. Heading needs
        // no word, as a track without keys reads 0. Any state word switches the default off:
        // "heading=30" alone leaves the pitch at 0, not 90.
        char pad[] = "pitch=90";
        FlightAddState(plan, 0.0, pad, problem, problemSize);
    }
    if (target != nullptr) {
        // "target=45" becomes the command enter "45". The target key is added before it, since the
        // entry is typed into the box that key opens.
        char entry[kScenarioLineSize] = "enter ";
        CallTextAppendQuoted(entry, sizeof entry, target, static_cast<int>(strlen(target)));
        if (!AddKey(plan, kKeyTarget, problem, problemSize) ||
            !AddCommand(plan, entry, problem, problemSize))
            return false;
    }
    // The mode presses come after the target's commands; no mode word, or the first mode, adds
    // none.
    for (int i = 0; i < presses; ++i)
        if (!AddKey(plan, kKeyDisplayMode, problem, problemSize)) return false;
    return true;
}
