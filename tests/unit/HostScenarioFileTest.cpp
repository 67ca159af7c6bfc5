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
        // The host's source: a section's header is matched at the start of
        // the line, any case; TYPE on its first four letters, any case.
        {"keywords and the type in lower case",
         "begin_mfd left\ntype user\nmode vantrel\nend_mfd\n", kLeft, K::User, 1, "vantrel"},
        {"the type on its first four letters",
         "BEGIN_MFD Right\nTYPE Userdefined\nMODE X\nEND_MFD\n", kRight, K::User, 1, "X"},
        {"three letters are not User", "BEGIN_MFD Left\nTYPE Use\nMODE Vantrel\nEND_MFD\n", kLeft,
         K::HostMode, 1, "Use"},
        // The host's source: the name is trimmed and compared, ignoring case.
        {"the name trimmed of blanks and tabs",
         "BEGIN_MFD Left\nTYPE User\n  MODE  Vantrel \t \r\n", kLeft, K::User, 1, "Vantrel"},
        {"a name with a blank inside", "BEGIN_MFD Left\nTYPE User\nMODE Vantrel Ascent\nEND_MFD\n",
         kLeft, K::User, 1, "Vantrel Ascent"},
        {"a host mode", "BEGIN_MFD Right\n  TYPE Surface\r\nEND_MFD\n", kRight, K::HostMode, 1,
         "Surface"},
        // The host's source: MODE <mode name> on the next line after TYPE
        // User.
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
        // The host's source: a section is found by its header line anywhere
        // in the file.
        {"the header anywhere in the file",
         "BEGIN_DESC\nhello\nEND_DESC\nBEGIN_SHIPS\nA:B\nEND\nEND_SHIPS\n   BEGIN_MFD   Left  \n"
         "TYPE User\nMODE Vantrel\nEND_MFD\n",
         kLeft, K::User, 8, "Vantrel"},
        {"the first of two sections",
         "BEGIN_MFD Left\nTYPE Orbit\nEND_MFD\nBEGIN_MFD Left\nTYPE User\nMODE Vantrel\nEND_MFD\n",
         kLeft, K::HostMode, 1, "Orbit"},
        // The host's source: BEGIN_MFD Left (or Right, or 3 ... 12).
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

// The host's source: with no 2D panel or virtual cockpit section, the
// generic cockpit opens, with the Left and Right displays.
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

// The host's source: the name is compared, ignoring case, with the names
// registered by modules.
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

struct FocusRow {
    const char* what;
    const char* text;
    HostFocusKind kind;
    const char* ship;         // the focus vessel's name as read
    const char* vesselClass;  // its class as read
};

// The host's source: BEGIN_FOCUS holds "Ship <name>"; BEGIN_SHIPS holds one
// block per vessel, a line "<name>:<class>", its state lines and END; a
// section is found by its header line anywhere in the file, in any case.
TEST(HostScenarioFile, ReadsTheFocusVesselAndItsClassAsTheHostDoes) {
    using K = HostFocusKind;
    const char* const ships =
        "BEGIN_SHIPS\nGL-01:DeltaGlider\n  STATUS Landed Earth\nEND\nAtlantis:Atlantis\n"
        "  STATUS Landed Earth\n  PRPLEVEL 0:1.000000\nEND\nEND_SHIPS\n";
    const std::string atlantis = std::string("BEGIN_FOCUS\n  Ship Atlantis\nEND_FOCUS\n") + ships;
    const std::string glider = std::string("BEGIN_FOCUS\n  Ship GL-01\nEND_FOCUS\n") + ships;
    const FocusRow rows[] = {
        {"LF line ends", atlantis.c_str(), K::Found, "Atlantis", "Atlantis"},
        {"CR LF line ends",
         "BEGIN_FOCUS\r\n  Ship Atlantis\r\nEND_FOCUS\r\n\r\nBEGIN_SHIPS\r\nAtlantis:Atlantis\r\n"
         "  STATUS Landed Earth\r\nEND\r\nEND_SHIPS\r\n",
         K::Found, "Atlantis", "Atlantis"},
        {"the first block of two", glider.c_str(), K::Found, "GL-01", "DeltaGlider"},
        {"keywords in lower case",
         "begin_focus\nship Atlantis\nend_focus\nbegin_ships\nGL-01:DeltaGlider\nend\n"
         "Atlantis:Atlantis\nend\nend_ships\n",
         K::Found, "Atlantis", "Atlantis"},
        {"the ships before the focus",
         "BEGIN_SHIPS\nAtlantis:Atlantis\nEND\nEND_SHIPS\nBEGIN_FOCUS\nShip Atlantis\nEND_FOCUS\n",
         K::Found, "Atlantis", "Atlantis"},
        {"blanks and tabs around the names",
         "BEGIN_FOCUS\n\t Ship \t Atlantis \t\nEND_FOCUS\nBEGIN_SHIPS\n\n  Atlantis : Atlantis \r\n"
         "END\nEND_SHIPS\n",
         K::Found, "Atlantis", "Atlantis"},
        {"a block's first line without a class",
         "BEGIN_FOCUS\nShip Atlantis\nEND_FOCUS\nBEGIN_SHIPS\nAtlantis\nEND\nEND_SHIPS\n", K::Found,
         "Atlantis", ""},
        {"the first Ship line of the section",
         "BEGIN_FOCUS\nShip GL-01\nShip Atlantis\nEND_FOCUS\nBEGIN_SHIPS\nGL-01:DeltaGlider\n"
         "END\nAtlantis:Atlantis\nEND\nEND_SHIPS\n",
         K::Found, "GL-01", "DeltaGlider"},
        {"the first of two BEGIN_FOCUS sections",
         "BEGIN_FOCUS\nShip GL-01\nEND_FOCUS\nBEGIN_FOCUS\nShip Atlantis\nEND_FOCUS\nBEGIN_SHIPS\n"
         "GL-01:DeltaGlider\nEND\nAtlantis:Atlantis\nEND\nEND_SHIPS\n",
         K::Found, "GL-01", "DeltaGlider"},
        {"the first of two BEGIN_SHIPS sections",
         "BEGIN_FOCUS\nShip Atlantis\nEND_FOCUS\nBEGIN_SHIPS\nGL-01:DeltaGlider\nEND\nEND_SHIPS\n"
         "BEGIN_SHIPS\nAtlantis:Atlantis\nEND\nEND_SHIPS\n",
         K::NotInShips, "Atlantis", ""},
        {"a state line is no block's first line",
         "BEGIN_FOCUS\nShip Atlantis\nEND_FOCUS\nBEGIN_SHIPS\nGL-01:DeltaGlider\n"
         "  Atlantis:Atlantis\nEND\nEND_SHIPS\n",
         K::NotInShips, "Atlantis", ""},
        {"a block after END_SHIPS",
         "BEGIN_FOCUS\nShip Atlantis\nEND_FOCUS\nBEGIN_SHIPS\nEND_SHIPS\nAtlantis:Atlantis\nEND\n",
         K::NotInShips, "Atlantis", ""},
        {"the name in another case",
         "BEGIN_FOCUS\nShip atlantis\nEND_FOCUS\nBEGIN_SHIPS\nAtlantis:Atlantis\nEND\nEND_SHIPS\n",
         K::NotInShips, "atlantis", ""},
        {"no BEGIN_SHIPS", "BEGIN_FOCUS\nShip Atlantis\nEND_FOCUS\n", K::NotInShips, "Atlantis",
         ""},
        {"no Ship line", "BEGIN_FOCUS\nEND_FOCUS\nShip Atlantis\n", K::NoShip, "", ""},
        {"a Ship line without a name", "BEGIN_FOCUS\nShip   \nEND_FOCUS\n", K::NoShip, "", ""},
        {"Shipname is no Ship line", "BEGIN_FOCUS\nShipAtlantis\nEND_FOCUS\n", K::NoShip, "", ""},
        {"BEGIN_FOCUS on the file's last line", "BEGIN_SHIPS\nAtlantis:Atlantis\nEND\nBEGIN_FOCUS",
         K::NoShip, "", ""},
        {"no BEGIN_FOCUS", ships, K::NoFocusSection, "", ""},
        {"BEGIN_FOCUSED is no header", "BEGIN_FOCUSED\nShip Atlantis\n", K::NoFocusSection, "", ""},
    };
    for (const FocusRow& row : rows) {
        HostScenarioFocus focus;
        HostScenarioReadFocus(row.text, &focus);
        EXPECT_EQ(focus.kind, row.kind) << row.what;
        EXPECT_EQ(std::string(focus.ship, focus.shipLength), row.ship) << row.what;
        EXPECT_EQ(std::string(focus.vesselClass, focus.classLength), row.vesselClass) << row.what;
    }
}

// The host's source: the Space Shuttle (class Atlantis) has a display mode
// of its own, named AscentAP; a MODE name is compared with it trimmed and
// ignoring case.  Which classes have which modes is the host's: a class is
// compared as its block writes it.
TEST(HostScenarioFile, FindsTheFocusVesselsOwnModes) {
    struct Row {
        const char* vesselClass;
        const char* written;
        const char* mode;  // the vessel's mode it names, or null
    };
    const Row rows[] = {
        {"Atlantis", "AscentAP", "AscentAP"}, {"Atlantis", "ascentap", "AscentAP"},
        {"Atlantis", "ASCENTAP", "AscentAP"}, {"Atlantis", "AscentA", nullptr},
        {"Atlantis", "AscentAPs", nullptr},   {"Atlantis", "AscentAP ", nullptr},
        {"Atlantis", "Vantrel", nullptr},     {"Atlantis", "", nullptr},
        {"DeltaGlider", "AscentAP", nullptr}, {"atlantis", "AscentAP", nullptr},
        {"Atlantis2", "AscentAP", nullptr},   {"", "AscentAP", nullptr},
    };
    for (const Row& row : rows) {
        const HostVesselMode* own =
            HostVesselOwnMode(row.vesselClass, static_cast<int>(std::strlen(row.vesselClass)),
                              row.written, static_cast<int>(std::strlen(row.written)));
        const std::string what = std::string(row.vesselClass) + " " + row.written;
        if (row.mode == nullptr) {
            EXPECT_EQ(own, nullptr) << what;
        } else {
            ASSERT_NE(own, nullptr) << what;
            EXPECT_STREQ(own->mode, row.mode) << what;
            EXPECT_STREQ(own->vesselClass, row.vesselClass) << what;
        }
    }
    struct Known {
        const char* vesselClass;
        bool known;
    };
    const Known classes[] = {
        {"Atlantis", true}, {"atlantis", false}, {"DeltaGlider", false}, {"", false}};
    for (const Known& row : classes)
        EXPECT_EQ(
            HostVesselClassKnown(row.vesselClass, static_cast<int>(std::strlen(row.vesselClass))),
            row.known)
            << row.vesselClass;
}

TEST(HostScenarioFile, LoadsAWholeFileAsGiven) {
    const std::string path = testing::TempDir() + "host scenario with blanks.scn";
    // Larger than the first block the loader takes, with a line end of each kind.
    std::string content;
    for (int i = 0; content.size() < 200000; ++i) content += "line " + std::to_string(i) + "\r\n\n";
    {
        std::ofstream file(path, std::ios::binary);
        file << content;
    }
    char problem[256] = "";
    char* text = HostScenarioLoad(path.c_str(), problem, sizeof problem);
    ASSERT_NE(text, nullptr) << problem;
    EXPECT_EQ(std::string(text), content);
    std::free(text);
    std::remove(path.c_str());
    EXPECT_EQ(HostScenarioLoad(path.c_str(), problem, sizeof problem), nullptr);
    EXPECT_EQ(std::string(problem),
              "cannot read \"" + path + "\": no such file, or it cannot be opened");
}

// The host reads lines of text; a NUL would hide what follows it from the
// sections' reader, so the file is refused, naming the NUL's line.
TEST(HostScenarioFile, RefusesANul) {
    const std::string path = testing::TempDir() + "host-scenario-nul.scn";
    {
        std::ofstream file(path, std::ios::binary);
        file << std::string("BEGIN_DESC\nA\0B\nEND_DESC\nBEGIN_MFD Left\n", 39);
    }
    char problem[256] = "";
    EXPECT_EQ(HostScenarioLoad(path.c_str(), problem, sizeof problem), nullptr);
    EXPECT_EQ(
        std::string(problem),
        "cannot read \"" + path + "\": a NUL byte on line 2, which a text file does not hold");
    std::remove(path.c_str());
}

}  // namespace
