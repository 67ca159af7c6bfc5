// The box scenarios played natively: what each generation of the host's
// box does with a pilot's entries, as the transcript shows it.  The
// end-to-end tests play the same files on both DLLs and require the same
// transcript.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "standins/common/HostCore.h"
#include "standins/recording/NativeScenarioHost.h"
#include "tests/unit/PlayedScript.h"

namespace {

// Played as vantrel_scenario_runner plays it, with the host's box of the
// given generation from the start.
std::vector<std::string> PlayScenario(const std::string& name,
                                      BoxGeneration generation = BoxGeneration::Current) {
    std::ifstream file(std::string(VANTREL_SCENARIO_DIR) + "/" + name, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    std::string script = content.str();
    EXPECT_FALSE(script.empty()) << name;
    recording::Reset();
    SetBoxGeneration(generation);
    const PlayedScript played = PlayScript(script);
    EXPECT_TRUE(played.played) << name;
    return played.lines;
}

// The lines of a scenario's transcript that tell what the box did: the
// commands that work it, its answers, beeps and cuts, and the target line.
std::vector<std::string> BoxLines(const std::vector<std::string>& lines) {
    std::vector<std::string> kept;
    for (const std::string& line : lines) {
        const bool command = line.rfind("> enter", 0) == 0 || line.rfind("> escape", 0) == 0 ||
                             line.rfind("> close", 0) == 0 || line.rfind("> box", 0) == 0;
        const bool answer =
            line.rfind("< TypeEntry", 0) == 0 || line.rfind("< Enter", 0) == 0 ||
            line.rfind("< Escape", 0) == 0 || line.rfind("+ beep", 0) == 0 ||
            (line.rfind("+ the ", 0) == 0 && line.find(" box took ") != std::string::npos);
        const bool target = line.find("\"Target: ") != std::string::npos;
        if (command || answer || target) kept.push_back(line);
    }
    return kept;
}

TEST(BoxScenario, ReleasedBoxKeepsARefusedEntryOpenUntilEscOrAnAcceptedOne) {
    const std::vector<std::string> expected = {
        "> box released",
        // refused, then the same text again, then an accepted entry (the
        // host's source: a refusal beeps and the box stays open, with the
        // text still in it; Enter again calls the same callback)
        "> enter \"400\"", "< TypeEntry(\"400\")=false",
        "+ beep: the box stays open, holding \"400\"", "> enter", "< Enter(\"400\")=false",
        "+ beep: the box stays open, holding \"400\"", "> enter \"75\"", "< TypeEntry(\"75\")=true",
        "TextOutA(5,160,\"Target:   75.00\",15)",
        // closed on the accepted entry (the host's source: if the callback
        // returns true the box closes)
        "> enter \"10\"", "< TypeEntry(\"10\")=false", "> enter", "< Enter()=nothing open",
        // Esc after a refusal: nothing entered (the host's source: Esc closes
        // it without calling the callback)
        "> enter \"-1\"", "< TypeEntry(\"-1\")=false", "+ beep: the box stays open, holding \"-1\"",
        "> escape", "< Escape()=closed", "> enter \"20\"", "< TypeEntry(\"20\")=false",
        "TextOutA(5,160,\"Target:   75.00\",15)",
        // b closes under its refused box: the box stays, refuses, beeps (the
        // host's source: closing an MFD never closes the box; if the
        // callback refuses, the host beeps and the box stays until Esc)
        "> enter \"361\"", "< TypeEntry(\"361\")=false",
        "+ beep: the box stays open, holding \"361\"", "> close b", "> enter \"90\"",
        "< TypeEntry(\"90\")=false", "+ beep: the box stays open, holding \"90\"", "> escape",
        "< Escape()=closed", "> enter \"30\"", "< TypeEntry(\"30\")=false",
        // and a's box works afterwards
        "> enter \"45\"", "< TypeEntry(\"45\")=true", "TextOutA(5,160,\"Target:   45.00\",15)",
        "> close a"};
    EXPECT_EQ(BoxLines(PlayScenario("released-box.scn")), expected);
}

// The host's source: the released box holds up to 256 characters,
// printable ASCII and space; the current dialog has a 127-character limit.
// That the dialog takes a tab is assumed: the transcript marks the line.
TEST(BoxScenario, EachBoxHoldsItsLongestEntryAndCutsOneMore) {
    const std::vector<std::string> expected = {
        "> box released",
        "> enter "
        "\"0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
        "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
        "000000000000000000000000000000000000000000000000000000000000000000000000000123\"",
        "< "
        "TypeEntry("
        "\"0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
        "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
        "000000000000000000000000000000000000000000000000000000000000000000000000000123\")=true",
        "TextOutA(5,160,\"Target:   123.00\",16)",
        "> enter "
        "\"0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
        "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
        "0000000000000000000000000000000000000000000000000000000000000000000000000000090\"",
        "+ the released box took 256 of the 257 characters typed",
        "< "
        "TypeEntry("
        "\"0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
        "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
        "000000000000000000000000000000000000000000000000000000000000000000000000000009\")=true",
        "TextOutA(5,160,\"Target:   9.00\",14)",
        "> enter \"7\\x095\"",
        "+ the released box took 2 of the 3 characters typed",
        "< TypeEntry(\"75\")=true",
        "TextOutA(5,160,\"Target:   75.00\",15)",
        "> box current",
        "> enter "
        "\"0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
        "000000000000000000000000000000000000123\"",
        "< "
        "TypeEntry("
        "\"0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
        "000000000000000000000000000000000000123\")=true",
        "TextOutA(5,160,\"Target:   123.00\",16)",
        "> enter "
        "\"0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
        "0000000000000000000000000000000000000090\"",
        "+ the current box took 127 of the 128 characters typed",
        "< "
        "TypeEntry("
        "\"0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
        "000000000000000000000000000000000000009\")=true",
        "TextOutA(5,160,\"Target:   9.00\",14)",
        "> enter \"7\\x095\"",
        "+ the current box took \"\\x09\", outside printable ASCII (assumed: the host's source "
        "does not say)",
        "< TypeEntry(\"7\\x095\")=true",
        "TextOutA(5,160,\"Target:   7.00\",14)",
        "> close a"};
    EXPECT_EQ(BoxLines(PlayScenario("box-lengths.scn")), expected);
}

// The entry table the end-to-end tests play on every build, pinned here:
// each entry as the box answers it and the target line of the redraw that
// follows, if one does.  The shown bearings are degrees / 360 * 2 * pi,
// then * 360 * 0.5 / pi, each operation rounded to the nearest double,
// worked out in exact rational arithmetic; for 0.185, 0.335, 0.495 and
// 1.995 the order shows in the second decimal.
TEST(BoxScenario, EntriesShowTheBearingAsTheBoxTookIt) {
    struct Entry {
        const char* typed;  // as the transcript quotes it
        bool taken;
        const char* shown;  // the target line's text, null without a redraw
        // The characters the current dialog took on the harness's
        // assumption, as the transcript quotes them; null: none.
        const char* assumed = nullptr;
    };
    const Entry entries[] = {
        {"90", true, "Target:   90.00"},
        {"360", true, "Target:   360.00"},
        {"0", true, nullptr},
        {"  45abc", true, "Target:   45.00"},
        {"abc", true, "Target:   0.00"},
        {"45", true, nullptr},
        {"", true, "Target:   0.00"},
        {"-0.5", false, nullptr},
        {"361", false, nullptr},
        {"360.0000001", false, "Target:   0.00"},
        {"0x10", true, "Target:   0.00"},
        {"inf", true, "Target:   0.00"},
        {"nan", true, "Target:   0.00"},
        {"1e400", false, nullptr},
        {"-1e400", false, "Target:   0.00"},
        {"\\x09+12.5e1xyz", true, "Target:   125.00", "\"\\x09\""},
        {"-0", true, "Target:   0.00"},
        {".5", true, "Target:   0.50"},
        {"0.185", true, "Target:   0.19"},
        {"1e18446744073709551618", false, "Target:   0.19"},
        {"90e-18446744073709551616", true, "Target:   0.00"},
        {"0.335", true, "Target:   0.33"},
        {"0.495", true, "Target:   0.50"},
        {"1.995", true, "Target:   2.00"},
    };
    std::vector<std::string> expected;
    for (const Entry& entry : entries) {
        const std::string typed = std::string("\"") + entry.typed + "\"";
        expected.push_back("> enter " + typed);
        if (entry.assumed != nullptr)
            expected.push_back(std::string("+ the current box took ") + entry.assumed +
                               ", outside printable ASCII (assumed: the host's source does not "
                               "say)");
        expected.push_back("< TypeEntry(" + typed + ")=" + (entry.taken ? "true" : "false"));
        if (entry.shown != nullptr)
            expected.push_back(std::string("TextOutA(5,160,\"") + entry.shown + "\"," +
                               std::to_string(std::string(entry.shown).size()) + ")");
    }
    expected.push_back("> close a");
    EXPECT_EQ(BoxLines(PlayScenario("entries.scn")), expected);
}

bool StartsWith(const std::string& line, const char* start) { return line.rfind(start, 0) == 0; }

// The lines that tell what the host's keys and clicks did: the commands,
// the module's answers to them, the host's notes (beeps, frames, displays
// off), and the mode and target lines.
std::vector<std::string> HostKeyLines(const std::vector<std::string>& lines) {
    std::vector<std::string> kept;
    for (const std::string& line : lines) {
        const bool drawn =
            StartsWith(line, "TextOutA(") && (line.find("\"Mode: ") != std::string::npos ||
                                              line.find("\"Target: ") != std::string::npos);
        if (StartsWith(line, "> ") || StartsWith(line, "< ") || StartsWith(line, "+ ") ||
            StartsWith(line, "= reused") || StartsWith(line, "MFD::") || drawn)
            kept.push_back(line);
    }
    return kept;
}

// The host's source: in the released hosts a left or right mouse click
// anywhere in the simulation window closes the box without calling the
// callback: the typed text is dropped.  What it does to the current
// builds' dialog the source does not say: assumed, and marked.
TEST(HostKeysScenario, AClickDropsTheReleasedBoxAndLeavesTheDialog) {
    const std::vector<std::string> lines = HostKeyLines(PlayScenario("click.scn"));
    const std::vector<std::string> expected = {
        "> enter \"400\"",
        "< TypeEntry(\"400\")=false",
        "+ beep: the box stays open, holding \"400\"",
        "> click",
        "< Click()=closed, the entry dropped",
        "> enter",
        "< Enter()=nothing open",
        "> enter \"90\"",
        "< TypeEntry(\"90\")=false",
        "> redraw a",
        "TextOutA(5,16,\"Mode: North Up\",14)",
        "TextOutA(5,160,\"Target:   75.00\",15)",
        "> click",
        "< Click()=nothing open",
        "> box current",
        "> key a 0x14",
        "< a.ConsumeKeyBuffered(0x14)=true",
        "> click",
        // The host's source does not say what a click in the simulation
        // window does to the current builds' dialog: the harness assumes it
        // stays open, and marks the line.
        "< Click()=the dialog stays open (assumed: the host's source does not say)",
        "> enter \"60\"",
        "< TypeEntry(\"60\")=true",
        "> redraw a",
        "TextOutA(5,16,\"Mode: North Up\",14)",
        "TextOutA(5,160,\"Target:   60.00\",15)",
        "> click",
        "< Click()=nothing open",
        // b, in Head Up with 120 from before the clicks, is as it was.
        "> redraw b",
        "TextOutA(5,16,\"Mode: Head Up\",13)",
        "TextOutA(5,104,\"Target:   120.00\",16)",
    };
    EXPECT_EQ(LinesFrom(lines, expected.front(), expected.size()), expected);
}

// shift-esc.scn as the host's source has Shift+Esc: "one press switches
// it off (the instance is closed and deleted, as when a display closes),
// the next press switches it on again in its last mode (a new instance);
// the module never sees that Esc".  a, on another vessel in the generic
// cockpit, toggles beside b, which keeps its mode and target throughout.
// Under both generations of the box.
TEST(HostKeysScenario, ShiftEscTogglesTheDisplaysPowerAndLeavesTheBox) {
    // The host: the first press switches the display off; its instance is
    // closed as when a display closes (StoreStatus, message 2, delete).
    const std::vector<std::string> off = {
        "> shiftesc a",
        "+ Shift+Esc switches a off: its instance is closed and deleted, as when a display "
        "closes",
        "< MsgProc(2,0,0)=0",
        "MFD::~MFD()",
    };
    // The host: the next press switches it on again in its last mode, as
    // a new instance: message 4, then message 1 with the size and vessel
    // it had, 300 x 200 on the other vessel.
    const std::vector<std::string> on = {
        "> shiftesc a",
        "+ Shift+Esc switches a on again in its last mode, \"Vantrel\": a new instance",
        "< MsgProc(4,hostdata,0)=0",
        "MFD::MFD(300,200,othervessel)",
        "< MsgProc(1,300x200,othervessel)=a",
        "+ a is a live block of the module's heap",
    };
    // a redrawn in the generic cockpit it opened in, at 300 x 200: the
    // target line is the fifth row of 16 pixels.
    auto redrawA = [](const std::string& mode, const std::string& target) {
        return std::vector<std::string>{
            "> redraw a", "+ the generic cockpit frames a: Rectangle(0,0,300,200)",
            "TextOutA(5,16,\"Mode: " + mode + "\"," + std::to_string(6 + mode.size()) + ")",
            "TextOutA(5,104,\"Target:   " + target + "\"," + std::to_string(10 + target.size()) +
                ")"};
    };
    // b, 256 x 256 on a panel, in Head Up with 120 from the start.
    const std::vector<std::string> bAsItWas = {
        "> redraw b",
        "TextOutA(5,16,\"Mode: Head Up\",13)",
        "TextOutA(5,160,\"Target:   120.00\",16)",
    };
    // While a is off the host has no instance to call: a redraw draws
    // nothing (and that the generic cockpit draws no frame either is the
    // harness's assumption, marked so), and keys and buttons reach no
    // module, so T opens no box.
    const std::vector<std::string> whileOff = {
        "> redraw a",
        "+ a is off: no instance to call, nothing drawn, no frame either (assumed: the host's "
        "source does not say)",
        "> key a 0x20",
        "+ a is off: key 0x20 reaches no module",
        "> key a 0x14",
        "+ a is off: key 0x14 reaches no module",
        "> keyimm a",
        "+ a is off: the keys reach no module",
        "> button a 0 1",
        "+ a is off: button 0 reaches no module",
        "> button a 1 1",
        "+ a is off: button 1 reaches no module",
        "> label a 0",
        "+ a is off: no instance to label button 0",
        "> menu a",
        "+ a is off: no instance to give the button menu",
        "> frame a shift-esc-off",
        "+ a is off: nothing drawn, no frame saved",
        "> enter \"90\"",
        "< TypeEntry(\"90\")=false",
    };
    for (BoxGeneration generation : {BoxGeneration::Current, BoxGeneration::Released}) {
        const bool released = generation == BoxGeneration::Released;
        // The host: a box the old instance opened outlives it, as it
        // outlives a closed display, and answers with its user data; the
        // module refuses the entry.  The released box beeps and stays open
        // with the text, the current dialog closes.
        auto late = [released](const std::string& entry) {
            std::vector<std::string> lines = {"> enter \"" + entry + "\"",
                                              "< TypeEntry(\"" + entry + "\")=false"};
            if (released) lines.push_back("+ beep: the box stays open, holding \"" + entry + "\"");
            return lines;
        };
        auto escape = [released]() {
            return std::vector<std::string>{
                "> escape", released ? "< Escape()=closed" : "< Escape()=nothing open"};
        };
        std::vector<std::string> expected = redrawA("Heading Up", "45.00");
        auto add = [&expected](const std::vector<std::string>& lines) {
            expected.insert(expected.end(), lines.begin(), lines.end());
        };
        add(off);
        add(whileOff);
        add(bAsItWas);
        add(on);
        add(redrawA("North Up", "0.00"));
        // The box opened by the instance before a press, across both.
        add({"> key a 0x20", "< a.ConsumeKeyBuffered(0x20)=true", "> key a 0x14",
             "< a.ConsumeKeyBuffered(0x14)=true"});
        add(off);
        add(late("90"));
        add(on);
        add({"> enter"});
        add(released ? std::vector<std::string>{"< Enter(\"90\")=false",
                                                "+ beep: the box stays open, holding \"90\""}
                     : std::vector<std::string>{"< Enter()=nothing open"});
        add(escape());
        add(redrawA("North Up", "0.00"));
        // The new instance given the old one's block: the box's user data
        // is its address, and it opened no box.
        add({"> key a 0x14", "< a.ConsumeKeyBuffered(0x14)=true", "> reuse"});
        add(off);
        add(on);
        add({"> reused", "= reused yes"});
        add(late("30"));
        add(escape());
        add(redrawA("North Up", "0.00"));
        // Its own box works.
        add({"> key a 0x14", "< a.ConsumeKeyBuffered(0x14)=true", "> enter \"60\"",
             "< TypeEntry(\"60\")=true"});
        add(redrawA("North Up", "60.00"));
        add(bAsItWas);
        // A display closed while off: no instance to close, and its name is
        // free for a new display.
        add(off);
        add({"> close a", "+ a is off: no instance to close; the display is gone",
             "> open a 300 200", "< MsgProc(4,hostdata,0)=0", "MFD::MFD(300,200,focusvessel)",
             "< MsgProc(1,300x200,focusvessel)=a", "+ a is a live block of the module's heap"});
        const std::vector<std::string> lines =
            HostKeyLines(PlayScenario("shift-esc.scn", generation));
        EXPECT_EQ(LinesFrom(lines, expected.front(), expected.size()), expected)
            << BoxGenerationName(generation);
    }
}

}  // namespace
