// The case of the Launchpad's Modules tab as the stand-in given shows it
// (Orbiter.exe --modules-tab), under its edition's own Wine:
//
//   modules-tab GUIDE
//
// the shipped VantrelMFD.dll loaded as a data file, a file without a
// string table (a copy of the stand-in itself, under a DLL's name) and a
// file that is not there.  ModulesTabCheck.h holds the three runs to what
// the tab must show, and check_guide.py the pilot's guide's (GUIDE) quote
// of the info pane to the description the DLL showed.
#include <filesystem>
#include <iterator>

#include "tests/e2e/Case.h"
#include "tests/e2e/ModulesTabCheck.h"

namespace e2e {

Verdict ModulesTabCase(const Context& context, const std::vector<std::string>& args) {
    Verdict verdict;
    const std::vector<const Build*> editions = context.builds.Editions();
    if (args.size() != 1 || editions.size() != 1 || context.builds.python.empty()) {
        verdict.unusable = "modules-tab GUIDE, with one stand-in and --python";
        return verdict;
    }
    const Build& standin = *editions[0];
    const std::string& dir = context.work;
    const std::string bare = dir + "/NoStrings.dll";
    std::error_code error;
    std::filesystem::copy_file(standin.program + "/Orbiter.exe", bare,
                               std::filesystem::copy_options::overwrite_existing, error);
    if (error) verdict.problems.push_back("cannot copy " + standin.program + "/Orbiter.exe");
    // The shipped DLL is the one the launcher names first; the copy and the
    // file that is not there are named again after --modules-tab, whose own
    // --dll wins.
    const struct {
        const char* entry;
        std::vector<std::string> args;
    } runs[] = {
        {"VantrelMFD", {"--out", dir + "/VantrelMFD.txt"}},
        {"NoStrings", {"--dll", bare, "--out", dir + "/NoStrings.txt"}},
        {"Absent", {"--dll", dir + "/Absent.dll"}},
    };
    int exits[std::size(runs)] = {};
    for (size_t i = 0; i < std::size(runs); ++i) {
        std::vector<std::string> words = {"--", "--modules-tab"};
        words.insert(words.end(), runs[i].args.begin(), runs[i].args.end());
        words.insert(words.end(), {"--checks", dir + "/" + runs[i].entry + ".checks.txt"});
        const Helper run =
            RunStandin(context, standin, std::string(runs[i].entry) + ".output", words);
        exits[i] = run.ended.exitCode;
        if (run.ended.how != programs::Ended::How::Exited)
            verdict.problems.push_back(standin.label + " " + runs[i].entry + ": " + run.ended.text);
    }
    modulestab::Runs shown;
    shown.shipped = modulestab::ReadRun(dir, "VantrelMFD", exits[0]);
    shown.bare = modulestab::ReadRun(dir, "NoStrings", exits[1]);
    shown.absent = modulestab::ReadRun(dir, "Absent", exits[2]);
    const std::vector<std::string> problems = modulestab::Problems(shown);
    verdict.Add(problems);
    if (problems.empty())
        verdict.said.push_back(standin.label +
                               ": the Modules tab shows VantrelMFD under \"MFD modes\" with its "
                               "description, NoStrings under \"Miscellaneous\", and refuses "
                               "Absent.dll");
    const Helper guide =
        RunHelper(context, "check-guide",
                  {context.builds.python, context.Source("tests/guide/check_guide.py"),
                   "description", "--guide", args[0], dir + "/VantrelMFD.txt"});
    if (!guide.ended.Exited(0))
        verdict.problems.push_back("check_guide.py description " + guide.ended.text + ":\n" +
                                   guide.said);
    else
        verdict.said.push_back(guide.said);
    return verdict;
}

}  // namespace e2e
