// The bytes a scenario or a flight may hold: ASCII text in lines that end
// in LF or CR LF.  What an editor or a broken copy makes of a file instead
// is refused, naming its line (and column): a NUL would otherwise cut the
// script short and let the shorter one pass.
#include <gtest/gtest.h>

#include <string>

#include "standins/scenario/ScenarioText.h"

namespace {

struct TextRow {
    const char* name;
    std::string text;
    const char* problem;  // null: the text is the language's
};
void PrintTo(const TextRow& row, std::ostream* os) { *os << row.name; }

// A literal's bytes, NULs and all.
template <size_t N>
std::string Bytes(const char (&literal)[N]) {
    return std::string(literal, N - 1);
}

// Every printable character, the blank and the tab, a line each.
std::string Printable() {
    std::string text = "\t\n";
    for (char c = 0x20; c <= 0x7e; ++c) text += std::string(1, c) + "\n";
    return text;
}

class ScenarioTextBytes : public ::testing::TestWithParam<TextRow> {};

TEST_P(ScenarioTextBytes, RefusesWhatTheLanguageDoesNotHold) {
    const TextRow& row = GetParam();
    char problem[256] = "";
    const bool ok =
        ScenarioTextCheck(row.text.data(), row.text.size(), "a.scn", problem, sizeof problem);
    EXPECT_EQ(ok, row.problem == nullptr) << problem;
    if (row.problem != nullptr) EXPECT_STREQ(problem, row.problem);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ScenarioTextBytes,
    ::testing::Values(
        TextRow{"empty", "", nullptr},
        TextRow{"every_printable_character_and_the_tab", Printable(), nullptr},
        TextRow{"cr_lf", "load\r\nunload\r\n", nullptr},
        TextRow{"a_utf8_byte_order_mark", "\xef\xbb\xbfload\n",
                "a.scn:1: a UTF-8 byte-order mark (EF BB BF) starts the file: a scenario is "
                "ASCII text, saved without one"},
        TextRow{"utf16_little_endian", Bytes("\xff\xfel\0o\0a\0d\0\n\0"),
                "a.scn:1: UTF-16 text (its byte-order mark FF FE): a scenario is ASCII text, a "
                "byte a character"},
        TextRow{"utf16_big_endian", Bytes("\xfe\xff\0l\0o\0a\0d\0\n"),
                "a.scn:1: UTF-16 text (its byte-order mark FE FF): a scenario is ASCII text, a "
                "byte a character"},
        // UTF-16 without its mark shows as its first NUL.
        TextRow{"utf16_without_a_mark", Bytes("l\0o\0a\0d\0\n\0"),
                "a.scn:1: a NUL byte at column 2: a scenario is ASCII text"},
        TextRow{"a_nul_mid_script", Bytes("load\nopen a 64 64\nredraw a\0\nclose a\n"),
                "a.scn:3: a NUL byte at column 9: a scenario is ASCII text"},
        TextRow{"cr_only_line_ends", "load\ropen a 64 64\rclose a\runload\r",
                "a.scn:1: a carriage return at column 5 that ends no line: a scenario's lines "
                "end in LF or CR LF"},
        TextRow{"a_cr_at_the_very_end", "load\r\nunload\r",
                "a.scn:2: a carriage return at column 7 that ends no line: a scenario's lines "
                "end in LF or CR LF"},
        TextRow{"a_byte_above_0x7f", "load\n# 28.5\xc2\xb0 N\n",
                "a.scn:2: byte 0xc2 at column 7: a scenario is ASCII text (a quoted TEXT takes "
                "other bytes as \\xhh)"},
        TextRow{"delete", "load\x7f\n",
                "a.scn:1: byte 0x7f at column 5: a scenario is ASCII text (a quoted TEXT takes "
                "other bytes as \\xhh)"},
        TextRow{"a_control_character", "load\n\x1b[2J\n",
                "a.scn:2: byte 0x1b at column 1: a scenario is ASCII text (a quoted TEXT takes "
                "other bytes as \\xhh)"}),
    [](const ::testing::TestParamInfo<TextRow>& info) { return info.param.name; });

}  // namespace
