// Every checker of the harness, run as the tests run it, on an input that
// is not there or is a folder: it stops with its exit code for that,
// naming itself and the path, and never passes what it could not read.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/e2e/Programs.h"
#include "tests/e2e/Transcripts.h"

namespace {

// A folder of this run's own, so that no other run's files stand in it.
const std::string& Folder() {
    // The initializer runs on the first call alone, and later calls return the same path. The
    // process id keeps test processes running at once apart, and the closing slash lets callers
    // append a bare file name.
    static const std::string folder = [] {
        const std::string path =
            testing::TempDir() + "vantrel-missing-input-" + std::to_string(getpid()) + "/";
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

std::string Write(const std::string& name, const std::string& text) {
    const std::string path = Folder() + name;
    // The stream is a temporary, closed at the end of this statement, so the text is written out
    // before a checker is started on the path.
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

TEST(MissingInput, EveryCheckerNamesItselfAndThePath) {
    const std::string absent = Folder() + "absent-input.txt";
    const std::string folder = Folder();
    // Readable inputs fill the other places of a command, so that its refusal can be laid to the
    // bad path.
    const std::string transcript = Write("a-transcript.txt", "> load\n@ frame 0\n@ frame 1\n");
    const std::string texts = Write("texts.txt", "TextOutA(5,176,\"Pitch:    nan\",13)\n");
    const std::string compare = VANTREL_COMPARE_TRANSCRIPTS, check = VANTREL_CHECK_TRANSCRIPT;
    struct Row {
        std::vector<std::string> command;
        int exitCode;
        std::string says;
    };
    // The comparisons have a row with the bad path in the first place and one with it in the last,
    // since a check of one input says nothing of the other. /bin/true can stand for the native
    // build because the scenario is read before anything is played. Without --native,
    // runtime-difference answers with its usage instead, as it asks for that build before it opens
    // the scenario.
    const Row rows[] = {
        {{compare, "native", absent, "x86", transcript},
         2,
         "vantrel_compare_transcripts: cannot read " + absent + " (native)"},
        {{compare, "native", transcript, "x86", absent},
         2,
         "vantrel_compare_transcripts: cannot read " + absent + " (x86)"},
        {{compare, "native", transcript, "x86", folder},
         2,
         "vantrel_compare_transcripts: cannot read " + folder + " (x86)"},
        {{check, "host-scenario-step", "--note", "+ a note", absent},
         2,
         "vantrel_check_transcript: cannot read " + absent},
        {{check, "host-scenario-step", "--note", "+ a note", "--drawn", absent, transcript},
         2,
         "vantrel_check_transcript: cannot read " + absent},
        {{check, "same-but-for", absent, texts, "x86", transcript, texts},
         2,
         "vantrel_check_transcript: cannot read " + absent},
        {{check, "same-but-for", transcript, texts, "x86", transcript, absent},
         2,
         "vantrel_check_transcript: cannot read " + absent},
        {{VANTREL_CHECK_MODULES_TAB, absent, "0", "0", "2"},
         2,
         "vantrel_check_modules_tab: cannot read " + absent},
        {{VANTREL_FLIGHT_COVERAGE, absent, "10"},
         2,
         "vantrel_flight_coverage: cannot read " + absent},
        {{VANTREL_FLIGHT_COVERAGE, folder, "10"},
         2,
         "vantrel_flight_coverage: cannot read " + folder},
        {{VANTREL_SHOWCASE_CHECKS, absent}, 2, "vantrel_showcase_checks: cannot read " + absent},
        {{VANTREL_FRAMES, "png", absent, absent + ".png", "0,0=000000"},
         1,
         "vantrel_frames: " + absent + ": cannot open the frame"},
        {{VANTREL_E2E, "--native", "/bin/true", "--work", Folder() + "e2e-case", "play", absent},
         2,
         "vantrel_e2e: cannot read " + absent},
        {{VANTREL_E2E, "--work", Folder() + "e2e-case", "runtime-difference", absent},
         2,
         "vantrel_e2e: runtime-difference SCENARIO, with the native build"},
        {{VANTREL_E2E, "--native", "/bin/true", "--work", Folder() + "e2e-case",
          "runtime-difference", folder},
         2,
         "vantrel_e2e: cannot read " + folder},
        {{VANTREL_E2E, "--work", Folder() + "e2e-case", "frames-agree", "north-up", absent, folder},
         2,
         "vantrel_e2e: cannot read " + absent + "/north-up.bmp"},
        {{VANTREL_E2E, "--work", Folder() + "e2e-list", "--source", absent, "list", "e2e",
          Folder() + "listed.cmake"},
         2,
         "vantrel_e2e: cannot read " + absent + "/tests/e2e/scenarios"},
    };
    int run = 0;
    for (const Row& row : rows) {
        // Its stdout and stderr together in a file of their own.
        programs::Command command;
        command.args = row.command;
        // Equal names make programs::Run give both streams one descriptor, so neither overwrites
        // the other. The counter gives each row its own file, from run-1.txt on, so an earlier
        // row's message cannot satisfy a later one.
        command.out = command.err = Folder() + "run-" + std::to_string(++run) + ".txt";
        const programs::Ended ended = programs::Run(command);
        std::string output;
        transcripts::ReadFile(command.out, output);
        // A checker that crashed, hung or did not start leaves exitCode at -1, which matches no
        // row. EXPECT, unlike ASSERT, lets the remaining rows run and the folder still be removed.
        EXPECT_EQ(ended.exitCode, row.exitCode) << row.command[0] << "\n"
                                                << ended.text << "\n"
                                                << output;
        // A search and not an equality, so a checker may print more around the wanted words.
        EXPECT_NE(output.find(row.says), std::string::npos)
            << "wanted: " << row.says << "\namong: " << output;
    }
    // Folder() goes on returning this path once it is gone, so a further test in this process that
    // calls Write would have no folder to write into.
    std::filesystem::remove_all(Folder());
}

}  // namespace
