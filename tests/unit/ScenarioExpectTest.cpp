// A scenario's expectations: how an expect line reads, which lines it
// matches, and what the player makes of it on the recording host: the lines
// it looks at, in order, the box it counts under, what it writes when it
// fails, and the window it looks back on.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "standins/common/HostCore.h"
#include "standins/recording/NativeScenarioHost.h"
#include "standins/scenario/FlightPlayer.h"
#include "standins/scenario/ScenarioExpect.h"
#include "standins/scenario/TranscriptWindow.h"
#include "tests/unit/PlayedScript.h"

namespace {

TEST(ScenarioExpect, ReadsWhatAndWhereItCounts) {
    struct Row {
        const char* words;
        const char* problem;  // null: read
        bool absent, anyBox;
        BoxGeneration box;
        const char* text;
    };
    constexpr BoxGeneration kCurrent = BoxGeneration::Current;
    constexpr BoxGeneration kReleased = BoxGeneration::Released;
    const Row rows[] = {
        {"TextOutA(5,16,\"Mode: Head Up\",13)", nullptr, false, true, kCurrent,
         "TextOutA(5,16,\"Mode: Head Up\",13)"},
        // The blanks around the text are not part of it.
        {"  + beep: ...  ", nullptr, false, true, kCurrent, "+ beep: ..."},
        {"no < Click()=closed, the entry dropped", nullptr, true, true, kCurrent,
         "< Click()=closed, the entry dropped"},
        {"released: no + beep: ...", nullptr, true, false, kReleased, "+ beep: ..."},
        {"current: < Enter()=nothing open", nullptr, false, false, kCurrent,
         "< Enter()=nothing open"},
        // Only a word followed by more is a qualifier.
        {"no", nullptr, false, true, kCurrent, "no"},
        {"", "expect wants [released:|current:] [no] TEXT", false, true, kCurrent, ""},
        {"released: no   ", "expect wants [released:|current:] [no] TEXT", false, true, kCurrent,
         ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.words);
        Expectation e;
        const char* problem = ExpectationRead(row.words, &e);
        if (row.problem != nullptr) {
            EXPECT_STREQ(problem, row.problem);
            continue;
        }
        ASSERT_EQ(problem, nullptr) << problem;
        EXPECT_EQ(e.absent, row.absent);
        EXPECT_EQ(e.anyBox, row.anyBox);
        if (!row.anyBox) EXPECT_EQ(e.box, row.box);
        EXPECT_STREQ(e.text, row.text);
    }
}

TEST(ScenarioExpect, MatchesTheWholeLineOrWhatTheDotsLeaveOpen) {
    struct Row {
        const char* words;
        const char* line;
        bool matches;
    };
    const Row rows[] = {
        {"> redraw a", "> redraw a", true},
        {"> redraw a", "> redraw ab", false},
        {"> redraw a", "> redraw", false},
        {"+ beep: ...", "+ beep: the box stays open, holding \"400\"", true},
        {"+ beep: ...", "x+ beep: ", false},
        {"...=false", "< TypeEntry(\"400\")=false", true},
        {"...=false", "< TypeEntry(\"400\")=false!", false},
        {"...Mode: ...", "TextOutA(5,16,\"Mode: Head Up\",13)", true},
        {"...Mode: ...", "TextOutA(5,16,\"Mod: Head Up\",12)", false},
        {"TextOutA(5,176,\"Pitch:    ...\",63)", "TextOutA(5,176,\"Pitch:    5e301\",63)", true},
        {"TextOutA(5,176,\"Pitch:    ...\",63)", "TextOutA(5,176,\"Pitch:    5e301\",62)", false},
        {"TextOutA(5,176,\"Pitch:    ...\",63)", "TextOutA(5,192,\"Pitch:    5e301\",63)", false},
        // The parts stand in order, and none over another.
        {"a...b...c", "a-b-c", true},
        {"a...b...c", "a-c-b", false},
        {"ab...bc", "abc", false},
        {"ab...bc", "abbc", true},
        {"...", "anything", true},
        {"...", "", true},
    };
    for (const Row& row : rows) {
        Expectation e;
        ASSERT_EQ(ExpectationRead(row.words, &e), nullptr);
        EXPECT_EQ(ExpectationMatches(e, row.line), row.matches) << row.words << " / " << row.line;
    }
}

PlayedScript Play(const std::string& script, BoxGeneration box = BoxGeneration::Current) {
    recording::Reset();
    SetBoxGeneration(box);
    return PlayScript(script);
}

std::vector<std::string> Problems(const PlayedScript& played) {
    std::vector<std::string> problems;
    for (const std::string& line : played.lines)
        if (line.rfind("! ", 0) == 0) problems.push_back(line);
    return problems;
}

constexpr char kOpen[] = "load\nopen a 256 256\n";  // lines 1, 2
constexpr char kClose[] = "close a\nunload\n";
// The mode lines a 256 x 256 display draws, at (5, 16) under the title.
constexpr char kHeadUp[] = "TextOutA(5,16,\"Mode: Head Up\",13)";
constexpr char kNorthUp[] = "TextOutA(5,16,\"Mode: North Up\",14)";

// Each expectation looks at the lines since the expectations before it,
// in order; what fails is written as "! line N: expected ...", fails the
// host's check, and the play goes on.
TEST(ScenarioExpect, LooksAtTheLinesSinceTheExpectationsBeforeInOrder) {
    const std::string mode = std::string("expect ") + kHeadUp + "\n";
    struct Row {
        const char* what;
        std::string script;  // after kOpen, before kClose
        std::vector<std::string> problems;
    };
    const Row rows[] = {
        {"in order", "key a 0x20\nredraw a\nexpect > redraw a\n" + mode, {}},
        {"out of order",
         "key a 0x20\nredraw a\n" + mode + "expect > redraw a\n",
         {"! line 6: expected > redraw a after what line 5 expected, but it came before that"}},
        // The redraw before the expectations of line 5 is not line 7's.
        {"only since the expectations before",
         "key a 0x20\nredraw a\n" + mode + "key a 0x14\n" + mode,
         {"! line 7: expected TextOutA(5,16,\"Mode: Head Up\",13) since line 5, not written"}},
        {"a near line named",
         "redraw a\n" + mode,
         {"! line 4: expected TextOutA(5,16,\"Mode: Head Up\",13) since the start, not written; "
          "the nearest: TextOutA(5,16,\"Mode: North Up\",14)"}},
        {"none", "redraw a\nexpect no ...Mode: Head Up...\n", {}},
        // With no, the lines after the one the expectation before it found.
        {"none after", "key a 0x20\nredraw a\n" + mode + "expect no ...Mode: Head Up...\n", {}},
        {"none after, but there is",
         "redraw a\nexpect > redraw a\nexpect no ...Mode: North Up...\n",
         {std::string("! line 5: expected no ...Mode: North Up... after what line 4 expected, but "
                      "it was written: ") +
          kNorthUp}},
        {"none, but there is",
         "redraw a\nexpect no ...Mode: North Up...\n",
         {std::string("! line 4: expected no ...Mode: North Up... since the start, but it was "
                      "written: ") +
          kNorthUp}},
        // The failure's own line is not what the next expectations look at.
        {"after a failure",
         "redraw a\n" + mode + "expect no ! ...\n",
         {"! line 4: expected TextOutA(5,16,\"Mode: Head Up\",13) since the start, not written; "
          "the nearest: TextOutA(5,16,\"Mode: North Up\",14)"}},
        {"the play goes on",
         "redraw a\n" + mode + "key a 0x20\nredraw a\n" + mode,
         {"! line 4: expected TextOutA(5,16,\"Mode: Head Up\",13) since the start, not written; "
          "the nearest: TextOutA(5,16,\"Mode: North Up\",14)"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const PlayedScript played = Play(kOpen + row.script + kClose);
        EXPECT_TRUE(played.played);
        EXPECT_EQ(Problems(played), row.problems);
        // The host's check fails with what was written, and only then.
        std::string checks;
        for (const std::string& problem : row.problems)
            checks += "check " + problem.substr(2) + ": FAILED\n";
        EXPECT_EQ(played.notes, checks);
    }
}

// An expectation writes nothing when it holds: the transcript is the one
// without it.
TEST(ScenarioExpect, WritesNothingWhenItHolds) {
    const std::string with =
        std::string(kOpen) + "redraw a\nexpect " + kNorthUp + "\nexpect no ! ...\n" + kClose;
    const std::string without = std::string(kOpen) + "redraw a\n" + kClose;
    // The module asks the host for its date at its first load in a process
    // only: both are played after one.
    Play(without);
    EXPECT_EQ(Play(with).lines, Play(without).lines);
}

// released: and current: count under their box alone.  The host's source:
// the released box beeps on a refused entry and stays open; the current
// dialog closes whatever the answer.
TEST(ScenarioExpect, CountsUnderItsBoxAlone) {
    const std::string script = std::string(kOpen) +
                               "key a 0x14\nenter \"400\"\n"
                               "expect < TypeEntry(\"400\")=false\n"
                               "expect released: + beep: the box stays open, holding \"400\"\n"
                               "expect current: no + beep: ...\n"
                               "enter\n"
                               "expect current: < Enter()=nothing open\n"
                               "expect released: < Enter(\"400\")=false\n" +
                               kClose;
    for (BoxGeneration box : {BoxGeneration::Current, BoxGeneration::Released}) {
        const PlayedScript played = Play(script, box);
        EXPECT_EQ(Problems(played), std::vector<std::string>()) << BoxGenerationName(box);
    }
    // The box chosen by the script counts from its line on.
    const PlayedScript switched = Play(std::string(kOpen) +
                                       "box released\nkey a 0x14\nenter \"400\"\n"
                                       "expect current: + beep: ...\n" +
                                       kClose);
    EXPECT_EQ(Problems(switched), std::vector<std::string>());
}

// In a repeated block the lines are folded and not written: an expectation
// there sees only what is, the measure's line.
TEST(ScenarioExpect, SeesOnlyWhatIsWritten) {
    const PlayedScript played = Play(std::string(kOpen) +
                                     "repeat 2\nredraw a\nexpect > redraw a\nend\nmeasure\n"
                                     "expect ...3 live pens, 1 live heap blocks of the module\n" +
                                     kClose);
    const std::string folded = "! line 5: expected > redraw a since the start, not written";
    EXPECT_EQ(Problems(played), std::vector<std::string>({folded, folded}));
}

// The window holds the latest lines, within its count and its bytes,
// each as written.
TEST(ScenarioExpect, TheWindowHoldsTheLatestLines) {
    const uint64_t start = TranscriptWindowWritten();
    const int lines = 3 * kWindowLines;
    auto text = [](int i) {
        return "line " + std::to_string(i) + std::string(static_cast<size_t>(i * 37 % 700), '.');
    };
    for (int i = 0; i < lines; ++i) TranscriptWindowAdd(text(i).c_str());
    const uint64_t end = TranscriptWindowWritten();
    ASSERT_EQ(end - start, static_cast<uint64_t>(lines));
    const uint64_t oldest = TranscriptWindowOldest();
    EXPECT_LE(end - oldest, static_cast<uint64_t>(kWindowLines));
    size_t bytes = 0;
    for (uint64_t serial = oldest; serial < end; ++serial) {
        const char* line = TranscriptWindowLine(serial);
        ASSERT_NE(line, nullptr) << serial;
        EXPECT_EQ(line, text(static_cast<int>(serial - start))) << serial;
        bytes += strlen(line) + 1;
    }
    EXPECT_LE(bytes, kWindowBytes);
    // Nearly full: a line longer than the room left drops only what it must.
    EXPECT_GT(bytes, kWindowBytes - 2 * 740);
    EXPECT_EQ(TranscriptWindowLine(oldest - 1), nullptr);
    EXPECT_EQ(TranscriptWindowLine(end), nullptr);
}

// An expectation after more lines than the window holds never passes for
// what it cannot see.
TEST(ScenarioExpect, SaysWhatTheWindowNoLongerHolds) {
    std::string script = std::string(kOpen) + "redraw a\n";
    const int redraws = kWindowLines / 16;  // each redraw writes more than 16 lines
    for (int i = 0; i < redraws; ++i) script += "redraw a\n";
    const int last = 3 + redraws;
    script += std::string("expect no ...Mode: Head Up...\nexpect ") + kNorthUp + "\n";
    script += std::string("expect > open a 256 256\n") + kClose;
    const PlayedScript played = Play(script);
    const std::vector<std::string> problems = Problems(played);
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_EQ(problems[0].rfind("! line " + std::to_string(last + 1) +
                                    ": expected no ...Mode: Head Up... since the start, but ",
                                0),
              0u)
        << problems[0];
    EXPECT_NE(problems[0].find("lines were written, more than the window holds (4096 lines, "
                               "256 KiB)"),
              std::string::npos)
        << problems[0];
    EXPECT_EQ(problems[1].rfind("! line " + std::to_string(last + 3) +
                                    ": expected > open a 256 256 after what line " +
                                    std::to_string(last + 2) + " expected, not among the last ",
                                0),
              0u)
        << problems[1];
}

// A flight's expectations are its timed lines: at 0.2 s what the frames
// before it drew.
TEST(ScenarioExpect, AFlightExpectsAtItsTimes) {
    const std::string flight = std::string(
                                   "flight\nrate 10\nend 0.3\nat 0 state pitch=80\n"
                                   "at 0.1 key 0x20\n"
                                   "at 0.2 expect ") +
                               kHeadUp +
                               "\n"
                               "at 0.2 expect no ...Mode: Heading Up...\n"
                               "at 0.3 expect @ frame 2\n"
                               "at 0.3 expect TextOutA(5,16,\"Mode: Heading Up\",16)\n";
    std::vector<char> text(flight.begin(), flight.end());
    text.push_back('\0');
    auto plan = std::make_unique<FlightPlan>();
    char problem[kFlightProblemSize] = "";
    ASSERT_TRUE(FlightRead(*plan, text.data(), "expect.flight", problem, sizeof problem))
        << problem;
    recording::Reset();
    std::ostringstream out, notes;
    NativeScenarioHost host(out, notes);
    FlightPlayer player(host, *plan);
    EXPECT_TRUE(player.Play(0));
    host.Flush();
    EXPECT_EQ(notes.str(),
              "check line 9: expected TextOutA(5,16,\"Mode: Heading Up\",16) after what line 8 "
              "expected, not written; the nearest: TextOutA(5,16,\"Mode: Head Up\",13): FAILED\n");
    EXPECT_TRUE(host.Failed());
}

}  // namespace
