// Checks the stand-in's runs of the Launchpad's Modules tab on one edition
// (the driver's modules-tab makes them): the shipped DLL listed with exactly its
// category and description, a file without strings under "Miscellaneous"
// with an empty info pane, neither load running the file's code, and a file
// that is not there refused where the stand-in says.
//
//   vantrel_check_modules_tab DIR EXIT_VANTRELMFD EXIT_NOSTRINGS EXIT_ABSENT
//
// DIR holds ENTRY.txt, ENTRY.checks.txt and ENTRY.output.txt of each run
// (VantrelMFD, NoStrings, Absent); the exit codes are the runs'.  Exit code
// 0: all as it should be; 1: not (every problem is printed); 2: the command
// line is wrong or DIR is no folder it can read.
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "tests/e2e/ModulesTabCheck.h"

namespace {

bool ExitCode(const char* text, int& code) {
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (*text == '\0' || *end != '\0' || value < -1000000 || value > 1000000) return false;
    code = static_cast<int>(value);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    int shipped = 0, bare = 0, absent = 0;
    if (argc != 5 || !ExitCode(argv[2], shipped) || !ExitCode(argv[3], bare) ||
        !ExitCode(argv[4], absent)) {
        std::cerr << "usage: vantrel_check_modules_tab DIR EXIT_VANTRELMFD EXIT_NOSTRINGS "
                     "EXIT_ABSENT\n";
        return 2;
    }
    const std::string dir = argv[1];
    std::error_code error;
    if (!std::filesystem::is_directory(dir, error)) {
        std::cerr << "vantrel_check_modules_tab: cannot read " << dir << ": no such folder\n";
        return 2;
    }
    modulestab::Runs runs;
    runs.shipped = modulestab::ReadRun(dir, "VantrelMFD", shipped);
    runs.bare = modulestab::ReadRun(dir, "NoStrings", bare);
    runs.absent = modulestab::ReadRun(dir, "Absent", absent);
    const std::vector<std::string> problems = modulestab::Problems(runs);
    for (const std::string& problem : problems) std::cout << problem << "\n";
    if (!problems.empty()) return 1;
    std::cout << "the Modules tab shows VantrelMFD under \"MFD modes\" with its description, "
                 "NoStrings under \"Miscellaneous\", and refuses Absent.dll\n";
    return 0;
}
