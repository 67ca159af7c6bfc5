// Hostile and broken files played on one build, a row each: what a front
// end must say of each, with what exit code, and how its transcript and
// checks end.  Every build gets the same table, so that each says the
// same thing of every file; a crash, a hang or a false "ok" fails the row
// whatever the exit code (64-bit Wine reports a stack overflow as exit 0).
//
//   vantrel_hostile_files --work DIR BUILD [--launcher standin.sh]
//
// BUILD is one of the driver's (Builds.h): --native RUNNER or --preview
// RUNNER (a native runner), or --x86 TREE PREFIX or --x64 TREE PREFIX (a
// stand-in, through the one launcher), played as the driver plays it.
// The files are made in DIR, the large ones too: nothing large is kept in
// the repository.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "standins/common/WholeFile.h"
#include "standins/scenario/ScenarioScript.h"
#include "tests/e2e/Builds.h"
#include "tests/e2e/RunEnds.h"
#include "tests/e2e/Transcripts.h"

namespace {

// The one build the rows are played on, and the folder of their files.
e2e::Builds builds;
std::string work;

const e2e::Build& TheBuild() { return builds.builds[0]; }

// A run that takes longer than this hangs.
constexpr int kRunSeconds = 90;

// Plays path on the build: as the scenario, or as --host-scenario; its
// files are DIR/NAME.transcript.txt and the rest beside it.
e2e::Played Play(const std::string& name, const std::string& path, bool hostScenario) {
    e2e::PlayOn play;
    if (hostScenario)
        play.args = {"--host-scenario", path};
    else
        play.args = {path};
    play.folder = work;
    play.stem = name;
    play.seconds = kRunSeconds;
    return e2e::Play(builds, TheBuild(), play);
}

std::string LastLine(const std::string& text) {
    const std::vector<std::string> lines = transcripts::Lines(text);
    return lines.empty() ? "(nothing)" : lines.back();
}

bool Holds(const std::string& text, const std::string& line) {
    for (const std::string& each : transcripts::Lines(text))
        if (each == line) return true;
    return false;
}

// ---- the files ---------------------------------------------------------

std::string Written(const std::string& name, const std::string& bytes) {
    const std::string path = work + "/" + name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

template <size_t N>
std::string Bytes(const char (&literal)[N]) {
    return std::string(literal, N - 1);
}

// UTF-16, little-endian with its mark, as Windows' editors write it.
std::string Utf16(const std::string& ascii) {
    std::string text = "\xff\xfe";
    for (char c : ascii) text += std::string(1, c) + std::string(1, '\0');
    return text;
}

// Comment lines of 64 bytes up to size bytes, then the script's end.
std::string Padded(size_t size) {
    std::string text = "load\n";
    const std::string end = "unload\n";
    const std::string comment = "# " + std::string(61, '-') + "\n";
    while (text.size() + comment.size() + end.size() <= size) text += comment;
    const size_t left = size - text.size() - end.size();
    if (left > 0) text += std::string(left - 1, '#') + "\n";
    return text + end;
}

std::string Nested(int depth) {
    std::string script = "load\nopen a 64 64\n";
    for (int i = 0; i < depth; ++i) script += "repeat 1\n";
    script += "redraw a\n";
    for (int i = 0; i < depth; ++i) script += "end\n";
    return script + "close a\nunload\n";
}

const char kPlayedShort[] = "check the scenario played to its end: FAILED";
const char kUnloaded[] = "oapiUnregisterMFDMode(1)";

enum class Ends {
    Refused,  // before anything plays: the message alone, no transcript
    Stopped,  // the play stops: the message is the transcript's last line
    Played,   // to its end, exit 0: the transcript's last line
};

struct HostileRow {
    const char* name;
    std::string (*make)();  // the file, made; its path
    bool hostScenario;      // given as --host-scenario, with no script
    int exitCode;
    Ends ends;
    const char* said;  // {file} stands for the path
    const char* note;  // a note beside the transcript, or null
};
void PrintTo(const HostileRow& row, std::ostream* os) { *os << row.name; }

std::string WithPath(const char* text, const std::string& path) {
    std::string said = text;
    const size_t at = said.find("{file}");
    if (at != std::string::npos) said.replace(at, 6, path);
    return said;
}

const HostileRow kRows[] = {
    {"utf8_byte_order_mark", [] { return Written("bom.scn", "\xef\xbb\xbfload\nunload\n"); }, false,
     2, Ends::Refused,
     "{file}:1: a UTF-8 byte-order mark (EF BB BF) starts the file: a scenario is ASCII text, "
     "saved without one",
     nullptr},
    {"cr_only_line_ends",
     [] { return Written("cr-only.scn", "load\ropen a 64 64\rredraw a\rclose a\runload\r"); },
     false, 2, Ends::Refused,
     "{file}:1: a carriage return at column 5 that ends no line: a scenario's lines end in LF "
     "or CR LF",
     nullptr},
    {"utf16", [] { return Written("utf-16.scn", Utf16("load\r\nunload\r\n")); }, false, 2,
     Ends::Refused,
     "{file}:1: UTF-16 text (its byte-order mark FF FE): a scenario is ASCII text, a byte a "
     "character",
     nullptr},
    // Cut at its NUL, this script once played three lines, left its display
    // open and passed.
    {"nul_mid_script",
     [] {
         return Written("mid-script-nul.scn",
                        Bytes("load\nopen a 64 64\nredraw a\0\nclose a\nunload\n"));
     },
     false, 2, Ends::Refused, "{file}:3: a NUL byte at column 9: a scenario is ASCII text",
     nullptr},
    {"a_byte_above_0x7f",
     [] { return Written("degree-sign.scn", "load\n# 28.5\xc2\xb0 N\nunload\n"); }, false, 2,
     Ends::Refused,
     "{file}:2: byte 0xc2 at column 7: a scenario is ASCII text (a quoted TEXT takes other "
     "bytes as \\xhh)",
     nullptr},
    {"over_the_limit",
     [] { return Written("over-the-limit.scn", Padded(kScenarioFileMostBytes + 1)); }, false, 2,
     Ends::Refused,
     "cannot read \"{file}\": it holds more than 1048576 bytes, the most a scenario file may",
     nullptr},
    {"at_the_limit", [] { return Written("at-the-limit.scn", Padded(kScenarioFileMostBytes)); },
     false, 0, Ends::Played, kUnloaded, nullptr},
    {"dev_zero", [] { return std::string("/dev/zero"); }, false, 2, Ends::Refused,
     "cannot read \"{file}\": it is a device, not a file", nullptr},
    {"a_directory",
     [] {
         const std::string path = work + "/a-directory.scn";
         mkdir(path.c_str(), 0755);
         return path;
     },
     false, 2, Ends::Refused, "cannot read \"{file}\": it is a directory, not a file", nullptr},
    // Nested without a limit, this overflowed every build's stack.
    {"nested_2000_deep", [] { return Written("nested-2000.scn", Nested(2000)); }, false, 2,
     Ends::Stopped, "! line 67: repeat blocks nest 64 deep at most", nullptr},
    {"nested_64_deep", [] { return Written("nested-64.scn", Nested(kRepeatDepthMost)); }, false, 0,
     Ends::Played, kUnloaded, nullptr},
    // Host scenario files are the simulator's own format, read as the host
    // reads them.
    {"host_scenario_utf16",
     [] {
         return Written("host-utf-16.scn",
                        Utf16("BEGIN_MFD Left\r\nTYPE User\r\nMODE Vantrel\r\nEND_MFD\r\n"));
     },
     true, 2, Ends::Stopped,
     "! line 0: hostscenario: cannot read \"{file}\": a NUL byte on line 1, which a text file "
     "does not hold",
     nullptr},
    {"host_scenario_directory",
     [] {
         const std::string path = work + "/a-host-directory.scn";
         mkdir(path.c_str(), 0755);
         return path;
     },
     true, 2, Ends::Stopped,
     "! line 0: hostscenario: cannot read \"{file}\": it is a directory, not a file", nullptr},
    // The host finds a section by its line's start: CR-only line ends make
    // one line of the file, and nothing opens.
    {"host_scenario_cr_only",
     [] {
         return Written("host-cr-only.scn", "BEGIN_MFD Left\rTYPE User\rMODE Vantrel\rEND_MFD\r");
     },
     true, 0, Ends::Played, kUnloaded, "the host scenario file \"{file}\" opened no display"},
};

class HostileFiles : public ::testing::TestWithParam<HostileRow> {};

TEST_P(HostileFiles, SayWhatIsWrongAndEndAsTheyMust) {
    const HostileRow& row = GetParam();
    const std::string path = row.make();
    const e2e::Played run = Play(row.name, path, row.hostScenario);
    const std::string said = WithPath(row.said, path);
    // A run that did not exit (a crash, a hang) has no exit code: -1.
    ASSERT_EQ(run.ended.exitCode, row.exitCode)
        << run.ended.text << "\ntranscript ends: " << LastLine(run.transcript) << "\nsaid:\n"
        << run.checks;
    switch (row.ends) {
    case Ends::Refused:
        EXPECT_EQ(run.transcript, "");
        // The native runners write the message alone; the stand-in notes it
        // in its checks, which end there.
        EXPECT_EQ(run.checks, TheBuild().Standin() ? "note " + said + "\n" : said + "\n");
        break;
    case Ends::Stopped:
        EXPECT_EQ(LastLine(run.transcript), said);
        if (TheBuild().Standin())
            EXPECT_EQ(LastLine(run.checks).rfind(kPlayedShort, 0), 0u) << run.checks;
        break;
    case Ends::Played:
        EXPECT_EQ(LastLine(run.transcript), said);
        if (TheBuild().Standin())
            EXPECT_EQ(LastLine(run.checks), e2e::kPlayedToItsEnd) << run.checks;
        break;
    }
    if (row.ends != Ends::Played && TheBuild().Standin())
        EXPECT_FALSE(Holds(run.checks, e2e::kPlayedToItsEnd));
    if (row.note != nullptr)
        EXPECT_TRUE(Holds(run.checks, "note " + WithPath(row.note, path))) << run.checks;
}

INSTANTIATE_TEST_SUITE_P(Table, HostileFiles, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<HostileRow>& info) {
                             return std::string(info.param.name);
                         });

// One build, and the launcher exactly when it is a stand-in.
bool ReadBuild(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--work" && i + 1 < argc)
            work = e2e::Absolute(argv[++i]);
        else if (!e2e::ReadBuildOption(argc, argv, &i, builds))
            return false;
    }
    if (work.empty() || builds.builds.size() != 1 || TheBuild().kind == e2e::Build::Kind::Page)
        return false;
    return TheBuild().Standin() != builds.launcher.empty();
}

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (!ReadBuild(argc, argv)) {
        std::cerr << "usage: vantrel_hostile_files --work DIR --native RUNNER|--preview RUNNER\n"
                     "       vantrel_hostile_files --work DIR --x86|--x64 TREE PREFIX "
                     "--launcher standin.sh\n";
        return 2;
    }
    std::filesystem::create_directories(work);
    return RUN_ALL_TESTS();
}
