// The case of a scenario (or a flight, or a host scenario file) played on
// every build given and compared line for line:
//
//   play [--not-picked] PLAY OPTIONS...
//
// --not-picked: the box pick passed this scenario over (PlayCase.h).
#include "tests/e2e/PlayCase.h"

#include <algorithm>
#include <regex>

#include "tests/e2e/Case.h"
#include "tests/e2e/Transcripts.h"

namespace e2e {
namespace {

// compare stops at the text's end, so a text shorter than start is unequal and no error.
bool StartsWith(const std::string& text, const std::string& start) {
    return text.compare(0, start.size(), start) == 0;
}

// A flight's event lines start "at T"; a script's commands stand alone.
const std::regex kOpensTheBox(
    "^[ \t]*(at [0-9.]+ )?(key ([^ ]+ )?0x14|button ([^ ]+ )?0 [0-9]+)([ \t].*)?$");
// The space after box is required: "at 12.5 box 2" matches, a bare "box" does not.
const std::regex kChoosesABox("^[ \t]*(at [0-9.]+ )?box .*$");

// Files among the play options that must be there: the host scenario
// file, and the scenario (a word that is no option and no KEY=VALUE).
std::vector<std::string> Inputs(const std::vector<std::string>& options) {
    std::vector<std::string> inputs;
    // An option's value is stepped over with it, so that it is not taken for a scenario: from
    // --cockpit generic a.scn X=1 only a.scn is left. A --host-scenario at the very end has no
    // value, falls to the next branch and adds nothing.
    for (size_t i = 0; i < options.size(); ++i) {
        const std::string& word = options[i];
        if (word == "--host-scenario" && i + 1 < options.size())
            inputs.push_back(options[++i]);
        else if (StartsWith(word, "--"))
            ++i;  // every play option but these has a value
        else if (word.find('=') == std::string::npos)
            inputs.push_back(word);
    }
    return inputs;
}

}  // namespace

// Both findings are gathered over the whole text and weighed at the end, so a box line counts as a
// choice even when it comes after the line that opens.
bool OpensTheBoxUnchosen(const std::string& text) {
    bool opens = false, chooses = false;
    for (std::string line : transcripts::Lines(text)) {
        // regex_match must match the whole line, so with a carriage return left from a CRLF ending
        // "key 0x14" would not count as opening the box.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        opens = opens || std::regex_match(line, kOpensTheBox);
        chooses = chooses || std::regex_match(line, kChoosesABox);
    }
    return opens && !chooses;
}

std::string MissedByThePick(const std::vector<std::string>& transcript) {
    const auto starts = [&](const char* start) {
        return std::any_of(transcript.begin(), transcript.end(),
                           [&](const std::string& line) { return StartsWith(line, start); });
    };
    if (!starts("oapiOpenInputBox(") || starts("> box ")) return "";
    return "the scenario opens the host's box and chooses no generation, so it should play "
           "under the released hosts' box too; the driver's pick by the scenario's text "
           "(OpensTheBoxUnchosen) missed it";
}

std::string Unframed(const std::vector<std::string>& transcript) {
    for (const std::string& line : transcript)
        if (StartsWith(line, "+ the generic cockpit frames ")) return "";
    return "the generic cockpit framed no display: no \"+ the generic cockpit frames\" line";
}

std::vector<std::string> Figures(const std::string& label, const std::vector<std::string>& lines,
                                 bool transcript) {
    std::vector<std::string> figures;
    const std::regex memory("^check measure [0-9]+: (peak|private) memory.*$");
    for (const std::string& line : lines) {
        // A transcript gives its measure lines as they stand and leaves label unused. Checks give
        // only lines such as "check measure 2: peak memory", with the label in front to tell the
        // builds apart.
        if (transcript ? StartsWith(line, "= measure ") : std::regex_match(line, memory))
            figures.push_back(transcript ? line : label + ": " + line);
    }
    return figures;
}

Verdict PlayCase(const Context& context, const std::vector<std::string>& args) {
    Verdict verdict;
    std::vector<std::string> options = args;
    const bool notPicked = !options.empty() && options[0] == "--not-picked";
    // The flag is meant for this case and not for the player, so it is taken out before the
    // options are passed on. It counts only as the first word.
    if (notPicked) options.erase(options.begin());
    // Inputs are read before anything is played, so a missing one makes the case unusable instead
    // of a failed play. A later finding replaces an earlier one, and having no build replaces them
    // all.
    for (const std::string& input : Inputs(options)) {
        std::string text;
        if (!transcripts::ReadFile(input, text)) verdict.unusable = "cannot read " + input;
    }
    if (context.builds.builds.empty()) verdict.unusable = "no build to play on";
    if (!verdict.unusable.empty()) return verdict;

    std::vector<const Build*> builds;
    for (const Build& build : context.builds.builds) builds.push_back(&build);
    PlayOn play;
    play.args = options;
    play.folder = context.work;
    play.stem = "play";
    const std::vector<Played> played = PlayEverywhere(context, verdict, builds, play);
    Compare(played, verdict);

    // The first transcript speaks for the rest because Compare has just held the builds to each
    // other. Indexing it needs at least one play, so the return above for an empty list of builds
    // must stay ahead of it.
    const std::vector<std::string> first = transcripts::Lines(played[0].transcript);
    bool generic = false;
    for (size_t i = 0; i + 1 < options.size(); ++i)
        generic = generic || (options[i] == "--cockpit" && options[i + 1] == "generic");
    const std::string unframed = Unframed(first), missed = MissedByThePick(first);
    // A missing frame line matters only in the generic cockpit, and an unchosen box only when the
    // pick passed the scenario over, so each finding waits for its own condition.
    if (generic && !unframed.empty()) verdict.problems.push_back(unframed);
    if (notPicked && !missed.empty()) verdict.problems.push_back(missed);

    const std::vector<std::string> measures = Figures("", first, true);
    verdict.said.insert(verdict.said.end(), measures.begin(), measures.end());
    for (const Played& each : played) {
        const std::vector<std::string> figures =
            Figures(each.build->name, transcripts::Lines(each.checks), false);
        verdict.said.insert(verdict.said.end(), figures.begin(), figures.end());
    }
    return verdict;
}

}  // namespace e2e
