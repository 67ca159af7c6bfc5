// Holds a native transcript to what a test expects of it beyond the
// comparison of the builds (TranscriptChecks.h says what each check is):
//
//   vantrel_check_transcript host-scenario-step --note LINE
//       [--opens DISPLAY --size WxH] [--drawn FILE] TRANSCRIPT
//   vantrel_check_transcript same-but-for NATIVE_TRANSCRIPT NATIVE_TEXTS
//       LABEL TRANSCRIPT OWN_TEXTS [LABEL TRANSCRIPT OWN_TEXTS ...]
//
// The lists (--drawn, NATIVE_TEXTS, OWN_TEXTS) are files of one line or
// text a line, so that no shell or CMake list rule touches what they hold.
// Exit code 0: all as it should be; 1: not (every problem is printed); 2:
// the command line is wrong or a file cannot be read.
#include <iostream>
#include <string>
#include <vector>

#include "tests/e2e/TranscriptChecks.h"
#include "tests/e2e/Transcripts.h"

namespace {

const char kUsage[] =
    "usage: vantrel_check_transcript host-scenario-step --note LINE [--opens DISPLAY --size WxH] "
    "[--drawn FILE] TRANSCRIPT\n"
    "       vantrel_check_transcript same-but-for NATIVE_TRANSCRIPT NATIVE_TEXTS LABEL TRANSCRIPT "
    "OWN_TEXTS [LABEL TRANSCRIPT OWN_TEXTS ...]\n";

int Usage() {
    std::cerr << kUsage;
    return 2;
}

bool Read(const std::string& path, std::string& text) {
    if (transcripts::ReadFile(path, text)) return true;
    std::cerr << "vantrel_check_transcript: cannot read " << path << "\n";
    return false;
}

bool ReadList(const std::string& path, std::vector<std::string>& lines) {
    std::string text;
    if (!Read(path, text)) return false;
    lines = transcripts::Lines(text);
    return true;
}

int Report(const std::vector<std::string>& problems, const std::string& success) {
    for (const std::string& problem : problems) std::cout << problem << "\n";
    if (!problems.empty()) return 1;
    std::cout << success << "\n";
    return 0;
}

int HostScenarioStep(int argc, char** argv) {
    transcriptchecks::HostScenarioStep step;
    bool has_note = false;
    std::string transcript_file;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool valued =
            arg == "--note" || arg == "--opens" || arg == "--size" || arg == "--drawn";
        if (valued && i + 1 == argc) return Usage();
        if (arg == "--note") {
            step.note = argv[++i];
            has_note = true;
        } else if (arg == "--opens") {
            step.opens = argv[++i];
        } else if (arg == "--size") {
            step.size = argv[++i];
        } else if (arg == "--drawn") {
            if (!ReadList(argv[++i], step.drawn)) return 2;
        } else if (transcript_file.empty() && arg.compare(0, 2, "--") != 0) {
            transcript_file = arg;
        } else {
            return Usage();
        }
    }
    if (!has_note || transcript_file.empty() || step.opens.empty() != step.size.empty())
        return Usage();
    std::string text;
    if (!Read(transcript_file, text)) return 2;
    const std::string opened =
        step.opens.empty() ? "nothing opens" : step.opens + " opens at " + step.size;
    return Report(transcriptchecks::HostScenarioStepProblems(transcripts::Lines(text), step),
                  "the step notes \"" + step.note + "\", " + opened +
                      ", and the transcript holds " + std::to_string(step.drawn.size()) +
                      " lines drawn");
}

int SameButFor(int argc, char** argv) {
    if (argc < 7 || (argc - 4) % 3 != 0) return Usage();
    std::string native;
    std::vector<std::string> native_texts;
    if (!Read(argv[2], native) || !ReadList(argv[3], native_texts)) return 2;
    std::vector<transcriptchecks::Build> builds;
    std::string success;
    for (int i = 4; i < argc; i += 3) {
        transcriptchecks::Build build;
        build.label = argv[i];
        if (!Read(argv[i + 1], build.transcript) || !ReadList(argv[i + 2], build.own_texts))
            return 2;
        builds.push_back(build);
        success += (success.empty() ? "" : "\n") + build.label + ": " +
                   std::to_string(transcripts::Lines(native).size()) +
                   " lines the same as native once its " + std::to_string(build.own_texts.size()) +
                   " texts of its own are put back as native writes them";
    }
    return Report(transcriptchecks::SameButForProblems(native, native_texts, builds), success);
}

}  // namespace

int main(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "host-scenario-step") return HostScenarioStep(argc, argv);
    if (command == "same-but-for") return SameButFor(argc, argv);
    return Usage();
}
