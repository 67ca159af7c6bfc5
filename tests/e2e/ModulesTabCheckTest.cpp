// The Modules-tab check on runs made up here: the runs as the stand-in
// writes them pass, and each fault the check is for fails it with words
// that name the fault.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>

#include "tests/e2e/ModulesTabCheck.h"

namespace {

using modulestab::Problems;

using modulestab::Runs;

// Spelled out again instead of shared with the checker, so a change to the expected text on one
// side alone fails the test of the runs as written. The doubled backslashes give the characters
// \r\n as the transcript holds them, not real line breaks.
const char kShown[] =
    "name \"VantrelMFD\"\ncategory \"MFD modes\"\ndescription \"VANTREL MFD:\\r\\n\\r\\n"
    "A compass for lift-off and early ascent. It shows the sky as a pilot lying on his back "
    "sees it: pitch rings, a dashed line to a target bearing you type in, and a marker for "
    "where the vessel points and which way its head faces.\"\n";

// Sets both flags, as for a run that wrote both files; a caller that wants a file missing must
// clear its flag afterwards.
modulestab::Run Written(const std::string& transcript, const std::string& checks,
                        int exit_code = 0) {
    modulestab::Run run;
    run.exit_code = exit_code;
    run.has_transcript = true;
    run.transcript = transcript;
    run.has_checks = true;
    run.checks = checks;
    return run;
}

// The three runs as the 32-bit stand-in writes them.
Runs AsWritten() {
    Runs runs;
    runs.shipped = Written(kShown,
                           "check the module loads as a data file: ok\n"
                           "check the module unloads: ok\n"
                           "check the data-file load ran none of the module's code: ok\n");
    // The note on 1001 comes before the one on 1000, and the checker compares them in this order.
    runs.bare = Written("name \"NoStrings\"\ncategory \"Miscellaneous\"\ndescription \"\"\n",
                        "check the module loads as a data file: ok\n"
                        "note no string 1001: the module goes under Miscellaneous\n"
                        "note no string 1000: the info pane stays empty\n"
                        "check the module unloads: ok\n"
                        "check the data-file load ran none of the module's code: ok\n");
    runs.absent = Written("",
                          "check the module loads as a data file: FAILED at "
                          "standins/standin/ModulesTab.cpp:81\n"
                          "note the module does not load as a data file\n",
                          2);
    // Written has set the flag, but a refused file leaves no transcript.
    runs.absent.has_transcript = false;
    return runs;
}

// Changes the first occurrence only. The assertion keeps a row from planting nothing when the
// made-up text no longer holds the old words. A fatal assertion needs a void function and leaves
// only this helper, so the calling test runs on with the text unchanged.
void Replace(std::string& text, const std::string& old, const std::string& by) {
    const size_t at = text.find(old);
    ASSERT_NE(at, std::string::npos) << old;
    text.replace(at, old.size(), by);
}

TEST(ModulesTabCheck, TheRunsAsWrittenPass) {
    EXPECT_EQ(Problems(AsWritten()), std::vector<std::string>{});
}

// Each row spoils one thing in a fresh set of passing runs and names words that the problems must
// then contain. One fault may raise several problems; the row asks only that its words are among
// them.
TEST(ModulesTabCheck, EachFaultIsNamed) {
    struct Row {
        const char* fault;
        std::function<void(Runs&)> plant;
        const char* words;
    };
    const Row rows[] = {
        {"a word of the description",
         [](Runs& r) { Replace(r.shipped.transcript, "early ascent", "late ascent"); },
         "VantrelMFD: the Modules tab shows\nname \"VantrelMFD\""},
        {"a line break written as LF alone",
         [](Runs& r) { Replace(r.shipped.transcript, "\\r\\n\\r\\n", "\\n\\n"); },
         "VantrelMFD: the Modules tab shows"},
        {"another category",
         [](Runs& r) { Replace(r.shipped.transcript, "MFD modes", "Miscellaneous"); },
         "VantrelMFD: the Modules tab shows"},
        {"no transcript", [](Runs& r) { r.shipped.has_transcript = false; },
         "VantrelMFD: the Modules tab shows\n(no transcript written)\ninstead of"},
        {"a line more", [](Runs& r) { r.bare.transcript += "extra\n"; },
         "NoStrings: the Modules tab shows"},
        {"the module's code ran",
         [](Runs& r) {
             // This raises two problems, the passed line now missing and the word FAILED found;
             // the row looks for the first.
             Replace(r.shipped.checks, "ran none of the module's code: ok",
                     "ran none of the module's code: FAILED at standins/standin/ModulesTab.cpp:90");
         },
         "VantrelMFD: missing among the checks: check the data-file load ran none of the "
         "module's code: ok"},
        {"a check that failed",
         [](Runs& r) {
             // Unloading is not among the lines the checker requires, so only its search for
             // FAILED can notice this.
             Replace(r.shipped.checks, "check the module unloads: ok",
                     "check the module unloads: FAILED at standins/standin/ModulesTab.cpp:95");
         },
         "VantrelMFD: a check failed:\n"},
        {"a string note missing",
         [](Runs& r) {
             // The checker reports this both as a missing line and as a differing list of absent
             // strings; the words here are those of the first.
             Replace(r.bare.checks, "note no string 1000: the info pane stays empty\n", "");
         },
         "NoStrings: missing among the checks: note no string 1000: the info pane stays empty"},
        {"a string found absent in the shipped DLL",
         [](Runs& r) { r.shipped.checks += "note no string 1000: the info pane stays empty\n"; },
         "VantrelMFD: strings found absent: note no string 1000: the info pane stays empty, "
         "not (none)"},
        {"the stand-in failed",
         [](Runs& r) {
             // Transcript and checks stay as they should be, so the exit code alone must be enough
             // to raise the problem, with the output quoted in it.
             r.bare.exit_code = 3;
             r.bare.output = "wine: crashed";
         },
         "NoStrings: the stand-in exited with 3. wine: crashed\nIts checks:\n"},
        {"no checks written",
         [](Runs& r) {
             r.shipped.has_checks = false;
             // Clearing the text is what makes this fault show: the required lines are sought in
             // the text, while the flag only chooses the wording of some messages.
             r.shipped.checks.clear();
         },
         "VantrelMFD: missing among the checks: check the module loads as a data file: ok"},
        {"an absent file taken",
         [](Runs& r) {
             // The checks still hold the proper refusal, so the one thing wrong is the exit code,
             // 0 where 2 is wanted.
             r.absent.exit_code = 0;
             r.absent.output = "listed";
         },
         "Absent.dll: the stand-in exited with 0, not 2: listed"},
        {"the refusal without its place",
         [](Runs& r) { Replace(r.absent.checks, " at standins/standin/ModulesTab.cpp:81", ""); },
         "Absent.dll: the failed check does not say where it was made:\n"},
        {"the refusal at line 0",
         [](Runs& r) { Replace(r.absent.checks, "ModulesTab.cpp:81", "ModulesTab.cpp:0"); },
         "Absent.dll: the failed check does not say where it was made:\n"},
        {"no checks of the refusal",
         [](Runs& r) {
             // The flag brings "(no checks written)" into the message, and the empty text makes
             // the search for the refusal fail; the row needs both.
             r.absent.has_checks = false;
             r.absent.checks.clear();
         },
         "does not say where it was made:\n(no checks written)"},
    };
    for (const Row& row : rows) {
        // Made anew for each row, so that no fault carries over into the next.
        Runs runs = AsWritten();
        row.plant(runs);
        const std::vector<std::string> problems = Problems(runs);
        // A row without any problem ends the whole test here, whereas wrong words below are
        // reported and the later rows still run.
        ASSERT_FALSE(problems.empty()) << row.fault;
        std::string all;
        // The separator keeps a row's words from matching across the end of one problem and the
        // start of the next.
        for (const std::string& problem : problems) all += problem + "\n---\n";
        EXPECT_NE(all.find(row.words), std::string::npos) << row.fault << ":\n" << all;
    }
}

TEST(ModulesTabCheck, ReadsTheRunsFiles) {
    const std::string dir = testing::TempDir();
    // Each stream is a temporary that closes its file at the end of the statement, so the bytes
    // are on disk before ReadRun opens it. Binary mode keeps Windows from turning "\n" into
    // "\r\n".
    std::ofstream(dir + "/Entry.txt", std::ios::binary) << "name \"Entry\"\r\n";
    std::ofstream(dir + "/Entry.checks.txt", std::ios::binary) << "check one: ok\n";
    std::ofstream(dir + "/Entry.output.txt", std::ios::binary) << "said";
    // The exit code is in none of the files; 7 shows that ReadRun hands on the one it is given.
    const modulestab::Run run = modulestab::ReadRun(dir, "Entry", 7);
    EXPECT_EQ(run.exit_code, 7);
    EXPECT_TRUE(run.has_transcript);
    EXPECT_EQ(run.transcript, "name \"Entry\"\r\n");  // bytes as written, CR kept
    EXPECT_TRUE(run.has_checks);
    EXPECT_EQ(run.checks, "check one: ok\n");
    EXPECT_EQ(run.output, "said");
    // No file of this name is written here, so both flags must come back false, without an
    // exception.
    const modulestab::Run missing = modulestab::ReadRun(dir, "NoSuchEntry", 0);
    EXPECT_FALSE(missing.has_transcript);
    EXPECT_FALSE(missing.has_checks);
}

}  // namespace
