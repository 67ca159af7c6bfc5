// The box scenarios played natively: what each generation of the host's
// box does with a pilot's entries, as the transcript shows it.  The
// end-to-end tests play the same files on both DLLs and require the same
// transcript.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "standins/recording/NativeScenarioHost.h"

namespace {

std::vector<std::string> PlayScenario(const std::string& name) {
    std::ifstream file(std::string(VANTREL_SCENARIO_DIR) + "/" + name, std::ios::binary);
    std::ostringstream content;
    content << file.rdbuf();
    std::string script = content.str();
    EXPECT_FALSE(script.empty()) << name;
    testhost::Reset();
    std::ostringstream out, notes;
    NativeScenarioHost host(out, notes);
    ScenarioScript<NativeScenarioHost> player(host);
    std::vector<char> text(script.begin(), script.end());
    text.push_back('\0');
    EXPECT_TRUE(player.Play(text.data())) << out.str();
    host.Flush();
    std::vector<std::string> lines;
    std::istringstream stream(out.str());
    for (std::string line; std::getline(stream, line);) lines.push_back(line);
    return lines;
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
        // refused, then the same text again, then an accepted entry
        "> enter \"400\"", "< TypeEntry(\"400\")=false",
        "+ beep: the box stays open, holding \"400\"", "> enter", "< Enter(\"400\")=false",
        "+ beep: the box stays open, holding \"400\"", "> enter \"75\"", "< TypeEntry(\"75\")=true",
        "TextOutA(5,160,\"Target:   75.00\",15)",
        // closed on the accepted entry
        "> enter \"10\"", "< TypeEntry(\"10\")=false", "> enter", "< Enter()=nothing open",
        // Esc after a refusal: nothing entered
        "> enter \"-1\"", "< TypeEntry(\"-1\")=false", "+ beep: the box stays open, holding \"-1\"",
        "> escape", "< Escape()=closed", "> enter \"20\"", "< TypeEntry(\"20\")=false",
        "TextOutA(5,160,\"Target:   75.00\",15)",
        // b closes under its refused box: the box stays, refuses, beeps
        "> enter \"361\"", "< TypeEntry(\"361\")=false",
        "+ beep: the box stays open, holding \"361\"", "> close b", "> enter \"90\"",
        "< TypeEntry(\"90\")=false", "+ beep: the box stays open, holding \"90\"", "> escape",
        "< Escape()=closed", "> enter \"30\"", "< TypeEntry(\"30\")=false",
        // and a's box works afterwards
        "> enter \"45\"", "< TypeEntry(\"45\")=true", "TextOutA(5,160,\"Target:   45.00\",15)",
        "> close a"};
    EXPECT_EQ(BoxLines(PlayScenario("released-box.scn")), expected);
}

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
        "< TypeEntry(\"7\\x095\")=true",
        "TextOutA(5,160,\"Target:   7.00\",14)",
        "> close a"};
    EXPECT_EQ(BoxLines(PlayScenario("box-lengths.scn")), expected);
}

}  // namespace
