// Hostile and broken files played on one build, a row each: what a front
// end must say of each, with what exit code, and how its transcript and
// checks end.  Every build gets the same table, so that each says the
// same thing of every file; a crash, a hang or a false "ok" fails the row
// whatever the exit code (64-bit Wine reports a stack overflow as exit 0).
//
//   vantrel_hostile_files --work DIR --runner PATH          (a native runner)
//   vantrel_hostile_files --work DIR --launcher standin.sh [--x64] --tree DIR --prefix DIR
//
// The files are made in DIR, the large ones too: nothing large is kept in
// the repository.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

// The build the rows are played on: a native runner (the recording host's
// or the browser host's), or a stand-in through the one launcher.
struct Build {
    std::string work;
    std::string runner;
    std::string launcher;
    bool x64 = false;
    std::string tree;
    std::string prefix;
    bool Standin() const { return !launcher.empty(); }
};
Build build;

// A run that takes longer than this hangs.
constexpr int kRunSeconds = 90;

struct Outcome {
    int exitCode = -1;  // -1: killed by a signal or hung
    std::string how;    // how it ended, for the failure's message
    std::string transcript;
    std::string said;  // the native runner's stderr, the stand-in's checks
};

std::string Slurp(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Runs args with stdout and stderr into files, in a process group of its
// own that a hang takes down whole.
Outcome RunProgram(const std::vector<std::string>& args, const std::string& out,
                   const std::string& err) {
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    Outcome run;
    const pid_t child = fork();
    if (child == 0) {
        setpgid(0, 0);
        const int stdoutFile = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int stderrFile = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int nothing = open("/dev/null", O_RDONLY);
        // 127 is what a shell answers for a program it cannot start.
        if (stdoutFile < 0 || stderrFile < 0 || nothing < 0) _exit(127);
        dup2(nothing, 0), dup2(stdoutFile, 1), dup2(stderrFile, 2);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(kRunSeconds);
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > until) {
            kill(-child, SIGKILL);
            waitpid(child, &status, 0);
            run.how = "hung: killed after " + std::to_string(kRunSeconds) + " s";
            return run;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (WIFSIGNALED(status)) {
        run.how = std::string("crashed: ") + strsignal(WTERMSIG(status));
        return run;
    }
    run.exitCode = WEXITSTATUS(status);
    run.how = "exit " + std::to_string(run.exitCode);
    return run;
}

// Plays path on the build: as the scenario, or as --host-scenario.
Outcome Play(const std::string& name, const std::string& path, bool hostScenario) {
    const std::string base = build.work + "/" + name;
    std::vector<std::string> args;
    if (hostScenario)
        args = {"--host-scenario", path};
    else
        args = {path};
    if (!build.Standin()) {
        args.insert(args.begin(), build.runner);
        Outcome run = RunProgram(args, base + ".transcript.txt", base + ".stderr.txt");
        run.transcript = Slurp(base + ".transcript.txt");
        run.said = Slurp(base + ".stderr.txt");
        return run;
    }
    std::vector<std::string> command = {"/bin/bash", build.launcher};
    if (build.x64) command.push_back("--x64");
    for (const std::string& arg :
         {std::string("--tree"), build.tree, std::string("--prefix"), build.prefix,
          std::string("--"), std::string("--out"), base + ".transcript.txt",
          std::string("--checks"), base + ".checks.txt"})
        command.push_back(arg);
    command.insert(command.end(), args.begin(), args.end());
    std::remove((base + ".transcript.txt").c_str());
    std::remove((base + ".checks.txt").c_str());
    Outcome run = RunProgram(command, base + ".stdout.txt", base + ".stderr.txt");
    run.transcript = Slurp(base + ".transcript.txt");
    run.said = Slurp(base + ".checks.txt");
    return run;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string LastLine(const std::string& text) {
    const std::vector<std::string> lines = Lines(text);
    return lines.empty() ? "(nothing)" : lines.back();
}

bool Holds(const std::string& text, const std::string& line) {
    for (const std::string& each : Lines(text))
        if (each == line) return true;
    return false;
}

// ---- the files ---------------------------------------------------------

std::string Written(const std::string& name, const std::string& bytes) {
    const std::string path = build.work + "/" + name;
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

constexpr size_t kMost = 1u << 20;  // the most a scenario file may hold

const char kPlayedOk[] = "check the scenario played to its end: ok";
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
    {"over_the_limit", [] { return Written("over-the-limit.scn", Padded(kMost + 1)); }, false, 2,
     Ends::Refused,
     "cannot read \"{file}\": it holds more than 1048576 bytes, the most a scenario file may",
     nullptr},
    {"at_the_limit", [] { return Written("at-the-limit.scn", Padded(kMost)); }, false, 0,
     Ends::Played, kUnloaded, nullptr},
    {"dev_zero", [] { return std::string("/dev/zero"); }, false, 2, Ends::Refused,
     "cannot read \"{file}\": it is a device, not a file", nullptr},
    {"a_directory",
     [] {
         const std::string path = build.work + "/a-directory.scn";
         mkdir(path.c_str(), 0755);
         return path;
     },
     false, 2, Ends::Refused, "cannot read \"{file}\": it is a directory, not a file", nullptr},
    // Nested without a limit, this overflowed every build's stack.
    {"nested_2000_deep", [] { return Written("nested-2000.scn", Nested(2000)); }, false, 2,
     Ends::Stopped, "! line 67: repeat blocks nest 64 deep at most", nullptr},
    {"nested_64_deep", [] { return Written("nested-64.scn", Nested(64)); }, false, 0, Ends::Played,
     kUnloaded, nullptr},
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
         const std::string path = build.work + "/a-host-directory.scn";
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
    const Outcome run = Play(row.name, path, row.hostScenario);
    const std::string said = WithPath(row.said, path);
    ASSERT_EQ(run.exitCode, row.exitCode)
        << run.how << "\ntranscript ends: " << LastLine(run.transcript) << "\nsaid:\n"
        << run.said;
    switch (row.ends) {
    case Ends::Refused:
        EXPECT_EQ(run.transcript, "");
        // The native runners write the message alone; the stand-in notes it
        // in its checks, which end there.
        EXPECT_EQ(run.said, build.Standin() ? "note " + said + "\n" : said + "\n");
        break;
    case Ends::Stopped:
        EXPECT_EQ(LastLine(run.transcript), said);
        if (build.Standin()) EXPECT_EQ(LastLine(run.said).rfind(kPlayedShort, 0), 0u) << run.said;
        break;
    case Ends::Played:
        EXPECT_EQ(LastLine(run.transcript), said);
        if (build.Standin()) EXPECT_EQ(LastLine(run.said), kPlayedOk) << run.said;
        break;
    }
    if (row.ends != Ends::Played && build.Standin()) EXPECT_FALSE(Holds(run.said, kPlayedOk));
    if (row.note != nullptr)
        EXPECT_TRUE(Holds(run.said, "note " + WithPath(row.note, path))) << run.said;
}

INSTANTIATE_TEST_SUITE_P(Table, HostileFiles, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<HostileRow>& info) {
                             return std::string(info.param.name);
                         });

bool ReadBuild(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        const bool hasValue = i + 1 < argc;
        if (option == "--x64")
            build.x64 = true;
        else if (option == "--work" && hasValue)
            build.work = argv[++i];
        else if (option == "--runner" && hasValue)
            build.runner = argv[++i];
        else if (option == "--launcher" && hasValue)
            build.launcher = argv[++i];
        else if (option == "--tree" && hasValue)
            build.tree = argv[++i];
        else if (option == "--prefix" && hasValue)
            build.prefix = argv[++i];
        else
            return false;
    }
    if (build.work.empty() || build.runner.empty() == build.launcher.empty()) return false;
    return build.launcher.empty() || (!build.tree.empty() && !build.prefix.empty());
}

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (!ReadBuild(argc, argv)) {
        std::cerr << "usage: vantrel_hostile_files --work DIR --runner PATH\n"
                     "       vantrel_hostile_files --work DIR --launcher standin.sh [--x64] "
                     "--tree DIR --prefix DIR\n";
        return 2;
    }
    std::filesystem::create_directories(build.work);
    return RUN_ALL_TESTS();
}
