// The end-to-end driver's own cases: each plants one fault (in a run's
// outcome, a transcript, a stand-in's checks, a scenario folder, or a fake
// build the driver plays on) and requires the driver to name it; the same
// inputs without the fault pass.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/e2e/Case.h"
#include "tests/e2e/FoundCases.h"
#include "tests/e2e/GuideCases.h"
#include "tests/e2e/PlayCase.h"
#include "tests/e2e/Programs.h"
#include "tests/e2e/RunEnds.h"
#include "tests/e2e/StandinChecks.h"
#include "tests/e2e/StandinParts.h"
#include "tests/e2e/Transcripts.h"

namespace {

using namespace e2e;
namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// A folder of this run's own.
const std::string& Folder() {
    // Made on the first call and kept for the whole process. The process id keeps two runs at once
    // out of each other's files, and remove_all clears what an earlier process of the same id may
    // have left.
    static const std::string folder = [] {
        const std::string path =
            testing::TempDir() + "vantrel-e2e-driver-" + std::to_string(getpid());
        fs::remove_all(path);
        fs::create_directories(path);
        return path;
    }();
    return folder;
}

// The folder goes when the cases are done.
class Cleanup : public testing::Environment {
    void TearDown() override { fs::remove_all(Folder()); }
};
// googletest takes ownership of the environment and deletes it, so it is made with new and not
// freed here. Registering it from a global's initializer puts it in place before main starts the
// tests.
testing::Environment* const kCleanup = testing::AddGlobalTestEnvironment(new Cleanup);

std::string Write(const std::string& name, const std::string& text, bool program = false) {
    const std::string path = Folder() + "/" + name;
    fs::create_directories(fs::path(path).parent_path());
    // The temporary stream closes at the end of this statement, so the text is written out and the
    // file no longer open for writing when a program is run; Linux refuses to execute a file that
    // is open for writing. Binary mode keeps the bytes as given.
    std::ofstream(path, std::ios::binary) << text;
    if (program) chmod(path.c_str(), 0755);
    return path;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

// Whether some problem holds every one of the words.
testing::AssertionResult Names(const std::vector<std::string>& problems,
                               const std::vector<std::string>& words) {
    for (const std::string& problem : problems) {
        bool all = true;
        for (const std::string& word : words) all = all && problem.find(word) != std::string::npos;
        if (all) return testing::AssertionSuccess();
    }
    std::string said;
    for (const std::string& word : words) said += " [" + word + "]";
    return testing::AssertionFailure() << "no problem says" << said << ", among:\n"
                                       << Joined(problems);
}

// ---- how a run ends --------------------------------------------------

Build Made(Build::Kind kind, const char* name, const char* label) {
    Build build;
    build.kind = kind;
    build.name = name;
    build.label = label;
    return build;
}
const Build kNative = Made(Build::Kind::Native, "native", "native (recording host)");
const Build kX64 = Made(Build::Kind::Standin, "x64", "x64 (the x64 VantrelMFD.dll, 64-bit Wine)");

const char kTranscript[] =
    "> load\nInitLib()\n> open a 256 256\n< MsgProc(1,256x256,focusvessel)=a\n> close a\n> "
    "unload\n";
// The order matters: RunProblems wants the last line to be the played-to-its-end check, and the
// fake launcher's "overflow" keeps the first two lines, so the cut file ends at "the module loads:
// ok".
const char kStandinChecks[] =
    "note the display font's cell is 7x14\ncheck the module loads: ok\n"
    "check no GDI faults (0 seen, 0 of them the scenario's own): ok\n"
    "check the scenario played to its end: ok\n";

// Makes the record of a run without running anything. Played keeps a pointer to the build, so the
// build passed in has to outlive the record; the cases here pass globals.
Played Ran(const Build& build, programs::Ended::How how, int code, const std::string& transcript,
           const std::string& checks) {
    Played played;
    played.build = &build;
    played.ended.how = how;
    played.ended.exitCode = code;
    // The text has to agree with how, since the problems quote it: "native (recording host)
    // crashed: Segmentation fault" is the label and this text put together.
    played.ended.text = how == programs::Ended::How::Crashed ? "crashed: Segmentation fault"
                        : how == programs::Ended::How::Hung  ? "hung: killed after 90 s"
                                                             : "exit " + std::to_string(code);
    played.transcriptFile = "/work/play." + build.name + ".transcript.txt";
    // Set even when the text is empty, which stands for a file that is there with nothing in it; a
    // case about an absent file clears the flag itself.
    played.hasTranscript = true;
    played.transcript = transcript;
    played.hasChecks = true;
    played.checks = checks;
    return played;
}

Played Exited(const Build& build, int code, const std::string& transcript,
              const std::string& checks) {
    return Ran(build, programs::Ended::How::Exited, code, transcript, checks);
}

TEST(RunEnds, AWholePlayPassesOnEveryKindOfBuild) {
    EXPECT_EQ(RunProblems(Exited(kNative, 0, kTranscript, "")), Lines{});
    EXPECT_EQ(RunProblems(Exited(kX64, 0, kTranscript, kStandinChecks)), Lines{});
}

TEST(RunEnds, ACrashFailsAndSaysWhereTheTranscriptEnds) {
    EXPECT_TRUE(Names(
        RunProblems(Ran(kNative, programs::Ended::How::Crashed, -1, "> load\nInitLib()\n", "")),
        {"native (recording host) crashed: Segmentation fault",
         "its transcript ending \"InitLib()\""}));
}

TEST(RunEnds, AHangFails) {
    EXPECT_TRUE(Names(RunProblems(Ran(kNative, programs::Ended::How::Hung, -1, kTranscript, "")),
                      {"native (recording host) hung: killed after 90 s"}));
}

TEST(RunEnds, ARunThatPrintedNothingFailsThoughItExited0) {
    EXPECT_TRUE(
        Names(RunProblems(Exited(kNative, 0, "", "")),
              {"native (recording host) printed nothing", "/work/play.native.transcript.txt"}));
    Played none = Exited(kNative, 0, "", "");
    none.hasTranscript = false;
    EXPECT_TRUE(Names(RunProblems(none), {"printed nothing"}));
}

TEST(RunEnds, APlayThatStoppedFailsThoughItExited0AndShowsTheMessage) {
    const std::string stopped = "> load\nInitLib()\n! line 3: open: no display size given\n";
    EXPECT_TRUE(
        Names(RunProblems(Exited(kNative, 0, stopped, "")),
              {"native (recording host) wrote", "\"! line 3: open: no display size given\""}));
}

TEST(RunEnds, AFailedExpectationFailsTheRunWithItsMessage) {
    // As the player writes it, into the transcript and among the checks.
    const std::string what =
        "line 4: expected TextOutA(5,16,\"Mode: Head Up\",13) since the start, not written; the "
        "nearest: TextOutA(5,16,\"Mode: North Up\",14)";
    const std::vector<std::string> problems = RunProblems(Exited(
        kNative, 1, std::string(kTranscript) + "! " + what + "\n", "check " + what + ": FAILED\n"));
    // The exit code and the "!" line are asked for separately, because they may come as two
    // problems and Names looks for its words within one.
    EXPECT_TRUE(Names(problems, {"native (recording host) exit 1"}));
    EXPECT_TRUE(Names(problems, {"native (recording host) wrote: \"! " + what + "\""}));
}

// 64-bit Wine reports a stack overflow as exit 0: the play's own last check
// is missing, and that alone tells.
TEST(RunEnds, AStandinThatExited0BeforeItsLastCheckFails) {
    const std::string cut = "note the display font's cell is 7x14\ncheck the module loads: ok\n";
    EXPECT_TRUE(Names(
        RunProblems(Exited(kX64, 0, "> load\nInitLib()\n", cut)),
        {"x64 (the x64 VantrelMFD.dll, 64-bit Wine) did not play to its end",
         "\"check the module loads: ok\"", "not \"check the scenario played to its end: ok\""}));
}

TEST(RunEnds, AFailedCheckFailsTheRunWhateverItsExitCode) {
    // The exit code is 0 and the closing check is there, so the FAILED line in the middle is the
    // one thing left that can fail this run.
    const std::string failed = std::string("check the module loads: ok\n") +
                               "check MsgProc answers 0 to message 4: FAILED at "
                               "standins/standin/StandinHost.h:130\n" +
                               "check the scenario played to its end: ok\n";
    EXPECT_TRUE(Names(RunProblems(Exited(kX64, 0, kTranscript, failed)),
                      {"failed a check", "MsgProc answers 0 to message 4: FAILED"}));
    // The native runner writes its failed checks on stderr.
    EXPECT_TRUE(Names(
        RunProblems(Exited(kNative, 0, kTranscript, "check measure 3: 2 live pens: FAILED\n")),
        {"native (recording host) failed a check", "2 live pens: FAILED"}));
}

TEST(RunEnds, AStandinThatWroteNoChecksFails) {
    Played played = Exited(kX64, 0, kTranscript, "");
    played.hasChecks = false;
    EXPECT_TRUE(
        Names(RunProblems(played), {"x64 (the x64 VantrelMFD.dll, 64-bit Wine) wrote no checks"}));
}

// ---- the rules of a scenario's case -------------------------------------

TEST(BoxPick, PicksTheScenariosThatOpenTheBoxAndChooseNoGeneration) {
    // The picked rows cover the ways a line may be written: a key or a button, indented, after a
    // flight's "at 3", without a display's letter, or ending in a carriage return. The others hold
    // a "box" line, press other keys and buttons, or have the key in a # comment only.
    const struct {
        const char* text;
        bool picked;
    } rows[] = {
        {"load\nopen a 256 256\nkey a 0x14\n", true},
        {"load\nopen a 256 256\n  button a 0 1\n", true},
        {"flight\nat 3 key 0x14\n", true},
        {"load\nkey 0x14\n", true},
        {"load\nkey a 0x14\r\n", true},
        {"load\nbox released\nkey a 0x14\n", false},
        {"flight\nat 0 box released\nat 3 key 0x14\n", false},
        {"load\nkey a 0x15\nbutton a 1 1\n", false},
        {"load\n# key a 0x14\n", false},
    };
    for (const auto& row : rows) EXPECT_EQ(OpensTheBoxUnchosen(row.text), row.picked) << row.text;
}

TEST(BoxPick, ACaseThePickPassedOverFailsWhenItsTranscriptOpenedTheBox) {
    // The text rule passes over a scenario like this one: "button a 1 1" is among the rows not
    // picked above. The transcript shows an input box opened all the same, and that is what has to
    // be reported.
    const Lines opened = {"> button a 1 1", "oapiOpenInputBox(\"Set Target Bearing\",cb,0,20,a)"};
    EXPECT_NE(MissedByThePick(opened).find("the driver's pick by the scenario's text"),
              std::string::npos);
    Lines chose = opened;
    chose.insert(chose.begin(), "> box current");
    EXPECT_EQ(MissedByThePick(chose), "");
    EXPECT_EQ(MissedByThePick({"> load", "> unload"}), "");
}

TEST(GenericCockpit, APlayInItFailsWithoutTheHostsFrame) {
    EXPECT_EQ(Unframed({"> redraw a", "+ the generic cockpit frames a: Rectangle(0,0,256,256)"}),
              "");
    EXPECT_NE(Unframed({"> redraw a", "GetCurrentObject(1)"}).find("framed no display"),
              std::string::npos);
}

TEST(Figures, ShowTheMeasuresAndEachBuildsMemory) {
    EXPECT_EQ(Figures("", {"> repeat 3", "= measure 1: 12 lines folded", "> end"}, true),
              Lines{"= measure 1: 12 lines folded"});
    EXPECT_EQ(
        Figures("x86",
                {"check measure 1: private memory 3652 KiB (+0 KiB since the warm-up): ok",
                 "check the scenario played to its end: ok"},
                false),
        Lines{"x86: check measure 1: private memory 3652 KiB (+0 KiB since the warm-up): ok"});
}

TEST(Compare, NamesTheBuildTheLineAndBothTexts) {
    std::vector<Played> played = {Exited(kNative, 0, kTranscript, ""),
                                  Exited(kX64, 0, kTranscript, kStandinChecks)};
    Verdict same;
    Compare(played, same);
    EXPECT_EQ(same.problems, Lines{});
    EXPECT_TRUE(
        Names(same.said, {"6 transcript lines the same on [native (recording host)] [x64"}));
    played[1].transcript =
        "> load\nInitLib()\n> open a 256 256\n< MsgProc(1,256x256,focusvessel)=b\n";
    Verdict differs;
    Compare(played, differs);
    EXPECT_TRUE(Names(differs.problems,
                      {"x64 (the x64 VantrelMFD.dll, 64-bit Wine) differs from native (recording "
                       "host) first at line 4:",
                       "native (recording host): \"< MsgProc(1,256x256,focusvessel)=a\"",
                       "x64 (the x64 VantrelMFD.dll, 64-bit Wine): \"< "
                       "MsgProc(1,256x256,focusvessel)=b\""}));
    EXPECT_EQ(differs.said, Lines{});
}

// A play that names no seconds of its own hangs after the case's
// --run-seconds, whatever its kind.
TEST(PlayEverywhere, APlayOfNoSecondsOfItsOwnHangsAfterTheContexts) {
    Context context;
    context.work = Folder() + "/run-seconds";
    // The runner sleeps 10 s and play.seconds stays 0, so PlayEverywhere puts in this 1 s and the
    // run is killed after it. With the default of 90 s the runner would end by itself and the text
    // would not match.
    context.runSeconds = 1;
    fs::create_directories(context.work);
    Build slow = kNative;
    slow.program = Write("run-seconds/slow.sh", "#!/bin/sh\nsleep 10\n", true);
    PlayOn play;
    play.args = {"any.scn"};
    play.folder = context.work;
    play.stem = "slow";
    Verdict verdict;
    const std::vector<Played> played = PlayEverywhere(context, verdict, {&slow}, play);
    EXPECT_EQ(played[0].ended.text, "hung: killed after 1 s");
}

// ---- the stand-in's own checks -------------------------------------------

// The stand-in's checks as it writes them, among its notes and the checks
// of other things, with the wanted ones in another order.
Lines Written(const std::string& edition) {
    Lines checks = StandinChecksWanted(edition);
    std::reverse(checks.begin(), checks.end());
    checks.insert(checks.begin(), "note the display font's cell is 7x14");
    checks.push_back("check the scenario played to its end: ok");
    return checks;
}

TEST(StandinChecks, EveryEditionsChecksAsWrittenPass) {
    EXPECT_EQ(StandinChecksProblems("x86", Written("x86")), Lines{});
    EXPECT_EQ(StandinChecksProblems("x64", Written("x64")), Lines{});
}

TEST(StandinChecks, ACheckThatIsMissingOrDidNotPassIsNamed) {
    Lines checks = Written("x64");
    // The text has to match an entry of StandinChecksWanted to the letter: with no match find
    // gives end(), and erasing that is undefined behaviour.
    checks.erase(std::find(checks.begin(), checks.end(),
                           "check a heap above 4 GiB for the module's allocations: ok"));
    EXPECT_EQ(StandinChecksProblems("x64", checks),
              Lines{"x64: missing: check a heap above 4 GiB for the module's allocations: ok"});
    checks = Written("x86");
    // replace with no match changes nothing, so a text that has drifted from the wanted one shows
    // up as a failing expectation below. A FAILED line is told as the "ok" line missing.
    std::replace(checks.begin(), checks.end(),
                 std::string("check MsgProc answers 0 to message 4: ok"),
                 std::string("check MsgProc answers 0 to message 4: FAILED at StandinHost.h:130"));
    EXPECT_EQ(StandinChecksProblems("x86", checks),
              Lines{"x86: missing: check MsgProc answers 0 to message 4: ok"});
    // The other edition's base layout is no pass.
    EXPECT_TRUE(Names(StandinChecksProblems("x64", Written("x86")),
                      {"x64: missing: note the host wrote offsets 32, 16 and 20"}));
}

// ---- the stand-in's import walk against llvm-readobj ---------------------

const char kReadobj[] =
    "File: VantrelMFD.dll\nFormat: COFF-i386\nImport {\n  Name: MSVCRT.dll\n  "
    "ImportLookupTableRVA: "
    "0x1\n  Symbol: sin (0)\n  Symbol: _snprintf (0)\n}\nImport {\n  Name: Orbiter.exe\n  "
    "Symbol:  (12)\n}\n";
// The same imports as kReadobj in the walk's own form: a "dll" line followed by that DLL's
// "import" lines, with CRLF ends. The symbol without a name, "Symbol:  (12)", is an import by
// ordinal and stands here as "#12".
const char kWalk[] =
    "dll MSVCRT.dll\r\nimport MSVCRT.dll sin\r\nimport MSVCRT.dll _snprintf\r\ndll "
    "Orbiter.exe\r\nimport Orbiter.exe #12\r\n";

TEST(StandinParts, AWalkAsTheFileListsItPasses) {
    size_t count = 0;
    EXPECT_EQ(ImportsProblems(kWalk, kReadobj, &count), Lines{});
    EXPECT_EQ(count, 3u);
}

TEST(StandinParts, AnImportTheWalkMissedIsShown) {
    size_t count = 0;
    std::string walk = kWalk;
    // 29 is the length of the whole line with its CRLF (27 characters and 2), so the walk left
    // over is well formed and lacks just this import.
    walk.erase(walk.find("import MSVCRT.dll _snprintf\r\n"), 29);
    EXPECT_TRUE(Names(ImportsProblems(walk, kReadobj, &count),
                      {"llvm-readobj reads the file as:", "import MSVCRT.dll _snprintf"}));
    EXPECT_TRUE(Names(ImportsProblems(kWalk, "File: VantrelMFD.dll\n", &count),
                      {"llvm-readobj lists no imports"}));
    std::string dlls = kWalk;
    // Only the "dll" line changes case, by 15 characters for 15; the import line below it still
    // says Orbiter.exe. The list of DLLs is therefore compared too, and letter case counts.
    dlls.replace(dlls.find("dll Orbiter.exe"), 15, "dll orbiter.exe");
    EXPECT_TRUE(
        Names(ImportsProblems(dlls, kReadobj, &count), {"DLLs walked:", "dll orbiter.exe"}));
}

// ---- the guide's pictures -----------------------------------------------

std::string Png(unsigned width, unsigned height) {
    // The first 24 bytes of a PNG file, as far as the size goes: the 8-byte signature, the IHDR
    // chunk's length and name, then width and height. The length argument below is needed because
    // the string holds NUL bytes, at which a plain conversion would stop.
    std::string head = "\x89PNG\r\n\x1a\n";
    head += std::string("\0\0\0\x0dIHDR", 8);
    // PNG writes its numbers with the high byte first: 256 becomes 00 00 01 00.
    for (unsigned value : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8)
            head += static_cast<char>(value >> shift & 0xff);
    return head;
}

TEST(Pictures, EachIsWhatItsNameSays) {
    EXPECT_EQ(PictureProblem("head-up.png", Png(256, 256)), "");
    EXPECT_EQ(PictureProblem("contact-sheet.png", Png(1040, 700)), "");
    EXPECT_EQ(PictureProblem("head-up.png", Png(256, 255)),
              "head-up.png is not a 256x256 frame (256x255)");
    EXPECT_EQ(PictureProblem("head-up.png", "GIF89a"), "head-up.png is not a PNG");
    // GIF writes its sizes with the low byte first, two bytes each: 00 01 is 256, and the 00 02
    // further down is 512. The length 10 keeps the NUL bytes in the string.
    const std::string gif = std::string("GIF89a\x00\x01\x00\x01", 10);
    EXPECT_EQ(PictureProblem("ascent.gif", gif), "");
    EXPECT_EQ(PictureProblem("ascent.gif", std::string("GIF89a\x00\x01\x00\x02", 10)),
              "ascent.gif is not a 256x256 GIF");
}

// ---- the cases the driver finds ------------------------------------------

Context MadeUpTree(bool editions) {
    // Writes the same files on each call, so the cases can run in any order or alone. /runner,
    // /tree32 and /prefix32 need not exist: finding cases puts these paths into commands without
    // running them.
    Context context;
    context.source = Folder() + "/tree";
    context.work = Folder() + "/cases";
    Write("tree/tests/e2e/scenarios/plain.scn", "load\nopen a 64 64\nclose a\nunload\n");
    Write("tree/tests/e2e/scenarios/opens-box.scn", "load\nopen a 64 64\nkey a 0x14\nunload\n");
    Write("tree/tests/e2e/scenarios/modes.scn", "load\nopen a 256 256\nframe a north-up\n");
    Write("tree/tests/e2e/soak/long.scn", "load\nunload\n");
    Write("tree/tests/e2e/runtime-differs/two-decimal-tie.scn", "load\nunload\n");
    Write("tree/tests/e2e/runtime-differs/unknown-runtime.scn", "load\nunload\n");
    Write("tree/tests/e2e/host-scenarios/lower-case-name.scn", "BEGIN_MFD Left\n");
    Write("tree/tests/e2e/host-scenarios/no-row-names-it.scn", "BEGIN_MFD Left\n");
    Build native = kNative;
    native.program = "/runner";
    context.builds.builds.push_back(native);
    if (editions) {
        Build x86 = kX64;
        x86.name = "x86";
        x86.label = "x86 (the x86 VantrelMFD.dll, 32-bit Wine)";
        x86.program = "/tree32";
        x86.prefix = "/prefix32";
        context.builds.builds.push_back(x86);
    }
    return context;
}

const FoundCase* Named(const std::vector<FoundCase>& cases, const std::string& name) {
    // Gives a pointer into the caller's vector, so the vector has to outlive it. nullptr says that
    // no case has the name, which the cases also use to require that one is absent.
    for (const FoundCase& found : cases)
        if (found.name == name) return &found;
    return nullptr;
}

TEST(FoundCases, EveryScenarioIsACaseAndTheBoxPicksItsTwin) {
    std::vector<std::string> problems;
    const Context context = MadeUpTree(true);
    const std::vector<FoundCase> cases = FoundCases(context, "e2e", problems);
    EXPECT_EQ(problems, Lines{});
    const std::string scenarios = context.source + "/tests/e2e/scenarios/";
    ASSERT_NE(Named(cases, "e2e_plain"), nullptr);
    // plain.scn presses no key that opens the box, so it is played once and told it was not
    // picked, and no released-box twin is made.
    EXPECT_EQ(Named(cases, "e2e_plain")->args,
              (Lines{"play", "--not-picked", scenarios + "plain.scn"}));
    EXPECT_EQ(Named(cases, "e2e_plain")->fixturesRequired, Lines{"wine_prefix"});
    EXPECT_EQ(Named(cases, "e2e_plain_released_box"), nullptr);
    ASSERT_NE(Named(cases, "e2e_opens-box_released_box"), nullptr);
    // opens-box.scn has key 0x14 and no "box" line, so it gives two cases: this twin with --box
    // released, and the plain play without --not-picked.
    EXPECT_EQ(Named(cases, "e2e_opens-box_released_box")->args,
              (Lines{"play", "--box", "released", scenarios + "opens-box.scn"}));
    EXPECT_EQ(Named(cases, "e2e_opens-box")->args, (Lines{"play", scenarios + "opens-box.scn"}));
    ASSERT_NE(Named(cases, "e2e_long"), nullptr);
    EXPECT_EQ(Named(cases, "e2e_long")->timeout, 600);
    // The dashes of two-decimal-tie.scn become underscores here, while a plain scenario such as
    // opens-box keeps its dash in the case's name.
    ASSERT_NE(Named(cases, "e2e_two_decimal_tie"), nullptr);
    EXPECT_NE(Named(cases, "e2e_frames"), nullptr);
    EXPECT_NE(Named(cases, "e2e_host_scenario_shipped"), nullptr);
}

TEST(FoundCases, WithoutAStandinEachScenarioPlaysNativelyAlone) {
    std::vector<std::string> problems;
    const std::vector<FoundCase> cases = FoundCases(MadeUpTree(false), "e2e", problems);
    ASSERT_NE(Named(cases, "e2e_native_plain"), nullptr);
    EXPECT_EQ(Named(cases, "e2e_native_plain")->builds, Lines{"native"});
    EXPECT_NE(Named(cases, "e2e_native_opens-box_released_box"), nullptr);
    EXPECT_EQ(Named(cases, "e2e_plain"), nullptr);
    EXPECT_EQ(Named(cases, "e2e_two_decimal_tie"), nullptr);
}

TEST(FoundCases, AFileWithNoRowIsACaseThatFailsNamingIt) {
    std::vector<std::string> problems;
    const Context context = MadeUpTree(true);
    const std::vector<FoundCase> cases = FoundCases(context, "e2e", problems);
    const FoundCase* host = Named(cases, "e2e_host_scenario_no_row_names_it");
    ASSERT_NE(host, nullptr);
    // The first word in args is the kind, which the driver takes off before it calls the case;
    // begin() + 1 does the same here.
    EXPECT_TRUE(
        Names(HostScenarioCase(context, {host->args.begin() + 1, host->args.end()}).problems,
              {"no row of the host scenario table", "no-row-names-it"}));
    const FoundCase* runtime = Named(cases, "e2e_unknown_runtime");
    ASSERT_NE(runtime, nullptr);
    EXPECT_TRUE(Names(
        RuntimeDifferenceCase(context, {runtime->args.begin() + 1, runtime->args.end()}).problems,
        {"unknown-runtime.scn has no row of the texts"}));
}

TEST(FoundCases, TheBrowserFamilyPlaysEveryScenarioAndHostFileOnBothHosts) {
    std::vector<std::string> problems;
    const Context context = MadeUpTree(false);
    const std::vector<FoundCase> cases = FoundCases(context, "browser", problems);
    ASSERT_NE(Named(cases, "browser_native_plain"), nullptr);
    EXPECT_EQ(Named(cases, "browser_native_plain")->builds, (Lines{"native", "preview"}));
    EXPECT_NE(Named(cases, "browser_native_long"), nullptr);
    ASSERT_NE(Named(cases, "browser_native_host_scenario_no-row-names-it"), nullptr);
    // MadeUpTree writes no file of this name; the case has to be found all the same.
    ASSERT_NE(Named(cases, "browser_native_host_scenario_Lift-off-from-pad-39B"), nullptr);
}

TEST(FoundCases, AFolderThatIsNotThereIsAProblem) {
    Context context = MadeUpTree(true);
    // This folder is never made, and the path built on it has to come back in full in the problem.
    context.source = Folder() + "/no-tree";
    std::vector<std::string> problems;
    FoundCases(context, "e2e", problems);
    EXPECT_TRUE(Names(problems, {"cannot read " + Folder() + "/no-tree/tests/e2e/scenarios"}));
}

TEST(FoundCases, TheCtestScriptGivesEachCaseItsOwnFolderAndItsPrefixesFixture) {
    std::vector<std::string> problems;
    const Context context = MadeUpTree(true);
    std::vector<FoundCase> cases = FoundCases(context, "e2e", problems);
    // Cut down to one case, so the text expected below stays whole and does not change when the
    // made-up tree gains a scenario.
    cases.erase(std::remove_if(cases.begin(), cases.end(),
                               [](const FoundCase& found) { return found.name != "e2e_plain"; }),
                cases.end());
    // [==[ ... ]==] is CMake's bracket argument, in which nothing is expanded or escaped. The 90
    // is Context's default for runSeconds, the work folder is context.work with the case's name,
    // and no --launcher or --python appears because the made-up builds set none.
    EXPECT_EQ(CtestScript(context, "/driver", cases),
              "add_test([==[e2e_plain]==] [==[/driver]==] [==[--native]==] [==[/runner]==] "
              "[==[--x86]==] [==[/tree32]==] [==[/prefix32]==] [==[--work]==] [==[" +
                  context.work + "/e2e_plain]==] [==[--source]==] [==[" + context.source +
                  "]==] [==[--run-seconds]==] [==[90]==] [==[play]==] [==[--not-picked]==] [==[" +
                  context.source +
                  "/tests/e2e/scenarios/plain.scn]==])\nset_tests_properties([==[e2e_plain]==] "
                  "PROPERTIES TIMEOUT 120 FIXTURES_REQUIRED [==[wine_prefix]==])\n");
}

// ---- the driver on fake builds ------------------------------------------

// A native runner that prints the transcript whatever it is given, and a
// launcher whose stand-in writes it with its checks, each ending as its
// tree's name says: "whole" to the end; "overflow" as 64-bit Wine ends a
// stack overflow, exit 0 with the play cut short; "differs" with another
// answer on line 4; any other tree with the transcript.txt and checks.txt
// it holds.
struct FakeBuilds {
    std::string runner, launcher, scenario;
    // Writes its files anew each time, at the same paths; they stay in Folder() when the object is
    // gone, so a temporary is enough to get a launcher.
    FakeBuilds() {
        const std::string transcript = Write("fake/transcript.txt", kTranscript);
        runner = Write("fake/runner.sh", "#!/bin/sh\ncat '" + transcript + "'\n", true);
        Write("fake/checks.txt", kStandinChecks);
        launcher = Write("fake/launcher.sh", R"script(#!/bin/bash
fake="$(dirname "$0")"
while [ "$1" != -- ]; do [ "$1" = --tree ] && tree="$2"; shift; done
shift
while [ $# -gt 0 ]; do
    case "$1" in --out) out="$2"; shift ;; --checks) checks="$2"; shift ;; esac
    shift
done
case "$(basename "$tree")" in
whole) cp "$fake/transcript.txt" "$out"; cp "$fake/checks.txt" "$checks" ;;
overflow) head -n 2 "$fake/transcript.txt" >"$out"; head -n 2 "$fake/checks.txt" >"$checks" ;;
differs) sed 's/=a$/=b/' "$fake/transcript.txt" >"$out"; cp "$fake/checks.txt" "$checks" ;;
*) cp "$tree/transcript.txt" "$out"; cp "$tree/checks.txt" "$checks" ;;
esac
exit 0
)script",
                         true);
        scenario = Write("fake/any.scn", "load\nunload\n");
        for (const char* tree : {"whole", "overflow", "differs"})
            fs::create_directories(Folder() + "/fake/" + tree);
    }
    // The driver's verdict of a play case on the native runner and the
    // stand-in of that tree, and its exit code.
    programs::Ended Play(const std::string& tree, std::string& verdict) const {
        programs::Command command;
        // Runs the built driver as a program of its own, so its command line, exit code and
        // printed verdict are all under test.
        command.args = {VANTREL_E2E_DRIVER,
                        "--native",
                        runner,
                        "--x64",
                        Folder() + "/fake/" + tree,
                        Folder() + "/fake/prefix",
                        "--launcher",
                        launcher,
                        "--work",
                        Folder() + "/fake-case-" + tree,
                        "play",
                        scenario};
        // Beside the --work folder and not in it: the driver empties that folder, and refuses one
        // that holds files but not its mark.
        command.out = command.err = Folder() + "/fake-verdict-" + tree + ".txt";
        const programs::Ended ended = programs::Run(command);
        transcripts::ReadFile(command.out, verdict);
        return ended;
    }
};

// The stand-in checks' case on any number of stand-ins, each a fake whose
// tree holds the transcript and checks it writes: the third's missing
// check is named.
TEST(StandinChecks, TheCaseHoldsEveryStandinGivenToItsList) {
    Context context;
    context.source = Folder() + "/standin-checks-tree";
    context.work = Folder() + "/standin-checks-case";
    fs::create_directories(context.work);
    Write("standin-checks-tree/tests/e2e/scenarios/two-displays.scn", "load\nunload\n");
    Write("standin-checks-tree/tests/e2e/standin-only/reload.scn", "load\nunload\n");
    context.builds.launcher = FakeBuilds().launcher;
    Lines lacking = Written("x64");
    lacking.erase(std::find(lacking.begin(), lacking.end(),
                            "check a heap above 4 GiB for the module's allocations: ok"));
    const struct {
        const char* tree;
        const char* edition;
        Lines checks;
    } standins[] = {{"first", "x86", Written("x86")},
                    {"second", "x64", Written("x64")},
                    {"third", "x64", lacking}};
    for (const auto& standin : standins) {
        // None of these trees has a name the launcher script knows, so it takes its last branch
        // and copies the tree's own transcript and checks.
        const std::string tree = std::string("standin-checks-fake/") + standin.tree;
        Write(tree + "/transcript.txt", kTranscript);
        Write(tree + "/checks.txt", Joined(standin.checks));
        Build build = kX64;
        build.name = standin.edition;
        build.label = standin.tree;
        build.program = Folder() + "/" + tree;
        build.prefix = Folder() + "/standin-checks-fake/prefix";
        context.builds.builds.push_back(build);
    }
    const Verdict verdict = StandinChecksCase(context, {});
    EXPECT_EQ(verdict.unusable, "");
    EXPECT_EQ(verdict.problems,
              Lines{"x64: missing: check a heap above 4 GiB for the module's allocations: ok"});
}

TEST(Driver, PassesBuildsThatPlayedAlikeToTheirEnd) {
    std::string verdict;
    EXPECT_TRUE(FakeBuilds().Play("whole", verdict).Exited(0)) << verdict;
    EXPECT_NE(verdict.find("6 transcript lines the same on [native (recording host)] [x64"),
              std::string::npos)
        << verdict;
    EXPECT_NE(verdict.find("ok\n"), std::string::npos) << verdict;
}

TEST(Driver, FailsAStandinThatExited0OnAStackOverflowAndNamesTheFirstDifference) {
    std::string verdict;
    EXPECT_TRUE(FakeBuilds().Play("overflow", verdict).Exited(1)) << verdict;
    for (const char* words :
         {"FAILED, 2 problem(s):",
          "x64 (the x64 VantrelMFD.dll, 64-bit Wine) did not play to its end: its checks end "
          "\"check the module loads: ok\"",
          "x64 (the x64 VantrelMFD.dll, 64-bit Wine) differs from native (recording host) first "
          "at line 3:\n  native (recording host): \"> open a 256 256\"\n  x64 (the x64 "
          "VantrelMFD.dll, 64-bit Wine): (the transcript ends before this line)"})
        EXPECT_NE(verdict.find(words), std::string::npos) << words << "\nin:\n" << verdict;
}

TEST(Driver, NamesTheFirstDifferenceOfBuildsThatBothPlayedToTheEnd) {
    std::string verdict;
    EXPECT_TRUE(FakeBuilds().Play("differs", verdict).Exited(1)) << verdict;
    EXPECT_NE(verdict.find("FAILED, 1 problem(s):\nx64 (the x64 VantrelMFD.dll, 64-bit Wine) "
                           "differs from native (recording host) first at line 4:"),
              std::string::npos)
        << verdict;
}

TEST(Driver, RefusesAScenarioThatIsNotThereNamingIt) {
    programs::Command command;
    const std::string absent = Folder() + "/absent.scn";
    command.args = {VANTREL_E2E_DRIVER,   "--native", "/bin/true", "--work",
                    Folder() + "/absent", "play",     absent};
    command.out = command.err = Folder() + "/absent-verdict.txt";
    EXPECT_TRUE(programs::Run(command).Exited(2));
    std::string said;
    transcripts::ReadFile(command.out, said);
    // The whole output is compared, stdout and stderr together, so a usage text or a verdict
    // printed as well would fail here.
    EXPECT_EQ(said, "vantrel_e2e: cannot read " + absent + "\n");
}

TEST(Driver, LeavesAFolderThatIsNotACasesAlone) {
    // The folder holds a file and no .vantrel-e2e-case mark, so Afresh refuses it. The same file
    // serves as the scenario, so the exit code 2 cannot come from a scenario that is not there.
    const std::string kept = Write("someone-elses/kept.txt", "kept\n");
    programs::Command command;
    command.args = {VANTREL_E2E_DRIVER,          "--native", "/bin/true", "--work",
                    Folder() + "/someone-elses", "play",     kept};
    command.out = command.err = Folder() + "/kept-verdict.txt";
    EXPECT_TRUE(programs::Run(command).Exited(2));
    EXPECT_TRUE(fs::exists(kept));
}

}  // namespace
