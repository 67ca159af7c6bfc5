// The script layer of the scenarios, on the recording host: repeated
// blocks fold into a count and digest that depend only on the lines, and
// a measure fails on whatever a long session would accumulate.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "standins/recording/NativeScenarioHost.h"
#include "tests/unit/PlayedScript.h"

namespace {

// The recording host with a private memory figure a test sets for each
// measure in turn.
class MeteredHost : public NativeScenarioHost {
  public:
    MeteredHost(std::ostream& out, std::ostream& notes, std::vector<uint64_t> kib)
        : NativeScenarioHost(out, notes), kib_(std::move(kib)) {}
    bool MemoryBytes(uint64_t* bytes) override {
        if (next_ == kib_.size()) return false;
        *bytes = kib_[next_++] * 1024;
        return true;
    }

  private:
    std::vector<uint64_t> kib_;
    size_t next_ = 0;
};

using Played = PlayedScript;

Played Play(std::string script, std::vector<uint64_t> kib = {}) {
    recording::Reset();
    return PlayScript<MeteredHost>(script, std::move(kib));
}

std::vector<std::string> Measures(const Played& played) {
    std::vector<std::string> measures;
    for (const std::string& line : played.lines)
        if (line.rfind("= measure ", 0) == 0) measures.push_back(line);
    return measures;
}

// The part of a measure line after its number.
std::string Figures(const std::string& measure) { return measure.substr(measure.find(':')); }

TEST(ScenarioScript, AFoldDependsOnlyOnTheLines) {
    // The same redraws, twice in one block and once each in two blocks.
    const Played played = Play(
        "load\nopen a 256 256\n"
        "repeat 2\nredraw a\nend\nmeasure\n"
        "repeat 1\nredraw a\nredraw a\nend\nmeasure\n"
        "repeat 1\nredraw a\nend\nmeasure\n"
        "close a\nunload\n");
    ASSERT_TRUE(played.played);
    const std::vector<std::string> measures = Measures(played);
    ASSERT_EQ(measures.size(), 3u);
    EXPECT_EQ(Figures(measures[0]), Figures(measures[1]));
    EXPECT_NE(Figures(measures[0]), Figures(measures[2]));
    // Nothing of a block but its first line reaches the transcript: the
    // next line is the measure after it.
    for (const char* block : {"> repeat 2", "> repeat 1"}) {
        const std::vector<std::string> shown = LinesFrom(played.lines, block, 2);
        ASSERT_EQ(shown.size(), 2u) << block;
        EXPECT_EQ(shown[1], "> measure") << block;
    }
    // What was folded is what two redraws write, each as it writes alone.
    const Played alone = Play("load\nopen a 256 256\nredraw a\nclose a\nunload\n");
    const auto from = std::find(alone.lines.begin(), alone.lines.end(), "> redraw a");
    const auto to = std::find(from, alone.lines.end(), "> close a");
    ASSERT_GT(to - from, 1);
    EXPECT_EQ(measures[0].substr(0, measures[0].find(',')),
              "= measure 0: " + std::to_string(2 * (to - from)) + " lines folded");
    EXPECT_EQ(played.notes, "note this host does not measure its private memory\n");
}

TEST(ScenarioScript, WhatIsWrongInsideABlockIsWritten) {
    const Played played = Play("load\nrepeat 3\nredraw nowhere\nend\nunload\n");
    EXPECT_FALSE(played.played);
    EXPECT_EQ(played.lines.back(), "! line 3: no such display");
}

// Repeat blocks nest 64 deep, and the 65th is refused with its line,
// long before the blocks' frames could overflow a stand-in's stack.
TEST(ScenarioScript, RepeatBlocksNestSixtyFourDeepAtMost) {
    auto nested = [](int depth) {
        std::string script = "load\nopen a 64 64\n";
        for (int i = 0; i < depth; ++i) script += "repeat 1\n";
        script += "redraw a\n";
        for (int i = 0; i < depth; ++i) script += "end\n";
        return script + "close a\nunload\n";
    };
    const Played deepest = Play(nested(64));
    EXPECT_TRUE(deepest.played);
    EXPECT_EQ(deepest.lines.back(), "oapiUnregisterMFDMode(1)");
    const Played deeper = Play(nested(65));
    EXPECT_FALSE(deeper.played);
    EXPECT_EQ(deeper.lines.back(), "! line 67: repeat blocks nest 64 deep at most");
    // Blocks one after another are no deeper than one.
    std::string besides = "load\n";
    for (int i = 0; i < 100; ++i) besides += "repeat 1\nversion\nend\n";
    EXPECT_TRUE(Play(besides + "unload\n").played);
}

struct GrowthRow {
    const char* name;
    const char* between;  // played between the first measure and the second
    const char* after;    // what puts it right again
    const char* failed;   // the failed checks
};
void PrintTo(const GrowthRow& row, std::ostream* os) { *os << row.name; }

class MeasureGrowth : public ::testing::TestWithParam<GrowthRow> {};

TEST_P(MeasureGrowth, FailsOnWhatTheSessionKept) {
    const GrowthRow& row = GetParam();
    const Played played =
        Play(std::string("load\nmeasure\n") + row.between + "measure\n" + row.after, {1000, 1000});
    ASSERT_TRUE(played.played);
    EXPECT_EQ(played.notes, row.failed);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, MeasureGrowth,
    ::testing::Values(
        GrowthRow{"a_display_opened_and_closed", "open a 256 256\nredraw a\nclose a\n", "", ""},
        GrowthRow{"a_pen_not_deleted", "gdi create p\n", "gdi delete p\n",
                  "check measure 1: the module's live pens (1) no more than at the start (0): "
                  "FAILED\n"},
        GrowthRow{"a_display_not_closed", "open a 256 256\n", "close a\n",
                  "check measure 1: the module's live pens (3) no more than at the start (0): "
                  "FAILED\n"
                  "check measure 1: the module's live heap blocks (1) no more than at the start "
                  "(0): FAILED\n"}),
    [](const ::testing::TestParamInfo<GrowthRow>& info) { return info.param.name; });

// The first measure after the start is the warm-up; from there on private
// memory may grow by 128 KiB and no more.
TEST(ScenarioScript, PrivateMemoryGrowsAtMostTheBoundAfterTheWarmUp) {
    const Played played =
        Play("load\nmeasure\nmeasure\nmeasure\nmeasure\n", {1000, 1900, 2028, 2029});
    ASSERT_TRUE(played.played);
    EXPECT_EQ(played.notes,
              "check measure 3: private memory 2029 KiB (+129 KiB since the warm-up), at most "
              "128 KiB of growth after the warm-up: FAILED\n");
}

}  // namespace
