// The display sections of a host scenario file, read as the host reads
// them: small files written here, one fault each.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "standins/scenario/HostScenarioFile.h"

namespace {

// Feeds scenario text from memory to HostScenarioReadDisplays and compares the kind, header line
// and mode word recorded for each display. Word turns a section's pointer and length into a string
// that the tests can compare. The name comparison and the loader have tests of their own, and only
// the loader's test touches the disk.
constexpr int kLeft = 0;
constexpr int kRight = 1;
constexpr int kThird = 2;
// Displays past Left and Right are written by number, counting from 1, while the array counts from
// 0: "BEGIN_MFD 12" lands at index 11.
constexpr int kTwelfth = 11;

// One text with the result expected for a single display; the test requires the remaining displays
// to stay Absent.
struct SectionRow {
    const char* what;
    const char* text;
    int display;
    HostDisplayKind kind;
    // Counts from 1 and includes blank lines; 0 goes with Absent.
    int line;          // the header's line
    const char* word;  // the mode's name, or for a host mode its type, as read
};

// Builds the string from the stored length, so the comparison covers exactly the characters the
// reader marked out.
std::string Word(const HostDisplaySection& section) {
    if (section.kind == HostDisplayKind::User) return std::string(section.mode, section.modeLength);
    if (section.kind == HostDisplayKind::HostMode)
        return std::string(section.type, section.typeLength);
    // Absent, NoType and NoMode carry no word, so their rows expect "".
    return "";
}

TEST(HostScenarioFile, ReadsEachDisplaySectionAsTheHostDoes) {
    using K = HostDisplayKind;
    // The rows pin two easily broken rules. The type is matched on four letters in either case, so
    // "Userdefined" is User but "Use" is a host mode. MODE must be the line directly after TYPE
    // User: even a blank line between them gives NoMode.
    const SectionRow rows[] = {
        {"CR LF line ends", "BEGIN_MFD Left\r\n  TYPE User\r\n  MODE Vantrel\r\nEND_MFD\r\n", kLeft,
         K::User, 1, "Vantrel"},
        {"LF line ends", "BEGIN_MFD Left\n  TYPE User\n  MODE Vantrel\nEND_MFD\n", kLeft, K::User,
         1, "Vantrel"},
        {"keywords and the type in lower case",
         "begin_mfd left\ntype user\nmode vantrel\nend_mfd\n", kLeft, K::User, 1, "vantrel"},
        {"the type on its first four letters",
         "BEGIN_MFD Right\nTYPE Userdefined\nMODE X\nEND_MFD\n", kRight, K::User, 1, "X"},
        {"three letters are not User", "BEGIN_MFD Left\nTYPE Use\nMODE Vantrel\nEND_MFD\n", kLeft,
         K::HostMode, 1, "Use"},
        {"the name trimmed of blanks and tabs",
         "BEGIN_MFD Left\nTYPE User\n  MODE  Vantrel \t \r\n", kLeft, K::User, 1, "Vantrel"},
        {"a name with a blank inside", "BEGIN_MFD Left\nTYPE User\nMODE Vantrel Ascent\nEND_MFD\n",
         kLeft, K::User, 1, "Vantrel Ascent"},
        {"a host mode", "BEGIN_MFD Right\n  TYPE Surface\r\nEND_MFD\n", kRight, K::HostMode, 1,
         "Surface"},
        {"a blank line before MODE", "BEGIN_MFD Left\nTYPE User\n\nMODE Vantrel\nEND_MFD\n", kLeft,
         K::NoMode, 1, ""},
        {"another line before MODE", "BEGIN_MFD Left\nTYPE User\nFOV 40\nMODE Vantrel\nEND_MFD\n",
         kLeft, K::NoMode, 1, ""},
        {"MODE before TYPE", "BEGIN_MFD Left\nMODE Vantrel\nTYPE User\nEND_MFD\n", kLeft, K::NoMode,
         1, ""},
        {"MODE without a name", "BEGIN_MFD Left\nTYPE User\nMODE   \nEND_MFD\n", kLeft, K::NoMode,
         1, ""},
        {"MODEVantrel is no MODE line", "BEGIN_MFD Left\nTYPE User\nMODEVantrel\nEND_MFD\n", kLeft,
         K::NoMode, 1, ""},
        {"TYPE User on the file's last line", "BEGIN_MFD Left\nTYPE User", kLeft, K::NoMode, 1, ""},
        {"no TYPE line", "BEGIN_MFD Left\nMODE Vantrel\nEND_MFD\n", kLeft, K::NoType, 1, ""},
        {"the section ends at END_MFD", "BEGIN_MFD Left\nEND_MFD\nTYPE User\nMODE Vantrel\n", kLeft,
         K::NoType, 1, ""},
        {"the header anywhere in the file",
         "BEGIN_DESC\nhello\nEND_DESC\nBEGIN_SHIPS\nA:B\nEND\nEND_SHIPS\n   BEGIN_MFD   Left  \n"
         "TYPE User\nMODE Vantrel\nEND_MFD\n",
         kLeft, K::User, 8, "Vantrel"},
        {"the first of two sections",
         "BEGIN_MFD Left\nTYPE Orbit\nEND_MFD\nBEGIN_MFD Left\nTYPE User\nMODE Vantrel\nEND_MFD\n",
         kLeft, K::HostMode, 1, "Orbit"},
        {"display 3", "BEGIN_MFD 3\nTYPE User\nMODE Vantrel\nEND_MFD\n", kThird, K::User, 1,
         "Vantrel"},
        {"display 12", "BEGIN_MFD 12\nTYPE User\nMODE Vantrel\nEND_MFD\n", kTwelfth, K::User, 1,
         "Vantrel"},
        {"words after the display's name", "BEGIN_MFD Left x\nTYPE User\nMODE Vantrel\nEND_MFD\n",
         kLeft, K::Absent, 0, ""},
        {"display 1 is named Left", "BEGIN_MFD 1\nTYPE User\nMODE Vantrel\nEND_MFD\n", kLeft,
         K::Absent, 0, ""},
    };
    for (const SectionRow& row : rows) {
        HostScenarioDisplays displays;
        HostScenarioReadDisplays(row.text, &displays);
        const HostDisplaySection& section = displays.displays[row.display];
        EXPECT_EQ(section.kind, row.kind) << row.what;
        EXPECT_EQ(section.line, row.line) << row.what;
        EXPECT_EQ(Word(section), row.word) << row.what;
        // A section filed under the wrong index would show here. For "BEGIN_MFD 1" this loop and
        // the check of Left above together require that no display was set.
        for (int other = 0; other < kHostDisplays; ++other)
            if (other != row.display)
                EXPECT_EQ(displays.displays[other].kind, K::Absent) << row.what << ", " << other;
    }
}

// Right comes first in the text, so results must be filed by display and not by order of
// appearance.
TEST(HostScenarioFile, ReadsBothDisplaysOfTheGenericCockpit) {
    HostScenarioDisplays displays;
    HostScenarioReadDisplays(
        "BEGIN_MFD Right\r\n  TYPE Surface\r\nEND_MFD\r\n\r\nBEGIN_MFD Left\r\n  TYPE User\r\n"
        "  MODE Vantrel\r\nEND_MFD\r\n",
        &displays);
    EXPECT_EQ(displays.displays[kLeft].kind, HostDisplayKind::User);
    EXPECT_EQ(displays.displays[kLeft].line, 5);
    EXPECT_EQ(Word(displays.displays[kLeft]), "Vantrel");
    EXPECT_EQ(displays.displays[kRight].kind, HostDisplayKind::HostMode);
    EXPECT_EQ(displays.displays[kRight].line, 1);
    EXPECT_EQ(Word(displays.displays[kRight]), "Surface");
}

TEST(HostScenarioFile, MatchesAModeNameIgnoringCaseOnly) {
    struct Row {
        const char* written;
        const char* registered;
        bool same;
    };
    // The length must match as well as the letters: "Vantre" and "Vantrell" both fail, and a
    // trailing blank is not trimmed here. The bytes e4 and c4 differ by 0x20, as ASCII cases do,
    // yet must not match, so case folding stops at ASCII letters. A null registered name matches
    // nothing.
    const Row rows[] = {
        {"Vantrel", "Vantrel", true},        {"vantrel", "Vantrel", true},
        {"VANTREL", "Vantrel", true},        {"Vantrell", "Vantrel", false},
        {"Vantre", "Vantrel", false},        {"Vantrel ", "Vantrel", false},
        {"V\xe4ntrel", "V\xc4ntrel", false}, {"", "Vantrel", false},
        {"Vantrel", nullptr, false},
    };
    for (const Row& row : rows)
        EXPECT_EQ(
            HostModeNameIs(row.written, static_cast<int>(std::strlen(row.written)), row.registered),
            row.same)
            << row.written;
}

TEST(HostScenarioFile, LoadsAWholeFileAsGiven) {
    const std::string path = testing::TempDir() + "host scenario with blanks.scn";
    // Larger than the first block the loader takes, with a line end of each kind.
    std::string content;
    // Each pass adds one CR LF and one bare LF, until the text reaches 200000 bytes.
    for (int i = 0; content.size() < 200000; ++i) content += "line " + std::to_string(i) + "\r\n\n";
    {
        // Binary mode keeps the line ends as written; text mode on Windows would turn each LF into
        // CR LF. The enclosing block closes the file, flushing it before the load.
        std::ofstream file(path, std::ios::binary);
        file << content;
    }
    char* text = HostScenarioLoad(path.c_str());
    // Stops the test on null, since building a std::string from null is undefined.
    ASSERT_NE(text, nullptr);
    // The string is read up to its first null character, so equality also shows that the loader
    // terminates the text right after the content.
    EXPECT_EQ(std::string(text), content);
    // The caller owns the loaded text and releases it with free.
    std::free(text);
    std::remove(path.c_str());
    // With the file removed, the same path must give null.
    EXPECT_EQ(HostScenarioLoad(path.c_str()), nullptr);
}

}  // namespace
