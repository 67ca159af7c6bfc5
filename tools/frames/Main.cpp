// Pictures from the frames the stand-in host saves.
//
//   vantrel_frames png FRAME.bmp OUT.png [X,Y=RRGGBB ...] [--colours RRGGBB,...] [--scale N]
//   vantrel_frames pngs MANIFEST OUTDIR
//   vantrel_frames gif MANIFEST OUT.gif [--delay CS] [--every N]
//   vantrel_frames sheet MANIFEST OUT.png --times T1,T2,... [--columns N] [--font FILE]
//
// png converts one frame, pngs every frame of a manifest (OUTDIR/NAME.png
// for NAME.bmp).  gif animates the manifest's frames (every N-th,
// from the first), each standing CS hundredths of a second (default 10),
// looping for ever.  sheet lays the frames nearest to the given times
// (seconds) out in a grid of N columns (default 3), captioned with time,
// mode, pitch and altitude.  Exit code 0: written; 1: an input or output failed;
// 2: the command line is wrong.
//
// png also checks the frame it converts, for the tests: each X,Y=RRGGBB
// is the colour of that pixel, --colours the exact set of colours in the
// frame; a check that fails is named on stderr and makes the exit code 1.
// --scale writes every pixel as an N x N block, for looking at single
// pixels (the checks read the frame's own).
#include <cstdio>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tools/frames/BmpFile.h"
#include "tools/frames/CaptionFont.h"
#include "tools/frames/ContactSheet.h"
#include "tools/frames/GifAnimation.h"
#include "tools/frames/Manifest.h"
#include "tools/frames/PixelChecks.h"
#include "tools/frames/PngFile.h"
#include "tools/frames/Progress.h"

namespace {

constexpr const char* kUsage =
    "usage: vantrel_frames png FRAME.bmp OUT.png [X,Y=RRGGBB ...] [--colours RRGGBB,...] "
    "[--scale N]\n"
    "       vantrel_frames pngs MANIFEST OUTDIR\n"
    "       vantrel_frames gif MANIFEST OUT.gif [--delay CS] [--every N]\n"
    "       vantrel_frames sheet MANIFEST OUT.png --times T1,T2,... [--columns N] [--font FILE]\n";

struct CommandLine {
    std::vector<std::string> positional;
    std::map<std::string, std::string> options;
};

struct UsageError {
    std::string message;
};

// Options are "--name value" pairs; `allowed` names the ones the command
// takes.
CommandLine Parse(int argc, char** argv, const std::vector<std::string>& allowed) {
    CommandLine line;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.compare(0, 2, "--") != 0) {
            line.positional.push_back(arg);
            continue;
        }
        const std::string name = arg.substr(2);
        bool known = false;
        for (const std::string& option : allowed) known = known || option == name;
        if (!known) throw UsageError{"unknown option " + arg};
        if (i + 1 >= argc) throw UsageError{arg + " needs a value"};
        line.options[name] = argv[++i];
    }
    return line;
}

int IntegerOption(const CommandLine& line, const std::string& name, int fallback, int low,
                  int high) {
    const auto found = line.options.find(name);
    if (found == line.options.end()) return fallback;
    double value = 0;
    if (!frames::ParseNumber(found->second, value) || value != static_cast<long>(value) ||
        value < low || value > high)
        throw UsageError{"--" + name + " takes a whole number from " + std::to_string(low) +
                         " to " + std::to_string(high)};
    return static_cast<int>(value);
}

std::vector<double> TimesOption(const CommandLine& line) {
    const auto found = line.options.find("times");
    if (found == line.options.end()) throw UsageError{"sheet needs --times T1,T2,..."};
    std::vector<double> times;
    std::istringstream list(found->second);
    std::string item;
    while (std::getline(list, item, ',')) {
        double time = 0;
        if (!frames::ParseNumber(item, time))
            throw UsageError{"--times: \"" + item + "\" is not a number of seconds"};
        times.push_back(time);
    }
    if (times.empty()) throw UsageError{"--times lists no times"};
    return times;
}

int Fail(const std::string& problem) {
    std::fprintf(stderr, "vantrel_frames: %s\n", problem.c_str());
    return 1;
}

int Png(const CommandLine& line) {
    if (line.positional.size() < 2) throw UsageError{"png takes FRAME.bmp OUT.png"};
    const int scale = IntegerOption(line, "scale", 1, 1, 16);
    std::vector<frames::PixelProbe> probes(line.positional.size() - 2);
    for (size_t i = 2; i < line.positional.size(); ++i)
        if (!frames::ParsePixelProbe(line.positional[i], probes[i - 2]))
            throw UsageError{"not a pixel check: " + line.positional[i]};
    std::set<uint32_t> colours;
    const auto colourList = line.options.find("colours");
    if (colourList != line.options.end() && !frames::ParseColourList(colourList->second, colours))
        throw UsageError{"--colours takes RRGGBB,RRGGBB,..."};

    const std::string& frame = line.positional[0];
    frames::Image image;
    std::string problem;
    if (!frames::ReadBmp(frame, image, problem)) return Fail(frame + ": " + problem);
    if (!frames::WritePng(line.positional[1], scale == 1 ? image : frames::Scaled(image, scale)))
        return Fail(line.positional[1] + ": cannot write the PNG");
    const std::vector<std::string> problems = frames::PixelProblems(image, probes, colours);
    for (const std::string& wrong : problems)
        std::fprintf(stderr, "%s: %s\n", frame.c_str(), wrong.c_str());
    return problems.empty() ? 0 : 1;
}

int Pngs(const CommandLine& line) {
    if (line.positional.size() != 2) throw UsageError{"pngs takes MANIFEST OUTDIR"};
    std::vector<frames::FrameEntry> entries;
    std::string problem;
    if (!frames::ReadManifest(line.positional[0], entries, problem)) return Fail(problem);
    frames::Progress progress("png", entries.size());
    for (const frames::FrameEntry& entry : entries) {
        std::string name = entry.path.substr(entry.path.find_last_of('/') + 1);
        const size_t dot = name.rfind('.');
        if (dot != std::string::npos) name.erase(dot);
        const std::string out = line.positional[1] + "/" + name + ".png";
        frames::Image image;
        if (!frames::ReadBmp(entry.path, image, problem)) return Fail(entry.path + ": " + problem);
        if (!frames::WritePng(out, image)) return Fail(out + ": cannot write the PNG");
        progress.Step();
    }
    return 0;
}

int Gif(const CommandLine& line) {
    if (line.positional.size() != 2) throw UsageError{"gif takes MANIFEST OUT.gif"};
    const int delay = IntegerOption(line, "delay", 10, 0, 65535);
    const int every = IntegerOption(line, "every", 1, 1, 1000000);
    std::vector<frames::FrameEntry> entries;
    std::string problem;
    if (!frames::ReadManifest(line.positional[0], entries, problem)) return Fail(problem);
    std::vector<std::string> paths;
    for (size_t i = 0; i < entries.size(); i += static_cast<size_t>(every))
        paths.push_back(entries[i].path);
    if (!frames::WriteAnimatedGif(line.positional[1], paths, delay, problem)) return Fail(problem);
    return 0;
}

int Sheet(const CommandLine& line) {
    if (line.positional.size() != 2) throw UsageError{"sheet takes MANIFEST OUT.png"};
    const std::vector<double> times = TimesOption(line);
    const int columns = IntegerOption(line, "columns", 3, 1, 64);
    const auto font = line.options.find("font");
    std::vector<frames::FrameEntry> entries;
    std::string problem;
    if (!frames::ReadManifest(line.positional[0], entries, problem)) return Fail(problem);
    frames::CaptionFont captions;
    if (!captions.Open(font == line.options.end() ? "" : font->second,
                       frames::SheetLayout::kCaptionPixels, problem))
        return Fail(problem);
    std::vector<frames::FrameEntry> chosen;
    for (double time : times) chosen.push_back(frames::NearestInTime(entries, time));
    frames::Image sheet;
    if (!frames::MakeContactSheet(chosen, columns, captions, sheet, problem)) return Fail(problem);
    if (!frames::WritePng(line.positional[1], sheet))
        return Fail(line.positional[1] + ": cannot write the PNG");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const std::string command = argc > 1 ? argv[1] : "";
        if (command == "png") return Png(Parse(argc, argv, {"colours", "scale"}));
        if (command == "pngs") return Pngs(Parse(argc, argv, {}));
        if (command == "gif") return Gif(Parse(argc, argv, {"delay", "every"}));
        if (command == "sheet") return Sheet(Parse(argc, argv, {"times", "columns", "font"}));
        throw UsageError{command.empty() ? "no command" : "unknown command " + command};
    } catch (const UsageError& error) {
        std::fprintf(stderr, "vantrel_frames: %s\n%s", error.message.c_str(), kUsage);
        return 2;
    }
}
