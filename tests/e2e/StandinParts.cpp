// The case of the stand-in's parts (its import table walk, high heap and
// module heap), tested in a program of their own under Wine against the
// stand-in given's VantrelMFD.dll:
//
//   standin-parts
//
// Its checks, group by group, with every failure's file and line, come on
// its stderr; its walk of the imports on stdout, which llvm-readobj
// (--tool readobj=PATH) holds to the file.
#include "tests/e2e/StandinParts.h"

#include <regex>

#include "tests/e2e/Case.h"
#include "tests/e2e/Transcripts.h"

namespace e2e {
namespace {

// Each line gets its own line break and indent in front, so the result can follow a heading that
// ends in a colon, and an empty list adds nothing.
std::string Listed(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += "\n  " + line;
    return text;
}

}  // namespace

// Both texts are reduced to the same "dll NAME" and "import DLL NAME" lines, then compared as
// whole lists, so order and repeats count as well as names.
std::vector<std::string> ImportsProblems(const std::string& walk, const std::string& readobj,
                                         size_t* count) {
    std::vector<std::string> walked, walkedDlls, read, readDlls;
    for (std::string line : transcripts::Lines(walk)) {
        // The walk comes from a Windows program, whose lines may end in "\r\n"; a "\r" left on
        // would make every line differ from llvm-readobj's.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.compare(0, 7, "import ") == 0) walked.push_back(line);
        if (line.compare(0, 4, "dll ") == 0) walkedDlls.push_back(line);
    }
    const std::regex name("^ *Name: (.+)$"), symbol("^ *Symbol: (.*) \\(([0-9]+)\\)$");
    // The DLL last named; each symbol belongs to it until the next "Name:" line.
    std::string current;
    std::smatch match;
    for (const std::string& line : transcripts::Lines(readobj)) {
        if (std::regex_match(line, match, name)) {
            current = match[1];
            readDlls.push_back("dll " + current);
        } else if (std::regex_match(line, match, symbol)) {
            // A named import's number is dropped. With no name the number is the ordinal: under
            // "Name: A.dll", "Symbol: Foo (12)" gives "import A.dll Foo" and "Symbol:  (12)" gives
            // "import A.dll #12".
            read.push_back("import " + current + " " +
                           (match[1].length() == 0 ? "#" + match[2].str() : match[1].str()));
        }
    }
    *count = read.size();
    std::vector<std::string> problems;
    // Without this, an empty walk and an empty listing would agree and pass.
    if (read.empty()) problems.push_back("llvm-readobj lists no imports");
    if (walked != read)
        problems.push_back("the walk of the mapped image found:" + Listed(walked) +
                           "\nllvm-readobj reads the file as:" + Listed(read));
    if (walkedDlls != readDlls)
        problems.push_back("DLLs walked:" + Listed(walkedDlls) + "\nread:" + Listed(readDlls));
    return problems;
}

Verdict StandinPartsCase(const Context& context, const std::vector<std::string>& args) {
    Verdict verdict;
    const std::vector<const Build*> editions = context.builds.Editions();
    if (!args.empty() || editions.size() != 1 || context.Tool("readobj").empty()) {
        verdict.unusable = "standin-parts, with one stand-in and --tool readobj=PATH";
        return verdict;
    }
    const Build& standin = *editions[0];
    const std::string dll = standin.program + "/VantrelMFD.dll";
    programs::Command parts;
    parts.args = LauncherWords(context.builds, standin);
    parts.args.insert(parts.args.end(), {"--program", "StandinPartsTest.exe"});
    parts.out = context.work + "/walk.txt";
    parts.err = context.work + "/checks.txt";
    parts.folder = standin.program;
    const programs::Ended ended = programs::Run(parts);
    std::string walk, checks;
    transcripts::ReadFile(parts.out, walk);
    transcripts::ReadFile(parts.err, checks);
    verdict.said.push_back(checks);
    // No return here: the imports are still compared, so one run reports both kinds of problem.
    if (!ended.Exited(0))
        verdict.problems.push_back("StandinPartsTest.exe " + ended.text + " (its checks above)");
    const Helper readobj =
        RunHelper(context, "readobj", {context.Tool("readobj"), "--coff-imports", dll});
    // Without a listing there is nothing to hold the walk to, and comparing would only bury this
    // problem under false differences.
    if (!readobj.ended.Exited(0)) {
        verdict.problems.push_back("llvm-readobj could not read " + dll + ": " + readobj.said);
        return verdict;
    }
    size_t count = 0;
    verdict.Add(ImportsProblems(walk, readobj.said, &count));
    // Reached with no problems only if the parts test exited with 0 and the imports agreed, so the
    // count is never reported beside a failure.
    if (verdict.problems.empty())
        verdict.said.push_back(std::to_string(count) + " imports of " + dll +
                               " walked as llvm-readobj reads them");
    return verdict;
}

}  // namespace e2e
