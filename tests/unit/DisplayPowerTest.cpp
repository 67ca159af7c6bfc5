// A display's power as the scenario player keeps it, on the recording host:
// what Shift+Esc switches off and on, what an off display has (no instance,
// no pen, no block of the module's heap), and what a script cannot do with
// one.  shift-esc.scn plays the pilot's side of it on every build, and
// says what its transcript holds.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

#include "standins/recording/NativeScenarioHost.h"
#include "tests/unit/PlayedScript.h"

namespace {

PlayedScript Play(const std::string& script) {
    recording::Reset();
    return PlayScript(script);
}

bool StartsWith(const std::string& line, const char* start) { return line.rfind(start, 0) == 0; }

// The commands, the host's answers and notes, the instances made and
// deleted, and what a measure counts of the module's pens and blocks (its
// count of the lines folded and their digest left out).
std::vector<std::string> PowerLines(const std::vector<std::string>& lines) {
    std::vector<std::string> kept;
    for (const std::string& line : lines) {
        if (StartsWith(line, "= measure ")) {
            const size_t digest = line.find(", digest ");
            const size_t counts = line.find(", ", digest + 1);
            kept.push_back("= measure: " + line.substr(counts + 2));
        } else if (StartsWith(line, "> ") || StartsWith(line, "< ") || StartsWith(line, "+ ") ||
                   StartsWith(line, "! ") || StartsWith(line, "MFD::") ||
                   StartsWith(line, "Title(")) {
            kept.push_back(line);
        }
    }
    return kept;
}

using Lines = std::vector<std::string>;

Lines Join(std::initializer_list<Lines> parts) {
    Lines joined;
    for (const Lines& part : parts) joined.insert(joined.end(), part.begin(), part.end());
    return joined;
}

// The press that switches display a off, and the one that switches it on
// again at w x h on the vessel named.
const Lines kOffA = {
    "> shiftesc a",
    "+ Shift+Esc switches a off: its instance is closed and deleted, as when a display closes",
    "< MsgProc(2,0,0)=0", "MFD::~MFD()"};
Lines OnA(int w, int h, const std::string& vessel) {
    const std::string size = std::to_string(w) + "," + std::to_string(h);
    return {"> shiftesc a",
            "+ Shift+Esc switches a on again in its last mode, \"Vantrel\": a new instance",
            "< MsgProc(4,hostdata,0)=0",
            "MFD::MFD(" + size + "," + vessel + ")",
            "< MsgProc(1," + std::to_string(w) + "x" + std::to_string(h) + "," + vessel + ")=a",
            "+ a is a live block of the module's heap"};
}

TEST(DisplayPower, ShiftEscTogglesAsTheHostDoes) {
    struct Row {
        const char* what;
        std::string script;
        std::vector<std::string> expected;  // a run of PowerLines, from its first line
    };
    const Row rows[] = {
        // The host: one press switches the display off, "the instance is
        // closed and deleted, as when a display closes"; off, the display
        // holds nothing of the module's.
        {"off", "load\nopen a 64 48\nmeasure\nshiftesc a\nmeasure\nclose a\nunload\n",
         Join({{"> measure", "= measure: 3 live pens, 1 live heap blocks of the module"},
               kOffA,
               {"> measure", "= measure: 0 live pens, 0 live heap blocks of the module"}})},
        // The host: the next press "switches it on again in its last mode
        // (a new instance)": messages 4 and 1 as for any new display, with
        // the size and the vessel it had, here none.
        {"on", "load\nopen a 64 48 null\nshiftesc a\nshiftesc a\nmeasure\nclose a\nunload\n",
         Join({kOffA,
               OnA(64, 48, "null"),
               {"> measure", "= measure: 3 live pens, 1 live heap blocks of the module"}})},
        // The host: the module never sees that Esc; between the presses
        // the host has no instance to call.
        {"off, the display's commands",
         "load\nopen a 64 48\nshiftesc a\nredraw a\nkey a 0x44\nbutton a 1 1\nlabel a 1\n"
         "menu a null\nkeyimm a\nframe a f\nshiftesc a\nclose a\nunload\n",
         Join({{"> redraw a", "+ a is off: no instance to call, nothing drawn", "> key a 0x44",
                "+ a is off: key 0x44 reaches no module", "> button a 1 1",
                "+ a is off: button 1 reaches no module", "> label a 1",
                "+ a is off: no instance to label button 1", "> menu a null",
                "+ a is off: no instance to give the button menu", "> keyimm a",
                "+ a is off: the keys reach no module", "> frame a f",
                "+ a is off: nothing drawn, no frame saved"},
               OnA(64, 48, "focusvessel")})},
        // A third press switches it off again, and a fourth on: each on is
        // a new instance, each off deletes one.
        {"off and on twice",
         "load\nopen a 64 48\nshiftesc a\nshiftesc a\nshiftesc a\nshiftesc a\nredraw a\nclose a\n"
         "unload\n",
         Join({kOffA,
               OnA(64, 48, "focusvessel"),
               kOffA,
               OnA(64, 48, "focusvessel"),
               {"> redraw a", "Title(\"Vantrel\")"}})},
        // Closed while off, the display has no instance to close: no
        // message 2, and its name is free again.
        {"closed while off",
         "load\nopen a 64 48\nshiftesc a\nclose a\nopen a 32 32\nclose a\nunload\n",
         {"> close a", "+ a is off: no instance to close; the display is gone", "> open a 32 32",
          "< MsgProc(4,hostdata,0)=0", "MFD::MFD(32,32,focusvessel)"}},
        // Only the display pressed toggles; b is asked nothing.
        {"two displays",
         "load\nopen a 64 48\nopen b 80 60 other\nshiftesc a\nredraw b\nshiftesc a\nclose a\n"
         "close b\nunload\n",
         Join({kOffA,
               {"> redraw b", "Title(\"Vantrel\")"},
               OnA(64, 48, "focusvessel"),
               {"> close a"}})},
    };
    for (const Row& row : rows) {
        const PlayedScript played = Play(row.script);
        EXPECT_TRUE(played.played) << row.what << ": " << played.lines.back();
        const std::vector<std::string> lines = PowerLines(played.lines);
        EXPECT_EQ(LinesFrom(lines, row.expected.front(), row.expected.size()), row.expected)
            << row.what;
    }
}

// A display a host scenario file opened toggles like any other: it comes
// back at the file's display size and framed in the generic cockpit.  The
// new instance reads no state: the host hands a display its scenario file
// only as the scenario opens.
TEST(DisplayPower, AHostScenarioDisplayComesBackAsItOpened) {
    const std::string path = testing::TempDir() + "power-left.scn";
    {
        std::ofstream file(path, std::ios::binary);
        file << "BEGIN_MFD Left\nTYPE User\nMODE Vantrel\nEND_MFD\n";
    }
    const PlayedScript played = Play("load\nhostscenario \"" + path +
                                     "\" 100 80\nshiftesc left\nshiftesc left\nredraw left\n"
                                     "close left\nunload\n");
    std::remove(path.c_str());
    ASSERT_TRUE(played.played) << played.lines.back();
    const std::vector<std::string> expected = {
        "> shiftesc left",
        "+ Shift+Esc switches left off: its instance is closed and deleted, as when a display "
        "closes",
        "< MsgProc(2,0,0)=0",
        "MFD::~MFD()",
        "> shiftesc left",
        "+ Shift+Esc switches left on again in its last mode, \"Vantrel\": a new instance",
        "< MsgProc(4,hostdata,0)=0",
        "MFD::MFD(100,80,focusvessel)",
        "< MsgProc(1,100x80,focusvessel)=left",
        "+ left is a live block of the module's heap",
        "> redraw left",
        "+ the generic cockpit frames left: Rectangle(0,0,100,80)",
        "Title(\"Vantrel\")",
    };
    EXPECT_EQ(LinesFrom(PowerLines(played.lines), expected.front(), expected.size()), expected);
}

// What no pilot can do with a display that is off, refused with a message;
// everything a pilot can do on one plays (above).
TEST(DisplayPower, RefusesWhatNoPilotCanDo) {
    struct Row {
        std::string script;
        std::string last;  // the transcript's last line
    };
    const Row rows[] = {
        // The module goes when the session ends, with every display: a
        // script closes its displays first, off ones too.
        {"load\nopen a 64 48\nshiftesc a\nunload\n",
         "! line 4: close the displays before unloading"},
        // An off display has no device context for a module to draw on.
        {"load\nopen a 64 48\ngdi create p\nshiftesc a\ngdi select a p\n",
         "! line 5: gdi select: the display is off and has no device context"},
        // Its name stays taken while it is off.
        {"load\nopen a 64 48\nshiftesc a\nopen a 64 48\n", "! line 4: display already open"},
        // A display that was closed is gone: Shift+Esc has nothing to
        // switch on.
        {"load\nopen a 64 48\nclose a\nshiftesc a\n", "! line 4: no such display"},
    };
    for (const Row& row : rows) {
        const PlayedScript played = Play(row.script);
        EXPECT_FALSE(played.played) << row.script;
        ASSERT_FALSE(played.lines.empty());
        EXPECT_EQ(played.lines.back(), row.last) << row.script;
    }
}

}  // namespace
