/*
 * Turns command-line options into a list of builds under test plus the tools that run them, and
 * plays a scenario on one build as a child process. ReadBuildOption fills a Builds one option at a
 * time, and BuildOptions writes the same Builds back as options. Play chooses the command by the
 * build's kind, with LauncherWords and PageArgs supplying the words for two of the kinds. It then
 * reads the files the run left behind into one Played, so callers see the same fields whichever
 * kind ran.
 */
#include "tests/e2e/Builds.h"

#include <cstdio>
#include <filesystem>

#include "tests/e2e/Transcripts.h"

namespace e2e {
namespace {

Build Made(Build::Kind kind, const std::string& name, const std::string& label,
           const std::string& program, const std::string& prefix = "") {
    Build build;
    build.kind = kind;
    build.name = name;
    build.label = label;
    build.program = program;
    build.prefix = prefix;
    return build;
}

// The page driver's play: a scenario file and at most --box.
std::vector<std::string> PageArgs(const Builds& builds, const Build& build, const PlayOn& play,
                                  const std::string& transcript) {
    std::vector<std::string> args = {builds.python, builds.pageDriver, "play", build.program};
    std::vector<std::string> box;
    // A --box and its value are held back to follow the transcript: {"a.scn", "--box", "B"} ends
    // as a.scn, transcript, --box, B. The last of several wins, and a final --box without a value
    // passes through as an ordinary word.
    for (size_t i = 0; i < play.args.size(); ++i) {
        if (play.args[i] == "--box" && i + 1 < play.args.size())
            box = {"--box", play.args[++i]};
        else
            args.push_back(play.args[i]);
    }
    args.push_back(transcript);
    args.insert(args.end(), box.begin(), box.end());
    return args;
}

}  // namespace

// The pointer leads into the builds vector, so adding a build afterwards can leave it dangling.
// The first of two equal names is found.
const Build* Builds::Find(const std::string& name) const {
    for (const Build& build : builds)
        if (build.name == name) return &build;
    return nullptr;
}

std::vector<const Build*> Builds::Editions() const {
    std::vector<const Build*> editions;
    for (const Build& build : builds)
        if (build.Standin()) editions.push_back(&build);
    return editions;
}

// Purely lexical, so the path need not exist; if the current folder can't be determined, the path
// comes back unchanged.
std::string Absolute(const std::string& path) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return error ? path : absolute.lexically_normal().string();
}

// On true, *i rests on the last word used, so the caller's loop still has to step past it: "--x86
// TREE PREFIX" at 1 leaves 3. On false, for an unknown option or one short of values, neither *i
// nor builds has changed.
bool ReadBuildOption(int argc, char** argv, int* i, Builds& builds) {
    const std::string option = argv[*i];
    const auto values = [&](int count) { return *i + count < argc; };
    if ((option == "--native" || option == "--preview" || option == "--page") && values(1)) {
        const std::string program = Absolute(argv[++*i]);
        if (option == "--native")
            builds.builds.push_back(
                Made(Build::Kind::Native, "native", "native (recording host)", program));
        else if (option == "--preview")
            builds.builds.push_back(
                Made(Build::Kind::Preview, "preview", "preview (browser host, natively)", program));
        else
            builds.builds.push_back(
                Made(Build::Kind::Page, "page", "page (the preview page in Chromium)", program));
        return true;
    }
    if ((option == "--x86" || option == "--x64") && values(2)) {
        const std::string edition = option.substr(2);
        const std::string wine = edition == "x86" ? "32-bit Wine" : "64-bit Wine";
        // The two declarators are evaluated left to right, so the tree takes the first word and
        // the prefix the second.
        const std::string tree = Absolute(argv[++*i]), prefix = Absolute(argv[++*i]);
        builds.builds.push_back(
            Made(Build::Kind::Standin, edition,
                 edition + " (the " + edition + " VantrelMFD.dll, " + wine + ")", tree, prefix));
        return true;
    }
    // A repeated tool option replaces the earlier path, whereas a repeated build option adds
    // another build.
    std::string* tool = option == "--launcher"      ? &builds.launcher
                        : option == "--page-driver" ? &builds.pageDriver
                        : option == "--python"      ? &builds.python
                                                    : nullptr;
    if (tool == nullptr || !values(1)) return false;
    *tool = Absolute(argv[++*i]);
    return true;
}

// Relies on each build's name being its option without the dashes, as ReadBuildOption sets it.
// Tools without a path are left out.
std::vector<std::string> BuildOptions(const Builds& builds) {
    std::vector<std::string> options;
    for (const Build& build : builds.builds) {
        if (build.Standin())
            options.insert(options.end(), {"--" + build.name, build.program, build.prefix});
        else
            options.insert(options.end(), {"--" + build.name, build.program});
    }
    for (const auto& tool : {std::make_pair("--launcher", &builds.launcher),
                             std::make_pair("--page-driver", &builds.pageDriver),
                             std::make_pair("--python", &builds.python)})
        if (!tool.second->empty()) options.insert(options.end(), {tool.first, *tool.second});
    return options;
}

std::vector<std::string> LauncherWords(const Builds& builds, const Build& build) {
    std::vector<std::string> words = {"/bin/bash", builds.launcher};
    if (build.name == "x64") words.push_back("--x64");
    words.insert(words.end(), {"--tree", build.program, "--prefix", build.prefix});
    return words;
}

Played Play(const Builds& builds, const Build& build, const PlayOn& play) {
    Played played;
    played.build = &build;
    const std::string base = play.folder + "/" + play.stem;
    played.transcriptFile = base + ".transcript.txt";
    const std::string checks = base + ".checks.txt", out = base + ".stdout.txt",
                      err = base + ".stderr.txt";
    // Leftovers of an earlier play with the same folder and stem would otherwise pass for this
    // run's results if the program failed before writing.
    for (const std::string& file : {played.transcriptFile, checks, out, err})
        std::remove(file.c_str());
    programs::Command command;
    command.seconds = play.seconds;
    command.err = err;
    switch (build.kind) {
    case Build::Kind::Native:
    case Build::Kind::Preview:
        command.args = {build.program};
        command.args.insert(command.args.end(), play.args.begin(), play.args.end());
        // These programs' standard output is the transcript itself, so the stdout file is not
        // written for them.
        command.out = played.transcriptFile;
        break;
    case Build::Kind::Standin:
        command.args = LauncherWords(builds, build);
        command.args.insert(command.args.end(),
                            {"--", "--out", played.transcriptFile, "--checks", checks});
        // The frames folder is passed on for this kind alone; the others ignore it.
        if (!play.framesDir.empty())
            command.args.insert(command.args.end(), {"--frames", play.framesDir});
        command.args.insert(command.args.end(), play.args.begin(), play.args.end());
        command.out = out;
        command.folder = build.program;
        break;
    case Build::Kind::Page:
        command.args = PageArgs(builds, build, play, played.transcriptFile);
        command.out = out;
        break;
    }
    played.ended = programs::Run(command);
    played.hasTranscript = transcripts::ReadFile(played.transcriptFile, played.transcript);
    std::string said, more;
    if (build.Standin()) {
        played.hasChecks = transcripts::ReadFile(checks, played.checks);
        transcripts::ReadFile(out, said);
        transcripts::ReadFile(err, more);
        played.output = said + more;
    } else {
        played.hasChecks = transcripts::ReadFile(err, played.checks);
        transcripts::ReadFile(out, played.output);
    }
    return played;
}

}  // namespace e2e
