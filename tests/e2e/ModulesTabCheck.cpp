/*
 * Checks recorded Modules-tab runs as plain text against expectations compiled in here. ReadRun
 * fills a Run from the files of one entry, and Problems takes the finished Runs and returns one
 * paragraph for each difference, going on after the first. The two listed entries share a table of
 * expectations, while the refused file is judged apart by exit code and pattern. Transcripts must
 * match whole; checks files are searched by line, so further lines may stand there unless they
 * report a failure or an absent string.
 */
#include "tests/e2e/ModulesTabCheck.h"

#include <regex>

#include "tests/e2e/Transcripts.h"

namespace modulestab {
namespace {

// What the pilot reads in the info pane, byte for byte: the two line breaks
// are CR LF, which the transcript writes as \r\n.
const char kDescription[] =
    "VANTREL MFD:\\r\\n\\r\\n"
    "A compass for lift-off and early ascent. It shows the sky as a pilot lying on his back "
    "sees it: pitch rings, a dashed line to a target bearing you type in, and a marker "
    "for where the vessel points and which way its head faces.";

// What an entry's run must show and say: its transcript whole, and the
// notes of the strings found absent, in their order.
struct Entry {
    const char* name;
    // A pointer to member, so the fixed table can say which run to look at before any Runs exists;
    // Problems applies it to the Runs it is given.
    const Run Runs::*run;
    std::string shown;
    std::vector<std::string> absent_strings;
};

const std::vector<Entry>& Entries() {
    static const std::vector<Entry> entries = {
        {"VantrelMFD",
         &Runs::shipped,
         std::string("name \"VantrelMFD\"\ncategory \"MFD modes\"\ndescription \"") + kDescription +
             "\"\n",
         {}},
        {"NoStrings",
         &Runs::bare,
         "name \"NoStrings\"\ncategory \"Miscellaneous\"\ndescription \"\"\n",
         {"note no string 1001: the module goes under Miscellaneous",
          "note no string 1000: the info pane stays empty"}},
    };
    return entries;
}

// Neither load may run any code of the file.
const std::vector<std::string> kPassedChecks = {
    "check the module loads as a data file: ok",
    "check the data-file load ran none of the module's code: ok",
};

// True only for a whole line closed by a line feed, at the start of text or after another line.
// "check a: ok" is not found in "check a: ok too\n", nor where the text ends without "\n".
bool HasLine(const std::string& text, const std::string& line) {
    return text.compare(0, line.size() + 1, line + "\n") == 0 ||
           text.find("\n" + line + "\n") != std::string::npos;
}

std::string ChecksOrNone(const Run& run) {
    return run.has_checks ? run.checks : "(no checks written)\n";
}

std::vector<std::string> AbsentStrings(const std::string& checks) {
    std::vector<std::string> notes;
    // The pattern takes the line feed before a note but leaves the one after it, so that one can
    // open the next match and notes on consecutive lines are both found. Group 2 is the note
    // without it.
    static const std::regex note("(^|\n)(note no string[^\n]*)");
    for (auto it = std::sregex_iterator(checks.begin(), checks.end(), note);
         it != std::sregex_iterator(); ++it)
        notes.push_back((*it)[2]);
    return notes;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += (text.empty() ? "" : "; ") + line;
    return text.empty() ? "(none)" : text;
}

}  // namespace

std::vector<std::string> Problems(const Runs& runs) {
    std::vector<std::string> problems;
    for (const Entry& entry : Entries()) {
        const Run& run = runs.*entry.run;
        const std::string name = entry.name;
        if (run.exit_code != 0)
            problems.push_back(name + ": the stand-in exited with " +
                               std::to_string(run.exit_code) + ". " + run.output +
                               "\nIts checks:\n" + ChecksOrNone(run));
        // The flag decides here, not the text, so a missing transcript is told apart from an empty
        // one.
        const std::string shown = run.has_transcript ? run.transcript : "(no transcript written)";
        if (shown != entry.shown)
            problems.push_back(name + ": the Modules tab shows\n" + shown + "\ninstead of\n" +
                               entry.shown);
        std::vector<std::string> wanted = kPassedChecks;
        wanted.insert(wanted.end(), entry.absent_strings.begin(), entry.absent_strings.end());
        for (const std::string& line : wanted)
            if (!HasLine(run.checks, line))
                problems.push_back(name + ": missing among the checks: " + line);
        // The loop above cannot see a note too many. Comparing the lists whole catches that, and
        // also a wrong order or a repeated note.
        const std::vector<std::string> absent = AbsentStrings(run.checks);
        if (absent != entry.absent_strings)
            problems.push_back(name + ": strings found absent: " + Joined(absent) + ", not " +
                               Joined(entry.absent_strings));
        // Catches failures of checks that are not among the wanted lines, such as the one on
        // unloading.
        if (run.checks.find("FAILED") != std::string::npos)
            problems.push_back(name + ": a check failed:\n" + run.checks);
    }

    // A file that is not there: the tab refuses it (exit code 2), and the
    // check that failed names where the stand-in made it, by the source
    // tree's path and the line.
    const Run& absent = runs.absent;
    if (absent.exit_code != 2)
        problems.push_back("Absent.dll: the stand-in exited with " +
                           std::to_string(absent.exit_code) + ", not 2: " + absent.output);
    // The number must start with 1 to 9 and end its line, so "ModulesTab.cpp:81" passes and
    // "ModulesTab.cpp:0" does not.
    static const std::regex where(
        "(^|\n)check the module loads as a data file: FAILED at "
        "standins/standin/ModulesTab\\.cpp:[1-9][0-9]*\n");
    if (!std::regex_search(absent.checks, where))
        problems.push_back("Absent.dll: the failed check does not say where it was made:\n" +
                           ChecksOrNone(absent));
    return problems;
}

Run ReadRun(const std::string& dir, const std::string& entry, int exit_code) {
    Run run;
    run.exit_code = exit_code;
    const std::string base = dir + "/" + entry;
    run.has_transcript = transcripts::ReadFile(base + ".txt", run.transcript);
    run.has_checks = transcripts::ReadFile(base + ".checks.txt", run.checks);
    // No flag records whether this file was read: output only fills out messages and decides no
    // check.
    transcripts::ReadFile(base + ".output.txt", run.output);
    return run;
}

}  // namespace modulestab
