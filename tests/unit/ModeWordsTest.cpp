#include <gtest/gtest.h>

#include "standins/scenario/ModeWords.h"

namespace {

// The words the scripts and the tests type (mode=head-up, fly.sh's stills,
// the frames test's pixels), for the modes they name.
TEST(ModeWords, AreTheWordsTheScriptsType) {
    struct Row {
        DisplayMode mode;
        const char* word;
    };
    const Row rows[] = {
        {DisplayMode::NorthUp, "north-up"},
        {DisplayMode::HeadUp, "head-up"},
        {DisplayMode::HeadingUp, "heading-up"},
    };
    for (const Row& row : rows) {
        EXPECT_STREQ(ModeWord(row.mode), row.word);
        DisplayMode read = DisplayMode::NorthUp;
        EXPECT_TRUE(ModeOfWord(row.word, &read)) << row.word;
        EXPECT_EQ(read, row.mode) << row.word;
    }
}

// A word names a mode exactly: not the drawn name, another case, or a
// word with a blank or a part of another.
TEST(ModeWords, NameNoModeOtherwise) {
    for (const char* word : {"Head Up", "Head-Up", "HEAD-UP", "head up", "head-up ", " head-up",
                             "head", "heading", "", "north-up-", "up"}) {
        DisplayMode read = DisplayMode::HeadingUp;
        EXPECT_FALSE(ModeOfWord(word, &read)) << '"' << word << '"';
        EXPECT_EQ(read, DisplayMode::HeadingUp) << "left as it was: \"" << word << '"';
    }
}

}  // namespace
