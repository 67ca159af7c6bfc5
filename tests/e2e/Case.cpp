/*
 * Plays one set of options on several builds, turns the outcomes into a verdict, and runs helper
 * programs whose output is read back. PlayEverywhere plays the builds one after another and adds
 * what RunProblems finds; its result goes to Compare, which holds the transcripts to the first
 * one, so the order of the builds decides which is the reference. RunStandin puts the launcher's
 * words before the caller's and goes through RunHelper.
 */
#include "tests/e2e/Case.h"

#include "tests/e2e/RunEnds.h"
#include "tests/e2e/Transcripts.h"

namespace e2e {

std::string Context::Tool(const std::string& name) const {
    const auto found = tools.find(name);
    return found == tools.end() ? "" : found->second;
}

std::vector<Played> PlayEverywhere(const Context& context, Verdict& verdict,
                                   const std::vector<const Build*>& builds, const PlayOn& play) {
    std::vector<Played> played;
    for (const Build* build : builds) {
        PlayOn on = play;
        on.stem = play.stem + "." + build->name;
        if (on.seconds == 0) on.seconds = context.runSeconds;
        played.push_back(Play(context.builds, *build, on));
        verdict.Add(RunProblems(played.back()));
    }
    return played;
}

void Compare(const std::vector<Played>& played, Verdict& verdict) {
    // With no reference transcript there is nothing to hold the others to; that run's own problem
    // comes from RunProblems.
    if (played.empty() || !played[0].hasTranscript) return;
    const std::vector<std::string> first = transcripts::Lines(played[0].transcript);
    bool same = true;
    std::string labels;
    for (const Played& other : played) {
        labels += " [" + other.build->label + "]";
        if (&other == &played[0] || !other.hasTranscript) {
            // The first build's own turn leaves same as it was. A build without a transcript only
            // withholds the "lines the same on" words, since PlayEverywhere has already put its
            // problem into the verdict.
            same = same && other.hasTranscript;
            continue;
        }
        const std::string difference =
            transcripts::FirstDifference(played[0].build->label, first, other.build->label,
                                         transcripts::Lines(other.transcript));
        if (difference.empty()) continue;
        verdict.problems.push_back(difference);
        same = false;
    }
    if (same)
        verdict.said.push_back(std::to_string(first.size()) + " transcript lines the same on" +
                               labels);
}

Helper RunHelper(const Context& context, const std::string& stem,
                 const std::vector<std::string>& args, int seconds,
                 const std::vector<std::string>& environment) {
    programs::Command command;
    command.args = args;
    command.out = command.err = context.work + "/" + stem + ".txt";
    command.seconds = seconds;
    command.environment = environment;
    Helper helper;
    helper.ended = programs::Run(command);
    transcripts::ReadFile(command.out, helper.said);
    return helper;
}

Helper RunStandin(const Context& context, const Build& build, const std::string& stem,
                  const std::vector<std::string>& args, int seconds) {
    std::vector<std::string> command = LauncherWords(context.builds, build);
    command.insert(command.end(), args.begin(), args.end());
    return RunHelper(context, stem, command, seconds);
}

}  // namespace e2e
