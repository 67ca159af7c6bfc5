// The hostscenario and cockpit commands of a script, on the recording
// host: what a host scenario file opens beyond the two displays the
// end-to-end table opens, and what a script gets wrong.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "standins/recording/NativeScenarioHost.h"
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

std::string WriteHostScenario(const std::string& name, const std::string& content) {
    const std::string path = testing::TempDir() + name;
    std::ofstream file(path, std::ios::binary);
    file << content;
    return path;
}

// Every display a file can name opens when it names the module's mode:
// twelve at once, the left and right ones framed, displays 3 to 12 not.
TEST(HostScenarioCommand, OpensEveryDisplayAFileNames) {
    std::string content;
    const char* const names[] = {"Left", "Right", "3", "4",  "5",  "6",
                                 "7",    "8",     "9", "10", "11", "12"};
    for (const char* name : names)
        content += std::string("BEGIN_MFD ") + name + "\nTYPE User\nMODE Vantrel\nEND_MFD\n";
    const std::string path = WriteHostScenario("twelve.scn", content);
    const Played played =
        Play("load\nhostscenario \"" + path + "\" 100 80\nredraw left\nredraw 3\nredraw 12\n");
    ASSERT_TRUE(played.played) << played.lines.back();
    for (const char* name : {"left", "right", "3", "12"}) {
        EXPECT_TRUE(Has(played, std::string("< MsgProc(1,100x80,focusvessel)=") + name)) << name;
        EXPECT_TRUE(Has(played, std::string("< ") + name + ".ReadStatus(scenariofile)")) << name;
    }
    EXPECT_TRUE(Has(played,
                    "+ Left (line 1): mode \"Vantrel\" opens as left, in the generic "
                    "cockpit"));
    EXPECT_TRUE(Has(played,
                    "+ 12 (line 45): mode \"Vantrel\" opens as 12, a panel's display: "
                    "not framed"));
    EXPECT_TRUE(Has(played, "+ the generic cockpit frames left: Rectangle(0,0,100,80)"));
    for (const std::string& line : played.lines)
        EXPECT_EQ(line.find("frames 3"), std::string::npos) << line;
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

TEST(HostScenarioCommand, RefusesWhatItCannotPlay) {
    const std::string path =
        WriteHostScenario("left.scn", "BEGIN_MFD Left\nTYPE User\nMODE Vantrel\nEND_MFD\n");
    struct Row {
        std::string script;
        std::string last;  // the transcript's last line
    };
    const Row rows[] = {
        {"hostscenario \"" + path + "\" 256\n", "! line 1: hostscenario wants \"FILE\" [W H]"},
        {"hostscenario \"" + path + "\" 256 65536\n",
         "! line 1: hostscenario wants \"FILE\" [W H]"},
        {"hostscenario \"" + path + ".missing\"\n", "! line 1: hostscenario: cannot read the file"},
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
}

}  // namespace
