// The hostscenario and cockpit commands of a script, on the recording
// host: what a host scenario file opens beyond the two displays the
// end-to-end table opens, and what a script gets wrong.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "standins/common/HostCore.h"
#include "standins/recording/NativeScenarioHost.h"
#include "standins/scenario/ScenarioPlayer.h"
#include "tests/unit/PlayedScript.h"

namespace {

using Played = PlayedScript;

Played Play(const std::string& script) {
    recording::Reset();
    return PlayScript(script);
}

bool Has(const Played& played, const std::string& line) {
    for (const std::string& each : played.lines)
        if (each == line) return true;
    return false;
}

// The lines of the "> hostscenario" step: from the one after it up to the
// next command.
std::vector<std::string> StepLines(const Played& played) {
    std::vector<std::string> step;
    bool in_step = false;
    for (const std::string& line : played.lines) {
        if (line.rfind("> ", 0) == 0)
            in_step = line.rfind("> hostscenario ", 0) == 0;
        else if (in_step)
            step.push_back(line);
    }
    return step;
}

// The lines of the step of the command line given: from the one after it
// up to the next command.
std::vector<std::string> LinesOf(const Played& played, const std::string& command) {
    const auto from = std::find(played.lines.begin(), played.lines.end(), command);
    std::vector<std::string> step;
    for (auto line = from == played.lines.end() ? from : from + 1;
         line != played.lines.end() && line->rfind("> ", 0) != 0; ++line)
        step.push_back(*line);
    return step;
}

std::string WriteHostScenario(const std::string& name, const std::string& content) {
    const std::string path = testing::TempDir() + name;
    std::ofstream file(path, std::ios::binary);
    file << content;
    return path;
}

// Every display a file can name opens when it names the module's mode:
// twelve at once, the left and right ones framed, displays 3 to 12 not.
// The host's source: it first sends MsgProc code 4, then code 1 with the
// size and the vessel, then calls the instance's ReadStatus; in the generic
// cockpit it draws Rectangle(hDC, 0, 0, W, H) under what the module draws.
// Displays 3 to 12 belong to a panel, which the harness does not read: it
// opens them unframed so that a script can drive them, its own choice.
TEST(HostScenarioCommand, OpensEveryDisplayAFileNames) {
    const char* const sections[] = {"Left", "Right", "3", "4",  "5",  "6",
                                    "7",    "8",     "9", "10", "11", "12"};
    std::string content, script;
    std::vector<std::string> names;
    for (const char* section : sections) {
        content += std::string("BEGIN_MFD ") + section + "\nTYPE User\nMODE Vantrel\nEND_MFD\n";
        std::string name = section;
        name[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
        names.push_back(name);
        script += "redraw " + name + "\n";
    }
    const std::string path = WriteHostScenario("twelve.scn", content);
    const Played played = Play("load\nhostscenario \"" + path + "\" 100 80\n" + script);
    ASSERT_TRUE(played.played) << played.lines.back();
    // The opening step, section by section in the file's order: its note,
    // then the module's calls in the host's order, and no other call into
    // the module.
    std::vector<std::string> wanted, calls;
    for (size_t i = 0; i < names.size(); ++i) {
        const std::string& name = names[i];
        wanted.push_back(std::string("+ ") + sections[i] + " (line " + std::to_string(4 * i + 1) +
                         "): mode \"Vantrel\" opens as " + name +
                         (i < 2 ? ", in the generic cockpit" : ", a panel's display: not framed"));
        wanted.push_back("< MsgProc(4,hostdata,0)=0");
        wanted.push_back("< MsgProc(1,100x80,focusvessel)=" + name);
        wanted.push_back("< " + name + ".ReadStatus(scenariofile)");
    }
    for (const std::string& line : StepLines(played))
        if (line.rfind("< ", 0) == 0 || line.find(" (line ") != std::string::npos)
            calls.push_back(line);
    EXPECT_EQ(calls, wanted);
    // Every display draws; the left and right ones framed before the module
    // draws anything, the panel's not at all.
    for (size_t i = 0; i < names.size(); ++i) {
        const std::string& name = names[i];
        const std::vector<std::string> redraw = LinesOf(played, "> redraw " + name);
        ASSERT_FALSE(redraw.empty()) << name;
        EXPECT_NE(std::find(redraw.begin(), redraw.end(), "Title(\"Vantrel\")"), redraw.end())
            << name;
        const std::string frame =
            "+ the generic cockpit frames " + name + ": Rectangle(0,0,100,80)";
        size_t frames = 0;
        for (const std::string& line : redraw)
            if (line.rfind("+ the generic cockpit frames ", 0) == 0) ++frames;
        if (i < 2) {
            EXPECT_EQ(redraw.front(), frame) << name;
            EXPECT_EQ(frames, 1u) << name;
        } else {
            EXPECT_EQ(frames, 0u) << name;
        }
    }
    std::remove(path.c_str());
}

// The cockpit a display opened in holds for its life, and for the new
// instance Shift+Esc switches on in its place (the first press switches
// it off, the second on again).
TEST(HostScenarioCommand, ADisplayStaysInTheCockpitItOpenedIn) {
    const Played played = Play(
        "load\ncockpit generic\nopen a 64 48\ncockpit panel\nopen b 64 48\nshiftesc a\n"
        "shiftesc a\nredraw a\nredraw b\n");
    ASSERT_TRUE(played.played) << played.lines.back();
    std::vector<std::string> frames;
    for (const std::string& line : played.lines)
        if (line.rfind("+ the generic cockpit frames ", 0) == 0) frames.push_back(line);
    EXPECT_EQ(frames,
              std::vector<std::string>{"+ the generic cockpit frames a: Rectangle(0,0,64,48)"});
}

const char kShips[] =
    "BEGIN_SHIPS\nGL-01:DeltaGlider\n  STATUS Landed Earth\nEND\nAtlantis:Atlantis\n"
    "  STATUS Landed Earth\n  PRPLEVEL 0:1.000000\nEND\nEND_SHIPS\n";

std::string Focus(const std::string& ship) {
    return "BEGIN_FOCUS\n  Ship " + ship + "\nEND_FOCUS\n" + kShips;
}

const char kAscentAPRight[] = "BEGIN_MFD Right\n  TYPE User\n  MODE AscentAP\nEND_MFD\n";
const char kAssumed[] = " (assumed: the host's source does not say)";

// A MODE that no module registered, compared with the focus vessel's own
// modes: a vessel's mode is the host's to draw, and the module is never
// called; where the harness does not know the focus vessel's own modes,
// the display stays off, marked as assumed.
TEST(HostScenarioCommand, AVesselsOwnModeIsTheHostsToDraw) {
    struct Row {
        const char* what;
        std::string file;
        bool load;  // the module loaded first
        std::vector<std::string> step;
    };
    const std::string autopilot =
        "+ Right (line 1): mode \"AscentAP\" is the Atlantis's own (its ascent autopilot), no "
        "module's: the host draws it, and the module is not called";
    const std::string off = "+ Right (line 1): no module registered the mode \"AscentAP\", and ";
    const Row rows[] = {
        // The host's source: the Shuttle's ascent autopilot, a display mode
        // of the vessel, opens from TYPE User / MODE AscentAP.
        {"the Shuttle's autopilot", kAscentAPRight + Focus("Atlantis"), true, {autopilot}},
        // The host's source: the name is trimmed and compared ignoring case.
        {"in lower case, with blanks",
         "BEGIN_MFD Right\r\n  TYPE User\r\n  MODE \t ascentap \t\r\nEND_MFD\r\n" +
             Focus("Atlantis"),
         true,
         {"+ Right (line 1): mode \"ascentap\" is the Atlantis's own (its ascent autopilot), no "
          "module's: the host draws it, and the module is not called"}},
        // The host's source: a display whose mode no loaded module
        // registered stays off; the vessel's own mode is there all the same.
        {"the module not loaded",
         "BEGIN_MFD Left\nTYPE User\nMODE Vantrel\nEND_MFD\n" + std::string(kAscentAPRight) +
             Focus("Atlantis"),
         false,
         {"+ Left (line 1): no module registered the mode \"Vantrel\": the display stays off",
          "+ Right (line 5): mode \"AscentAP\" is the Atlantis's own (its ascent autopilot), no "
          "module's: the host draws it, and the module is not called"}},
        {"a name neither the module's nor the Atlantis's",
         "BEGIN_MFD Right\nTYPE User\nMODE AscentAPX\nEND_MFD\n" + Focus("Atlantis"),
         true,
         {"+ Right (line 1): no module registered the mode \"AscentAPX\": the display stays off"}},
        {"the focus on a vessel of another class",
         kAscentAPRight + Focus("GL-01"),
         true,
         {off +
          "the focus vessel \"GL-01\" is of class \"DeltaGlider\", whose own modes are not "
          "known here: the display stays off" +
          kAssumed}},
        {"the class in another case",
         kAscentAPRight + std::string("BEGIN_FOCUS\nShip Atlantis\nEND_FOCUS\nBEGIN_SHIPS\n") +
             "Atlantis:atlantis\nEND\nEND_SHIPS\n",
         true,
         {off +
          "the focus vessel \"Atlantis\" is of class \"atlantis\", whose own modes are not "
          "known here: the display stays off" +
          kAssumed}},
        {"no BEGIN_FOCUS",
         kAscentAPRight + std::string(kShips),
         true,
         {off + "the file names no focus vessel (no BEGIN_FOCUS): the display stays off" +
          kAssumed}},
        {"BEGIN_FOCUS without a ship",
         kAscentAPRight + std::string("BEGIN_FOCUS\nEND_FOCUS\n") + kShips,
         true,
         {off + "BEGIN_FOCUS names no ship: the display stays off" + kAssumed}},
        {"the focus vessel missing from BEGIN_SHIPS",
         kAscentAPRight + Focus("Endeavour"),
         true,
         {off +
          "the focus vessel \"Endeavour\" has no block in BEGIN_SHIPS: the display stays off" +
          kAssumed}},
        {"the focus vessel named in another case",
         kAscentAPRight + Focus("atlantis"),
         true,
         {off + "the focus vessel \"atlantis\" has no block in BEGIN_SHIPS: the display stays off" +
          kAssumed}},
    };
    for (const Row& row : rows) {
        const std::string path = WriteHostScenario("vessel-mode.scn", row.file);
        const Played played =
            Play(std::string(row.load ? "load\n" : "") + "hostscenario \"" + path + "\"\n");
        EXPECT_TRUE(played.played) << row.what;
        EXPECT_EQ(StepLines(played), row.step) << row.what;
        std::remove(path.c_str());
    }
}

// The host's source: the name is compared with the names registered by
// modules, then with the vessel's own modes, so a module that registered
// a vessel mode's name gets the display.
TEST(HostScenarioCommand, AModuleThatRegisteredAVesselModesNameWins) {
    const std::string path =
        WriteHostScenario("module-wins.scn", kAscentAPRight + Focus("Atlantis"));
    recording::Reset();
    std::ostringstream out, notes;
    NativeScenarioHost host(out, notes);
    ScenarioPlayer player(host);
    std::string load = "load";
    ASSERT_TRUE(player.PlayNumberedLine(&load[0], 1));
    // The module's own MsgProc, registered once more under the vessel
    // mode's name, as a module of that name would.
    ASSERT_NE(CurrentRegistration(), nullptr);
    RegisterMode("AscentAP", 0, CurrentRegistration()->msgproc);
    std::string open = "hostscenario \"" + path + "\"";
    std::string redraw = "redraw right";
    EXPECT_TRUE(player.PlayNumberedLine(&open[0], 2) && player.PlayNumberedLine(&redraw[0], 3))
        << out.str();
    host.Flush();
    Played played{true, {}, notes.str()};
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);) played.lines.push_back(line);
    const std::vector<std::string> step = StepLines(played);
    const std::vector<std::string> calls = {
        "+ Right (line 1): mode \"AscentAP\" opens as right, in the generic cockpit",
        "< MsgProc(4,hostdata,0)=0", "< MsgProc(1,256x256,focusvessel)=right",
        "< right.ReadStatus(scenariofile)"};
    std::vector<std::string> kept;
    for (const std::string& line : step)
        if (line.rfind("+ Right", 0) == 0 || line.rfind("< ", 0) == 0) kept.push_back(line);
    EXPECT_EQ(kept, calls);
    EXPECT_TRUE(Has(played, "+ the generic cockpit frames right: Rectangle(0,0,256,256)"));
    std::remove(path.c_str());
}

TEST(HostScenarioCommand, RefusesWhatItCannotPlay) {
    const std::string path =
        WriteHostScenario("left.scn", "BEGIN_MFD Left\nTYPE User\nMODE Vantrel\nEND_MFD\n");
    // What follows the NUL would be lost to the sections' reader.
    const std::string nul = WriteHostScenario(
        "nul.scn", std::string("BEGIN_DESC\nEND_DESC\n\0\nBEGIN_MFD Left\nTYPE User\n", 47));
    struct Row {
        std::string script;
        std::string last;  // the transcript's last line
    };
    const Row rows[] = {
        {"hostscenario \"" + path + "\" 256\n", "! line 1: hostscenario wants \"FILE\" [W H]"},
        {"hostscenario \"" + path + "\" 256 65536\n",
         "! line 1: hostscenario wants \"FILE\" [W H]"},
        {"hostscenario \"" + path + ".missing\"\n",
         "! line 1: hostscenario: cannot read \"" + path +
             ".missing\": no such file, or it cannot be opened"},
        {"hostscenario \"" + testing::TempDir() + "\"\n", "! line 1: hostscenario: cannot read \"" +
                                                              testing::TempDir() +
                                                              "\": it is a directory, not a file"},
        {"hostscenario \"" + nul + "\"\n",
         "! line 1: hostscenario: cannot read \"" + nul +
             "\": a NUL byte on line 3, which a text file does not hold"},
        {"load\nopen left 256 256\nhostscenario \"" + path + "\"\n",
         "! line 3: display already open"},
        {"cockpit virtual\n", "! line 1: cockpit wants generic or panel"},
    };
    for (const Row& row : rows) {
        const Played played = Play(row.script);
        EXPECT_FALSE(played.played) << row.script;
        ASSERT_FALSE(played.lines.empty());
        EXPECT_EQ(played.lines.back(), row.last) << row.script;
    }
    std::remove(path.c_str());
    std::remove(nul.c_str());
}

// A file that opens no display plays on, with nothing to draw; the host
// notes it beside the transcript, where a broken or mistyped file shows.
TEST(HostScenarioCommand, NotesAFileThatOpensNoDisplay) {
    struct Row {
        const char* what;
        std::string file;
        bool load;
        bool opens;
    };
    const Row rows[] = {
        {"the module's display", "BEGIN_MFD Left\nTYPE User\nMODE Vantrel\nEND_MFD\n", true, true},
        {"a misspelt mode", "BEGIN_MFD Left\nTYPE User\nMODE Vantrell\nEND_MFD\n", true, false},
        {"the module not loaded", "BEGIN_MFD Left\nTYPE User\nMODE Vantrel\nEND_MFD\n", false,
         false},
        {"no display section", "BEGIN_DESC\nA flight.\nEND_DESC\n", true, false},
    };
    for (const Row& row : rows) {
        const std::string path = WriteHostScenario("opens-nothing.scn", row.file);
        const Played played =
            Play(std::string(row.load ? "load\n" : "") + "hostscenario \"" + path + "\"\n");
        EXPECT_TRUE(played.played) << row.what;
        EXPECT_EQ(
            played.notes,
            row.opens ? "" : "note the host scenario file \"" + path + "\" opened no display\n")
            << row.what;
        std::remove(path.c_str());
    }
}

}  // namespace
