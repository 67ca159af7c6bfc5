// The display sections of a host scenario file: the simulator's own
// NAME.scn format, which a pilot launches from its Launchpad, not one of
// our scenario scripts (ScenarioScript.h).  Read as the host reads them:
//
//   - a display's section is found by its header line anywhere in the
//     file: "BEGIN_MFD Left", "BEGIN_MFD Right", "BEGIN_MFD 3" ...
//     "BEGIN_MFD 12"; the first such line counts, and the section ends at
//     the next END_MFD line (or at the file's end);
//   - the section's TYPE line names the display's type, matched on its
//     first four letters in any case ("TYPE User", "type user", "TYPE
//     Userdefined" are all User); any other type (Surface, Orbit, Map, ...)
//     is one of the host's own modes;
//   - a User display names its mode on the line right after the TYPE line,
//     "MODE <name>", the name trimmed of blanks and compared, ignoring
//     case, with the names modules registered, then with the focus
//     vessel's own modes (HostVesselModes.h); a MODE line anywhere else
//     opens nothing;
//   - the focus vessel is the one the BEGIN_FOCUS section's "Ship <name>"
//     line names, and its class the one after the colon of that vessel's
//     "<name>:<class>" line, the first line of its block in BEGIN_SHIPS.
//
// Keywords and display names are matched in any case; lines may end in
// CR LF or LF; of two sections of a kind, the first counts.  Plain C
// runtime: the stand-in reads these files too.
#pragma once

#include "standins/common/HostRuntime.h"
#include "standins/common/HostVesselModes.h"

// The left and right displays, then displays 3 to 12.
constexpr int kHostDisplays = 12;

enum class HostDisplayKind {
    Absent,    // the file has no section for the display
    NoType,    // a section without a TYPE line
    HostMode,  // a type of the host's own (Surface, Orbit, ...)
    NoMode,    // TYPE User, but the next line is no MODE line with a name
    User,      // TYPE User and a mode's name
};

struct HostDisplaySection {
    HostDisplayKind kind;
    int line;  // the header's line number, from 1; 0 when absent
    // The type's word and the mode's name as written (trimmed), pointing
    // into the text that was read; length 0 where there is none.
    const char* type;
    int typeLength;
    const char* mode;
    int modeLength;
};

struct HostScenarioDisplays {
    HostDisplaySection displays[kHostDisplays];
};

// The vessel that has the focus, as far as the file names it.
enum class HostFocusKind {
    NoFocusSection,  // no BEGIN_FOCUS line
    NoShip,          // BEGIN_FOCUS without a "Ship <name>" line
    NotInShips,      // no vessel block of BEGIN_SHIPS has that name
    Found,           // the block "<name>:<class>"
};

struct HostScenarioFocus {
    HostFocusKind kind;
    // The vessel's name as the Ship line writes it and its class as its
    // block's first line does (trimmed), pointing into the text that was
    // read; length 0 where there is none.
    const char* ship;
    int shipLength;
    const char* vesselClass;
    int classLength;
};

// Reads the focus vessel and its class from the text of a host scenario
// file; they point into text, which must outlive them.  The Ship line's
// name is compared with the blocks' names exactly, case and all; the
// host's source, as read here, does not say what it does with names that
// differ in case alone.
void HostScenarioReadFocus(const char* text, HostScenarioFocus* focus);

// The focus vessel's own mode that a MODE line's name (as written, length
// bytes) names, ignoring the case of ASCII letters; null when the class
// (as written, classLength bytes, compared exactly) has none of that name.
const HostVesselMode* HostVesselOwnMode(const char* vesselClass, int classLength,
                                        const char* written, int length);

// Whether the harness knows the own modes of the class (as written,
// compared exactly): a class of kHostVesselModes.
bool HostVesselClassKnown(const char* vesselClass, int classLength);

// The display's name in its header line: "Left", "Right", "3" ... "12".
const char* HostDisplayName(int display);

// Reads every display's section from the text of a host scenario file.
// The sections point into text, which must outlive them.
void HostScenarioReadDisplays(const char* text, HostScenarioDisplays* displays);

// Whether a mode name as written (length bytes) is the registered name,
// ignoring the case of ASCII letters.
bool HostModeNameIs(const char* written, int length, const char* registered);

// The whole file at path, read by the one reader of scenario files
// (WholeFile.h), as a text the caller frees; null, with what is wrong in
// problem naming the file, when it cannot be read or holds a NUL: the
// host reads it as lines of text, and the sections after a NUL would be
// lost to this reader.
char* HostScenarioLoad(const char* path, char* problem, size_t problemSize);
