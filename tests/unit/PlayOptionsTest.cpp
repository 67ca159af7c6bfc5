// The play options every front end reads through one table: what each
// command line gives, and what it is refused for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "standins/scenario/PlayOptions.h"

namespace {

// When ok is false, problem says why and options is back at its defaults, so a test reads options
// only after checking ok.
struct Parsed {
    bool ok;
    std::string problem;
    PlayOptions options;
};

// Reads the words in order as a front end would, but from index 0, since args holds no program
// name. ReadPlayOption gets the index by address and moves it past a value it takes: with
// "--size", "300x200" one call uses both words, and the loop's own step then reaches the next
// option.
Parsed Parse(std::vector<const char*> args) {
    Parsed parsed{true, "", PlayOptions()};
    char problem[256] = "";
    for (int i = 0; i < static_cast<int>(args.size()); ++i) {
        const PlayOptionRead read = ReadPlayOption(static_cast<int>(args.size()), args.data(), &i,
                                                   parsed.options, problem, sizeof problem);
        // A word the reader does not claim ends the parse; the prefix keeps this case apart from
        // the reader's own messages in problem.
        if (read == PlayOptionRead::NotMine)
            return {false, std::string("not mine: ") + args[i], {}};
        if (read == PlayOptionRead::Wrong) return {false, problem, {}};
    }
    // Reached only once every word has been read one by one, so this check sees the options as a
    // whole.
    if (!CheckPlayOptions(parsed.options, problem, sizeof problem)) return {false, problem, {}};
    return parsed;
}

TEST(PlayOptions, ReadsEachOption) {
    const Parsed p = Parse(
        {"--box", "released", "--cockpit", "generic", "--size", "300x200", "--flight", "showcase"});
    ASSERT_TRUE(p.ok) << p.problem;
    EXPECT_EQ(p.options.box, BoxGeneration::Released);
    EXPECT_EQ(p.options.cockpit, CockpitView::Generic);
    EXPECT_EQ(p.options.width, 300u);
    EXPECT_EQ(p.options.height, 200u);
    EXPECT_STREQ(p.options.flight, "showcase");

    const Parsed words = Parse({"pitch=75", "mode=head-up"});
    ASSERT_TRUE(words.ok) << words.problem;
    // Stops the test here on a wrong count, before stateWords is indexed below.
    ASSERT_EQ(words.options.stateCount, 2);
    EXPECT_STREQ(words.options.stateWords[1], "mode=head-up");

    const Parsed host = Parse({"--host-scenario", "a b.scn", "script.scn"});
    ASSERT_TRUE(host.ok) << host.problem;
    EXPECT_STREQ(host.options.hostScenario, "a b.scn");
    EXPECT_STREQ(host.options.scenario, "script.scn");
}

TEST(PlayOptions, RefusesWhatItCannotTake) {
    struct Row {
        std::vector<const char*> args;
        const char* problem;
    };
    // The texts are compared whole, so rewording a message means changing its row too.
    const Row rows[] = {
        {{"--box", "old"}, "--box wants released or current"},
        {{"--cockpit", "vc"}, "--cockpit wants generic or panel"},
        {{"--size", "0x200"}, "--size wants WxH, each 1 to 4096"},
        {{"--flight", "glider"}, "--flight wants coverage or showcase"},
        {{"--box"}, "--box wants a value"},
        {{"--dll", "x.dll"}, "not mine: --dll"},
        {{"a.scn", "b.scn"}, "not mine: b.scn"},
        {{"a.scn", "pitch=75"}, "a scenario or KEY=VALUE words, not both"},
        {{"--flight", "coverage", "a.scn"},
         "--flight or a scenario or KEY=VALUE words, not two of them"},
        {{"--host-scenario", "h.scn", "--flight", "showcase"},
         "--host-scenario takes a script, not KEY=VALUE words or a built-in flight"},
        {{"--host-scenario", "h.scn", "pitch=75"},
         "--host-scenario takes a script, not KEY=VALUE words or a built-in flight"},
    };
    for (const Row& row : rows) {
        const Parsed p = Parse(row.args);
        EXPECT_FALSE(p.ok) << row.problem;
        EXPECT_EQ(p.problem, row.problem);
    }
    // One word over the limit. The words are all alike, so repeats count separately; the expected
    // text spells the limit out as 16 while the vector's size follows the constant.
    std::vector<const char*> many(kMostStateWords + 1, "pitch=75");
    EXPECT_EQ(Parse(many).problem, "at most 16 KEY=VALUE words");
}

// The usage line every front end prints, its flights from their table.
TEST(PlayOptions, UsageNamesEveryOptionAndFlight) {
    EXPECT_STREQ(PlayOptionsUsage(),
                 "[--box released|current] [--cockpit generic|panel] [--size WxH] "
                 "[--flight coverage|showcase] [--host-scenario FILE] [SCENARIO | KEY=VALUE ...]");
}

}  // namespace
