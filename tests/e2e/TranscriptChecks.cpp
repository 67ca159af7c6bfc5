#include "tests/e2e/TranscriptChecks.h"

#include <algorithm>
#include <iterator>

#include "tests/e2e/Transcripts.h"

namespace transcriptchecks {
namespace {

// A line shorter than start compares unequal, so no length test is needed first.
bool StartsWith(const std::string& line, const std::string& start) {
    return line.compare(0, start.size(), start) == 0;
}

// The lines of every "> hostscenario" step: from the one after it up to
// the next command ("> " line).
std::vector<std::string> StepLines(const std::vector<std::string>& transcript, bool& found) {
    std::vector<std::string> step;
    bool in_step = false;
    found = false;
    for (const std::string& line : transcript) {
        // The order of these three tests keeps command lines out of the step: a command ends the
        // step before the push, and a hostscenario line starts one only after it.
        if (StartsWith(line, "> ")) in_step = false;
        if (in_step) step.push_back(line);
        if (StartsWith(line, "> hostscenario ")) in_step = found = true;
    }
    return step;
}

bool Holds(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The build's transcript with each of its own texts put back as native
// writes it, each found after the one before and replaced once; false,
// with what is missing added to problems, unless every one is there.
bool PutBackNative(const Build& build, const std::vector<std::string>& native_texts,
                   std::string& as_native, std::vector<std::string>& problems) {
    // The loop below indexes own_texts by the native count, so unequal counts must stop here.
    if (build.own_texts.size() != native_texts.size()) {
        problems.push_back(build.label + ": " + std::to_string(build.own_texts.size()) +
                           " texts of its own for " + std::to_string(native_texts.size()) +
                           " native ones");
        return false;
    }
    bool all_there = true;
    // Where the part of the build's transcript not yet copied begins.
    size_t rest = 0;
    for (size_t i = 0; i < native_texts.size(); ++i) {
        const std::string& own = build.own_texts[i];
        // An empty text would be found at rest itself, and the native text would go in with
        // nothing taken out.
        const size_t at = own.empty() ? std::string::npos : build.transcript.find(own, rest);
        if (at == std::string::npos) {
            problems.push_back(own.empty() ? build.label + ": an empty text of its own"
                                           : "the " + build.label + " transcript lacks " + own +
                                                 " (after the texts before it)");
            all_there = false;
            // rest stays where it was, so the texts after a missing one are still looked for.
            continue;
        }
        // With rest at 0 and the own text 94.13km at offset 26, the first 26 characters are
        // copied, 94.12km follows and rest becomes 33.
        as_native += build.transcript.substr(rest, at - rest) + native_texts[i];
        rest = at + own.size();
    }
    as_native += build.transcript.substr(rest);
    return all_there;
}

}  // namespace

std::vector<std::string> HostScenarioStepProblems(const std::vector<std::string>& transcript,
                                                  const HostScenarioStep& step) {
    std::vector<std::string> problems;
    bool found = false;
    const std::vector<std::string> lines = StepLines(transcript, found);
    if (!found) problems.push_back("The transcript has no \"> hostscenario\" step");
    if (!Holds(lines, step.note)) problems.push_back("The step lacks the line: " + step.note);
    if (!step.opens.empty()) {
        const std::string expected[] = {
            "< MsgProc(4,hostdata,0)=0",
            "< MsgProc(1," + step.size + ",focusvessel)=" + step.opens,
            "< " + step.opens + ".ReadStatus(scenariofile)",
        };
        // Each after the last one found, so that a line out of order is
        // named and the ones after it are still held to the order.
        auto after = lines.begin();
        for (const std::string& line : expected) {
            const auto at = std::find(after, lines.end(), line);
            if (at == lines.end())
                problems.push_back("The step lacks, after the lines before it: " + line);
            else
                after = at + 1;
        }
        // Those are the step's only calls into the module ("< " lines), each
        // once: every other display (one of the host's own modes, a
        // vessel's own mode, or one that stays off) calls none.
        bool seen[std::size(expected)] = {};
        for (const std::string& line : lines) {
            if (!StartsWith(line, "< ")) continue;
            const auto at = std::find(std::begin(expected), std::end(expected), line);
            const size_t index = static_cast<size_t>(at - std::begin(expected));
            if (at != std::end(expected) && !seen[index])
                seen[index] = true;
            else
                problems.push_back("The step calls the module beyond opening " + step.opens + ": " +
                                   line);
        }
    } else {
        for (const std::string& line : lines)
            if (!StartsWith(line, "+ "))
                problems.push_back("The step should only note, and wrote: " + line);
        for (const std::string& line : transcript)
            if (line.find("MsgProc(") != std::string::npos ||
                line.find("ReadStatus") != std::string::npos)
                problems.push_back("No call into the module was due, and there was: " + line);
    }
    for (const std::string& line : step.drawn)
        if (!Holds(transcript, line)) problems.push_back("The transcript lacks the line: " + line);
    return problems;
}

std::vector<std::string> SameButForProblems(const std::string& native_transcript,
                                            const std::vector<std::string>& native_texts,
                                            const std::vector<Build>& builds) {
    std::vector<std::string> problems;
    for (const std::string& text : native_texts)
        if (text.empty())
            problems.push_back("an empty native text, which every transcript holds");
        else if (native_transcript.find(text) == std::string::npos)
            problems.push_back("the native transcript lacks " + text);
    const std::vector<std::string> native_lines = transcripts::Lines(native_transcript);
    for (const Build& build : builds) {
        std::string as_native;
        // The reason is already in problems, and a partly rewritten transcript would only add a
        // misleading difference.
        if (!PutBackNative(build, native_texts, as_native, problems)) continue;
        const std::string difference = transcripts::FirstDifference(
            "native (recording host)", native_lines,
            build.label + " with its runtime's texts as native", transcripts::Lines(as_native));
        if (!difference.empty())
            problems.push_back(build.label + " differs from native beyond its runtime's texts:\n" +
                               difference);
    }
    return problems;
}

}  // namespace transcriptchecks
