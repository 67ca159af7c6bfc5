// What a transcript must show beyond being the same as the others:
//   - a host scenario file's opening: what the step that opened it wrote
//     (the lines after the "> hostscenario" line up to the next command),
//     and lines the transcript drew after it;
//   - a build whose C runtime writes some texts its own way: that it
//     differs from native in exactly those texts and nowhere else.
#pragma once

#include <string>
#include <vector>

namespace transcriptchecks {

// What a case of vantrel_host_scenario expects of the native transcript.
struct HostScenarioStep {
    // A line of the step, exactly.
    std::string note;
    // The display that opens ("left") at its size ("256x256"): the step
    // sends MsgProc(4), then MsgProc(1) of that size on the focus vessel
    // answered with the display, then calls its ReadStatus, in that order,
    // and calls the module for nothing else: no other display (a vessel's
    // own mode, one of the host's, one that stays off) calls it.
    // Empty: none opens, so the step only notes ("+ " lines) and the
    // transcript holds no call into the module at all.
    std::string opens;
    std::string size;
    // Lines the transcript holds exactly, anywhere.
    std::vector<std::string> drawn;
};

// Every way the transcript (its lines) falls short of `step`, each a line
// of its own; none when it shows all.
std::vector<std::string> HostScenarioStepProblems(const std::vector<std::string>& transcript,
                                                  const HostScenarioStep& step);

// A build's transcript and the texts in it its C runtime writes its own
// way, in the order the transcript has them; the i-th stands for the i-th
// native text.
struct Build {
    std::string label;
    std::string transcript;
    std::vector<std::string> own_texts;
};

// Each native text must be in the native transcript.  Each build's
// transcript, with each of its own texts put back as native writes it, must
// be the native transcript line for line.  Each own text is found after
// the one before and replaced once, so that one text a build writes for
// two values (msvcrt's -1.#J for -inf and for a NaN) maps back to each in
// turn.  Every problem is a paragraph of its own; none when all holds.
std::vector<std::string> SameButForProblems(const std::string& native_transcript,
                                            const std::vector<std::string>& native_texts,
                                            const std::vector<Build>& builds);

}  // namespace transcriptchecks
