// Plays a scenario against the browser host, natively, and prints the
// transcript: the same transcript the native recording host's runner
// (vantrel_scenario_runner) prints, drawn by the rasteriser on the way.
//
//   vantrel_preview_runner [--frame-digests N,N,...] PLAY OPTIONS
//
// The play options are the scenario runner's (PlayOptions.h).
// --frame-digests prints instead,
// for each frame of the flight named, "frame N WxH DIGEST": the 64-bit
// FNV-1a of the rasteriser's RGBA pixels, as the page's canvas holds them.
// Exit code 0: played; 1: a measure's check failed (written to stderr); 2:
// the scenario is wrong or cannot be read.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "standins/browser/Preview.h"
#include "standins/common/WholeFile.h"
#include "standins/scenario/FlightPlayer.h"
#include "standins/scenario/PlayOptions.h"

namespace {

struct Digests {
    std::set<long> frames;
    std::string lines;
};

void DigestFrame(void* context, HDC dc, const char* file) {
    Digests& digests = *static_cast<Digests*>(context);
    // A script's own frames have names of their own: only a flight's count.
    const size_t prefix = strlen(kFlightFramePrefix);
    if (strncmp(file, kFlightFramePrefix, prefix) != 0) return;
    const long frame = strtol(file + prefix, nullptr, 10);
    if (digests.frames.count(frame) == 0) return;
    const RasterSurface& surface = BrowserSurface(dc);
    const uint64_t digest = DigestBytes(
        kDigestStart, surface.Rgba(), static_cast<size_t>(surface.Width()) * surface.Height() * 4);
    char line[96];
    snprintf(line, sizeof line, "frame %ld %dx%d %016llx\n", frame, surface.Width(),
             surface.Height(), static_cast<unsigned long long>(digest));
    digests.lines += line;
}

bool ReadFrames(const char* text, std::set<long>& frames) {
    std::istringstream list(text);
    for (std::string item; std::getline(list, item, ',');) {
        char* end = nullptr;
        const long frame = strtol(item.c_str(), &end, 10);
        if (item.empty() || *end != '\0' || frame < 0) return false;
        frames.insert(frame);
    }
    return !frames.empty();
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<const char*> args;
    Digests digests;
    for (int i = 1; i < argc; ++i) {
        if (strcmp(argv[i], "--frame-digests") == 0 && i + 1 < argc) {
            if (!ReadFrames(argv[++i], digests.frames)) {
                std::cerr << "vantrel_preview_runner: --frame-digests wants frames N,N,...\n";
                return 2;
            }
        } else {
            args.push_back(argv[i]);
        }
    }
    PreviewPlay play;
    std::string problem;
    if (!PreviewParseArguments(static_cast<int>(args.size()), args.data(), play.options,
                               &problem)) {
        std::cerr << "vantrel_preview_runner: " << problem
                  << "\nusage: vantrel_preview_runner [--frame-digests N,N,...] "
                  << PlayOptionsUsage() << '\n';
        return 2;
    }
    if (play.options.scenario != nullptr) {
        WholeFile file = {nullptr, 0};
        char unread[kFlightProblemSize] = "";
        if (!ReadWholeFile(play.options.scenario, &file, unread, sizeof unread)) {
            std::cerr << unread << '\n';
            return 2;
        }
        play.text.assign(file.text, file.size);
        free(file.text);
    }
    const bool digesting = !digests.frames.empty();
    if (digesting) {
        play.frameEvery = 1;
        play.frameHook = &DigestFrame;
        play.frameContext = &digests;
    }
    const PreviewPlayed played = PreviewPlayText(play, !digesting);
    std::cout << (digesting ? digests.lines : Transcript().Text());
    std::cout.flush();
    std::cerr << played.notes;
    if (!played.problem.empty()) std::cerr << played.problem << '\n';
    return played.exitCode;
}
