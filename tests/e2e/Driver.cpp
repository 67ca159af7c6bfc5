// The end-to-end driver: plays a case on the builds it is given, compares
// their transcripts, holds them to what the case expects, and writes one
// verdict, naming the first difference and every run that fell short.
//
//   vantrel_e2e [BUILDS] --work DIR [--source DIR] [--tool NAME=PATH ...]
//               [--run-seconds N] KIND WORDS...
//   vantrel_e2e [BUILDS] --work BASE --source DIR [--tool NAME=PATH ...]
//               list e2e|browser CTEST_FILE
//
// BUILDS: --native RUNNER, --preview RUNNER, --x86 TREE PREFIX, --x64 TREE
// PREFIX, --page PAGE, with --launcher scripts/standin.sh, --page-driver
// tests/browser/preview_browser.py and --python PYTHON (Builds.h).  --work
// is the case's own folder, emptied first; --source the source tree;
// --tool names a program a case hands its files to (frames, raster-compare,
// readobj).  The kinds, each described where it is written:
//
//   play [--not-picked] PLAY OPTIONS...          PlayCase.cpp
//   standin-checks                                StandinChecks.cpp
//   runtime-difference SCENARIO                   RuntimeDifferences.cpp
//   host-scenario ROW                             HostScenarios.cpp
//   flight coverage|showcase [--box B]            FlightCases.cpp
//   frames SCENARIO, frames-agree WORD DIR DIR, pixels WxH N   FramesCases.cpp
//   modules-tab GUIDE                             ModulesTabCase.cpp
//   guide-controls SCENARIO GUIDE, pictures NATIVE_TREE        GuideCases.cpp
//   standin-parts                                 StandinParts.cpp
//
// `list` writes the ctest script of the family's cases (FoundCases.h) into
// CTEST_FILE.
//
// Exit code 0: the case passed; 1: it did not (every problem is printed);
// 2: the command line is wrong, or an input is not there (named).
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "tests/e2e/Case.h"
#include "tests/e2e/FoundCases.h"

namespace {

using namespace e2e;

const struct {
    const char* name;
    Kind kind;
} kKinds[] = {
    {"play", PlayCase},
    {"standin-checks", StandinChecksCase},
    {"runtime-difference", RuntimeDifferenceCase},
    {"host-scenario", HostScenarioCase},
    {"flight", FlightCase},
    {"frames", FramesCase},
    {"frames-agree", FramesAgreeCase},
    {"pixels", PixelsCase},
    {"modules-tab", ModulesTabCase},
    {"guide-controls", GuideControlsCase},
    {"pictures", PicturesCase},
    {"standin-parts", StandinPartsCase},
};

int Usage(const std::string& problem) {
    std::cerr << "vantrel_e2e: " << problem
              << "\nusage: vantrel_e2e [BUILDS] --work DIR [--source DIR] [--tool NAME=PATH ...] "
                 "[--run-seconds N] KIND WORDS...\n"
                 "       vantrel_e2e [BUILDS] --work BASE --source DIR [--tool NAME=PATH ...] "
                 "list e2e|browser CTEST_FILE\n"
                 "(the kinds and BUILDS: the comment at the top of tests/e2e/Driver.cpp)\n";
    return 2;
}

// The driver's own path, for the ctest script's commands.
std::string Itself(const char* argv0) {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? argv0 : self.string();
}

// The mark of a case's own folder, which the driver alone empties.
const char kMark[] = ".vantrel-e2e-case";

// Empties the case's folder, or makes it: a folder that holds anything
// but is not marked as a case's is left alone, and refused.
std::string Afresh(const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code error;
    if (fs::exists(folder, error)) {
        const bool empty = fs::is_directory(folder, error) && fs::is_empty(folder, error);
        if (!empty && !fs::exists(folder + "/" + kMark, error))
            return folder + " holds files of its own: a case's folder is the case's alone";
        fs::remove_all(folder, error);
    }
    fs::create_directories(folder, error);
    std::ofstream(folder + "/" + kMark);
    if (error || !fs::exists(folder + "/" + kMark)) return "cannot make " + folder;
    return "";
}

int List(const Context& context, const std::vector<std::string>& words, const char* argv0) {
    if (words.size() != 2 || context.work.empty() || context.source.empty())
        return Usage("list e2e|browser CTEST_FILE, with --work and --source");
    std::vector<std::string> problems;
    const std::vector<FoundCase> cases = FoundCases(context, words[0], problems);
    for (const std::string& problem : problems) std::cerr << "vantrel_e2e: " << problem << "\n";
    if (!problems.empty()) return 2;
    std::ofstream(words[1], std::ios::binary) << CtestScript(context, Itself(argv0), cases);
    std::cout << cases.size() << " cases found\n";
    return 0;
}

int Print(const Context& context, const Verdict& verdict) {
    if (!verdict.unusable.empty()) {
        std::cerr << "vantrel_e2e: " << verdict.unusable << "\n";
        return 2;
    }
    for (std::string said : verdict.said) {
        while (!said.empty() && said.back() == '\n') said.pop_back();
        std::cout << said << "\n";
    }
    if (verdict.problems.empty()) {
        std::cout << "ok\n";
        return 0;
    }
    std::cout << "FAILED, " << verdict.problems.size() << " problem(s):\n";
    for (const std::string& problem : verdict.problems) std::cout << problem << "\n";
    std::cout << "Its files: " << context.work << "\n";
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    Context context;
    int i = 1;
    for (; i < argc; ++i) {
        const std::string option = argv[i];
        const bool valued = i + 1 < argc;
        if (ReadBuildOption(argc, argv, &i, context.builds)) continue;
        if (option == "--work" && valued) {
            context.work = Absolute(argv[++i]);
        } else if (option == "--source" && valued) {
            context.source = Absolute(argv[++i]);
        } else if (option == "--run-seconds" && valued) {
            context.runSeconds = std::atoi(argv[++i]);
            if (context.runSeconds <= 0) return Usage("--run-seconds takes seconds");
        } else if (option == "--tool" && valued) {
            const std::string tool = argv[++i];
            const size_t equals = tool.find('=');
            if (equals == std::string::npos || equals == 0) return Usage("--tool NAME=PATH");
            context.tools[tool.substr(0, equals)] = Absolute(tool.substr(equals + 1));
        } else {
            break;
        }
    }
    if (i == argc) return Usage("no kind of case given");
    const std::string kind = argv[i];
    const std::vector<std::string> words(argv + i + 1, argv + argc);
    if (kind == "list") return List(context, words, argv[0]);
    for (const auto& each : kKinds) {
        if (kind != each.name) continue;
        if (context.work.empty()) return Usage("--work DIR: the case's own folder");
        const std::string problem = Afresh(context.work);
        if (!problem.empty()) return Usage(problem);
        return Print(context, each.kind(context, words));
    }
    return Usage("no kind of case named " + kind);
}
