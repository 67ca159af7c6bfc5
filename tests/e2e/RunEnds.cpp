/*
 * Turns one finished play into a list of problems, from how it ended, its transcript and its
 * checks. The transcript lines starting with "!" and the failed checks are gathered first, because
 * the report of a bad exit depends on whether they already explain it. The exit code is one
 * finding among several, so a play that exits 0 can still have problems.
 */
#include "tests/e2e/RunEnds.h"

#include "tests/e2e/Transcripts.h"

namespace e2e {
namespace {

// At most this many of a kind of line are quoted; the rest are counted.
constexpr size_t kLinesQuoted = 5;

bool StartsWith(const std::string& text, const std::string& start) {
    return text.compare(0, start.size(), start) == 0;
}

void Quote(std::vector<std::string>& problems, const std::string& who, const std::string& what,
           const std::vector<std::string>& lines) {
    // With seven lines, five are quoted and a last entry says "and 2 more such lines".
    for (size_t i = 0; i < lines.size() && i < kLinesQuoted; ++i)
        problems.push_back(who + " " + what + ": \"" + lines[i] + "\"");
    if (lines.size() > kLinesQuoted)
        problems.push_back(who + ": and " + std::to_string(lines.size() - kLinesQuoted) +
                           " more such lines");
}

std::string LastLine(const std::vector<std::string>& lines) {
    return lines.empty() ? "(nothing)" : "\"" + lines.back() + "\"";
}

}  // namespace

const char kPlayedToItsEnd[] = "check the scenario played to its end: ok";

std::vector<std::string> RunProblems(const Played& played) {
    std::vector<std::string> problems;
    const std::string& who = played.build->label;
    const std::vector<std::string> transcript = transcripts::Lines(played.transcript);
    const std::vector<std::string> checks = transcripts::Lines(played.checks);
    std::vector<std::string> told, failed;
    for (const std::string& line : transcript)
        if (StartsWith(line, "!")) told.push_back(line);
    for (const std::string& line : checks)
        if (StartsWith(line, "check ") && line.find(": FAILED") != std::string::npos)
            failed.push_back(line);
    if (!played.ended.Exited(0)) {
        // What it said, unless its own failures below say it.
        std::string said = played.build->Standin() ? played.output : played.checks;
        // The tail is kept, as the words nearest the end of the run tell most about why it
        // stopped: of 5000 bytes, the last 2000 stay.
        if (said.size() > 2000) said = "..." + said.substr(said.size() - 2000);
        if (!told.empty() || !failed.empty()) said.clear();
        problems.push_back(who + " " + played.ended.text + ", its transcript ending " +
                           LastLine(transcript) + (said.empty() ? "" : "; it said:\n" + said));
    }
    // A transcript file that is there but has no lines counts the same as none.
    if (!played.hasTranscript || transcript.empty())
        problems.push_back(who + " printed nothing: no transcript at " + played.transcriptFile);
    Quote(problems, who, "wrote", told);
    Quote(problems, who, "failed a check", failed);
    if (played.build->Standin()) {
        if (!played.hasChecks)
            problems.push_back(who + " wrote no checks");
        else if (checks.empty() || checks.back() != kPlayedToItsEnd)
            problems.push_back(who + " did not play to its end: its checks end " +
                               LastLine(checks) + ", not \"" + kPlayedToItsEnd + "\"");
    }
    return problems;
}

}  // namespace e2e
