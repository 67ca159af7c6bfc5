/*
 * Checks that a display line is formatted into its fixed buffer, cut where it is too long, and
 * drawn with the right length. The formatting tests write into a marked buffer and read the bytes
 * back. The drawing test formats three lines, draws them and compares the recorded TextOutA calls,
 * so it resets the recording host first.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "display/TextLine.h"
#include "standins/recording/RecordingHost.h"

namespace {

using Lines = std::vector<std::string>;

// A buffer full of marks, so a missing terminator shows.
struct MarkedBuffer {
    MarkedBuffer() { std::memset(bytes, 'X', sizeof bytes); }
    // strnlen stops at the end of the array, so a line without its terminator comes back with its
    // X marks and fails the comparison.
    std::string Text() const { return std::string(bytes, strnlen(bytes, sizeof bytes)); }
    char bytes[kLineBufferSize];
};

TEST(FormatLine, CutsLongTextAtSixtyThreeBytesAndTerminates) {
    struct Row {
        const char* format;
        double value;
        std::string text;
    };
    const Row rows[] = {
        {"%.2lf", 12.5, "12.50"},
        {"%062.1f", 1.5, std::string(59, '0') + "1.5"},  // 62 bytes
        {"%063.1f", 1.5, std::string(60, '0') + "1.5"},  // 63 bytes, fills it
        {"%064.1f", 1.5, std::string(61, '0') + "1."},   // one too many
        {"%0100.1f", -2.5, "-" + std::string(62, '0')},  // far too many
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.format);
        MarkedBuffer buffer;
        FormatLine(buffer.bytes, row.format, row.value);
        EXPECT_EQ(buffer.Text(), row.text);
    }
}

TEST(FormatLine, PrefixCharacterIsOneByteAndTheLineIsCut) {
    MarkedBuffer micro;
    FormatLine(micro.bytes, "V. Speed: %.2lf%cm/s", -250.0, '\xb5');
    EXPECT_EQ(micro.Text(), "V. Speed: -250.00\xb5m/s");

    // 60 digits, the prefix and "m/s" are 64 bytes: the last is cut.
    MarkedBuffer cut;
    FormatLine(cut.bytes, "%060.2lf%cm/s", 1.0, 'k');
    // 1.00 padded to 60 characters is 56 zeros and 1.00; k, m and the slash make 63, so the s is
    // lost.
    EXPECT_EQ(cut.Text(), std::string(56, '0') + "1.00km/");
    EXPECT_EQ(cut.bytes[kLineBufferSize - 1], '\0');
}

TEST(DrawLine, PassesTheTextWithItsLength) {
    recording::Reset();
    HDC dc = recording::NewDeviceContext();

    MarkedBuffer full;
    FormatLine(full.bytes, "%0100.1f", 7.0);
    DrawLine(dc, 5, -12, full.bytes);

    MarkedBuffer degrees;
    // The label with its spaces is 10 bytes, 90.00 is 5 and the degree sign 1: length 16, though
    // the record spells that byte as an escape.
    FormatLine(degrees.bytes, "Target:   %.2lf\xb0", 90.0);
    DrawLine(dc, 5, 104, degrees.bytes);

    MarkedBuffer empty;
    FormatLine(empty.bytes, "", 0.0);
    DrawLine(dc, 0, 0, empty.bytes);

    EXPECT_EQ(recording::Calls(),
              (Lines{"TextOutA(5,-12,\"" + std::string(63, '0') + "\",63)",
                     "TextOutA(5,104,\"Target:   90.00\\xb0\",16)", "TextOutA(0,0,\"\",0)"}));
}

}  // namespace
