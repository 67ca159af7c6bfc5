/*
 * Turns the scenario folders and the host scenario table into ctest cases, then writes the ctest
 * script that runs them. FoundCases lists the folders, gathers cases in a Family and returns them.
 * CtestScript then renders each case as an add_test call followed by its properties. The two
 * halves share the layout of the work folder: a case's folder is the context's work folder plus
 * the case's name, and the frame comparisons rely on that. Folders and files that cannot be read
 * go into the caller's list of problems, and the search carries on.
 */
#include "tests/e2e/FoundCases.h"

#include <algorithm>
#include <filesystem>
#include <regex>

#include "tests/e2e/HostScenarios.h"
#include "tests/e2e/PlayCase.h"
#include "tests/e2e/Transcripts.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

// The Wine prefixes' fixtures, which tests/e2e/CMakeLists.txt sets up:
// the names of vantrel_fixture_x86 and vantrel_fixture_x64 in
// tests/CMakeLists.txt, which must be these.
std::string PrefixFixture(const std::string& edition) {
    // Anything but "x86" gets the 64-bit prefix, so callers check for the two known names first.
    return edition == "x86" ? "wine_prefix" : "wine_prefix64";
}

// A folder that cannot be opened yields a problem and an empty list, since the iterator then
// starts at its end.
std::vector<std::string> Scenarios(const Context& context, const std::string& folder,
                                   std::vector<std::string>& problems) {
    std::vector<std::string> files;
    const std::string path = context.Source("tests/e2e/" + folder);
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(path, error))
        if (entry.path().extension() == ".scn") files.push_back(entry.path().string());
    if (error) problems.push_back("cannot read " + path + ": " + error.message());
    // Directory order is unspecified; sorting keeps the cases in the same order from run to run.
    std::sort(files.begin(), files.end());
    return files;
}

std::string Stem(const std::string& path) { return fs::path(path).stem().string(); }

std::string Underscored(std::string name) {
    std::replace(name.begin(), name.end(), '-', '_');
    std::replace(name.begin(), name.end(), ' ', '_');
    return name;
}

// The words a "frame DISPLAY WORD" line of the scenario names its frames.
std::vector<std::string> FrameWords(const std::string& text) {
    std::vector<std::string> words;
    // The first group is the second word after "frame": "frame mfd north-up" gives "north-up".
    // Further words are ignored, and a line with no second word does not match.
    const std::regex frame("^frame [^ ]+ ([^ ]+).*$");
    std::smatch match;
    for (const std::string& line : transcripts::Lines(text))
        if (std::regex_match(line, match, frame)) words.push_back(match[1]);
    return words;
}

// Collects the cases of one family. The editions must be filled in before Scenario is called, as
// they decide both the builds and the name prefix.
struct Family {
    const Context& context;
    std::vector<std::string>& problems;
    std::vector<FoundCase> cases;
    std::vector<std::string> editions, fixtures;

    // The reference returned points into the vector, so it holds only until the next Add, which
    // may move the cases. An x86 or x64 build makes the case require its Wine prefix; other builds
    // add no fixture.
    FoundCase& Add(const std::string& name, std::vector<std::string> builds,
                   std::vector<std::string> args) {
        FoundCase found;
        found.name = name;
        found.builds = std::move(builds);
        found.args = std::move(args);
        for (const std::string& build : found.builds)
            if (build == "x86" || build == "x64")
                found.fixturesRequired.push_back(PrefixFixture(build));
        cases.push_back(found);
        return cases.back();
    }

    // A file that cannot be read is reported but still gets its case, played from an empty text
    // here.
    void Scenario(const std::string& file, bool soak) {
        std::string text;
        if (!transcripts::ReadFile(file, text)) problems.push_back("cannot read " + file);
        std::vector<std::string> builds = {"native"};
        builds.insert(builds.end(), editions.begin(), editions.end());
        // Natively alone, the sanitizers' tree among them, e2e_native_NAME.
        const std::string name = (editions.empty() ? "e2e_native_" : "e2e_") + Stem(file);
        const bool twin = OpensTheBoxUnchosen(text);
        // Remembered before adding, so that the loop below reaches both the plain case and its
        // released-box twin when the scenario is a soak.
        const size_t first = cases.size();
        if (twin) {
            Add(name, builds, {"play", file});
            Add(name + "_released_box", builds, {"play", "--box", "released", file});
        } else {
            // A scenario without a twin is told so by --not-picked; one with a twin covers both
            // ways of the box by its two cases.
            Add(name, builds, {"play", "--not-picked", file});
        }
        for (size_t i = first; soak && i < cases.size(); ++i)
            cases[i].timeout = 600, cases[i].runSeconds = 300;
    }
};

}  // namespace

std::vector<FoundCase> FoundCases(const Context& context, const std::string& family,
                                  std::vector<std::string>& problems) {
    Family found{context, problems, {}, {}, {}};
    for (const Build* edition : context.builds.Editions()) found.editions.push_back(edition->name);
    const std::vector<std::string> scenarios = Scenarios(context, "scenarios", problems);
    const std::vector<std::string> soaks = Scenarios(context, "soak", problems);
    const std::vector<std::string> hostFiles = Scenarios(context, "host-scenarios", problems);
    if (family == "browser") {
        for (const std::vector<std::string>* files : {&scenarios, &soaks})
            for (const std::string& file : *files)
                found.Add("browser_native_" + Stem(file), {"native", "preview"}, {"play", file});
        std::vector<std::string> opened = hostFiles;
        opened.push_back(context.Source(kShippedScenario));
        for (const std::string& file : opened) {
            std::string name = Stem(file);
            // Browser case names turn spaces into dashes and keep existing dashes, unlike the
            // underscored e2e names.
            std::replace(name.begin(), name.end(), ' ', '-');
            found.Add("browser_native_host_scenario_" + name, {"native", "preview"},
                      {"play", "--host-scenario", file});
        }
        for (FoundCase& each : found.cases) each.timeout = 300, each.runSeconds = 240;
        return found.cases;
    }
    // Checked after the browser family has returned, so everything below is e2e alone.
    if (family != "e2e") {
        problems.push_back("no family of cases named " + family + " (e2e, browser)");
        return {};
    }
    for (const std::string& file : scenarios) found.Scenario(file, false);
    for (const std::string& file : soaks) found.Scenario(file, true);
    // With no editions the scenarios' native cases are the whole family; the cases below compare
    // or draw on the editions.
    if (found.editions.empty()) return found.cases;

    std::vector<std::string> differing = {"native"};
    differing.insert(differing.end(), found.editions.begin(), found.editions.end());
    if (context.builds.Find("page") != nullptr) differing.push_back("page");
    for (const std::string& file : Scenarios(context, "runtime-differs", problems))
        found.Add("e2e_" + Underscored(Stem(file)), differing, {"runtime-difference", file});

    std::vector<std::string> everywhere = {"native"};
    everywhere.insert(everywhere.end(), found.editions.begin(), found.editions.end());
    std::vector<std::string> rowed;
    for (const HostScenarioRow& row : HostScenarioRows()) {
        found.Add(std::string("e2e_host_scenario_") + row.name, everywhere,
                  {"host-scenario", row.name});
        // Compared as whole strings with the paths Scenarios lists, so both must be built from the
        // same source folder in the same spelling.
        rowed.push_back(context.Source(HostScenarioFile(row)));
    }
    for (const std::string& file : hostFiles)
        if (std::find(rowed.begin(), rowed.end(), file) == rowed.end())
            found.Add("e2e_host_scenario_" + Underscored(Stem(file)), everywhere,
                      {"host-scenario", Stem(file)});

    // The frames of the modes, drawn by real GDI on each edition.
    const std::string modes = context.Source("tests/e2e/scenarios/modes.scn");
    const char* const names[] = {"e2e_frames", "e2e_frames_win64"};
    std::vector<std::string> framesDirs;
    for (const std::string& edition : found.editions) {
        const std::string name = names[edition == "x86" ? 0 : 1];
        FoundCase& frames = found.Add(name, {edition}, {"frames", modes});
        // Must equal the folder FramesCase saves to: CtestScript passes work/NAME as --work, and
        // FramesCase adds "/frames" to it.
        framesDirs.push_back(context.work + "/" + name + "/frames");
        // The fixtures are set up only when both editions are there, because only then do the
        // agreement cases below exist to require them.
        if (found.editions.size() == 2)
            frames.fixturesSetup.push_back(edition == "x86" ? "frames_win32" : "frames_win64");
    }
    std::string text;
    transcripts::ReadFile(modes, text);
    if (found.editions.size() == 2)
        for (const std::string& word : FrameWords(text)) {
            // No builds, since this case just compares two saved files. The fixtures make ctest
            // run both frames cases first, and skip this one if either fails.
            FoundCase& agree = found.Add("e2e_frames_agree_" + word, {},
                                         {"frames-agree", word, framesDirs[0], framesDirs[1]});
            agree.fixturesRequired = {"frames_win32", "frames_win64"};
        }
    return found.cases;
}

namespace {

// A CMake bracket argument is taken literally, so backslashes, dollar signs, semicolons and spaces
// in paths need no escaping. A word must not contain the closing bracket itself.
std::string Bracketed(const std::string& word) { return "[==[" + word + "]==]"; }

}  // namespace

std::string CtestScript(const Context& context, const std::string& driver,
                        const std::vector<FoundCase>& cases) {
    std::string script;
    for (const FoundCase& found : cases) {
        // Copies the context's builds and refills the list with the case's own, so the driver gets
        // options for those alone. A name the context does not have is passed over.
        Builds builds = context.builds;
        builds.builds.clear();
        for (const std::string& name : found.builds)
            if (const Build* build = context.builds.Find(name)) builds.builds.push_back(*build);
        std::vector<std::string> words = {driver};
        const std::vector<std::string> options = BuildOptions(builds);
        words.insert(words.end(), options.begin(), options.end());
        words.insert(words.end(),
                     {"--work", context.work + "/" + found.name, "--source", context.source,
                      "--run-seconds", std::to_string(found.runSeconds)});
        for (const auto& tool : context.tools)
            words.insert(words.end(), {"--tool", tool.first + "=" + tool.second});
        // The kind and its words go last, after all the driver's options.
        words.insert(words.end(), found.args.begin(), found.args.end());
        script += "add_test(" + Bracketed(found.name);
        for (const std::string& word : words) script += " " + Bracketed(word);
        script += ")\nset_tests_properties(" + Bracketed(found.name) + " PROPERTIES TIMEOUT " +
                  std::to_string(found.timeout);
        // An empty list writes no property. Several names are joined by semicolons into one CMake
        // list, such as frames_win32;frames_win64.
        const auto list = [&](const char* property, const std::vector<std::string>& names) {
            if (names.empty()) return;
            std::string joined;
            for (const std::string& name : names) joined += (joined.empty() ? "" : ";") + name;
            script += std::string(" ") + property + " " + Bracketed(joined);
        };
        list("FIXTURES_REQUIRED", found.fixturesRequired);
        list("FIXTURES_SETUP", found.fixturesSetup);
        script += ")\n";
    }
    return script;
}

}  // namespace e2e
