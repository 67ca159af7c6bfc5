// The cases of the frames real GDI draws under Wine:
//
//   frames SCENARIO         the stand-in given plays the scenario (modes.scn),
//                           which saves a frame for each mode it names: the
//                           marker at 75 degrees of pitch, heading 30 and
//                           head bearing 10; each must hold its pixels, and
//                           no colours but the display's own
//   frames-agree WORD DIR DIR   the frame WORD.bmp the same byte for byte in
//                           both folders: GDI under 64-bit Wine draws the
//                           x64 DLL's frames as 32-bit Wine the x86 DLL's
//   pixels WxH N            the stand-in flies the coverage flight at that
//                           size, saving every N-th frame, and the
//                           rasteriser's frames of the same moments must be
//                           GDI's (vantrel_raster_compare: line work within
//                           a pixel, text left out), at 20 moments or more
//
// That real GDI draws every mode of the table is the pixels' cases to show,
// on the coverage flight, which shows every mode.
#include <filesystem>

#include "tests/e2e/Case.h"
#include "tests/e2e/Transcripts.h"

namespace e2e {
namespace {

// The display's colours: black, green, yellow, the title's light grey, white.
const char kColours[] = "000000,00ff00,cdcd00,e0e0e0,ffffff";

struct FrameRow {
    const char* word;  // the frame's name, the mode's word
    std::vector<std::string> pixels;
};

// The marker's anchor in the marker's yellow, the target line's start and
// the three rings in green, the far corner black.
const FrameRow kFrames[] = {
    {"north-up",
     {"99,78=cdcd00", "128,128=00ff00", "243,128=00ff00", "204,128=00ff00", "166,128=00ff00",
      "255,255=000000"}},
    {"head-up",
     {"108,73=cdcd00", "128,128=00ff00", "243,128=00ff00", "204,128=00ff00", "166,128=00ff00",
      "255,255=000000"}},
    {"heading-up",
     {"128,70=cdcd00", "128,128=00ff00", "243,128=00ff00", "204,128=00ff00", "166,128=00ff00",
      "255,255=000000"}},
};

constexpr size_t kLeastMoments = 20;

const Build* OneStandin(const Context& context, Verdict& verdict, const char* usage) {
    const std::vector<const Build*> editions = context.builds.Editions();
    if (editions.size() != 1) verdict.unusable = std::string(usage) + ", with one stand-in";
    return editions.size() == 1 ? editions[0] : nullptr;
}

}  // namespace

Verdict FramesCase(const Context& context, const std::vector<std::string>& args) {
    Verdict verdict;
    const Build* standin = OneStandin(context, verdict, "frames SCENARIO");
    std::string text;
    if (args.size() != 1) verdict.unusable = "frames SCENARIO, with one stand-in";
    if (!verdict.unusable.empty()) return verdict;
    if (!transcripts::ReadFile(args[0], text)) {
        verdict.unusable = "cannot read " + args[0];
        return verdict;
    }
    PlayOn play;
    play.args = {args[0]};
    play.folder = context.work;
    play.stem = "frames";
    play.framesDir = context.work + "/frames";
    std::filesystem::create_directories(play.framesDir);
    PlayEverywhere(context, verdict, {standin}, play);
    for (const FrameRow& row : kFrames) {
        const std::string frame = play.framesDir + "/" + row.word;
        if (!std::filesystem::is_regular_file(frame + ".bmp")) {
            verdict.problems.push_back("the scenario saved no " + std::string(row.word) + " frame");
            continue;
        }
        std::vector<std::string> command = {context.Tool("frames"), "png", frame + ".bmp",
                                            frame + ".png"};
        command.insert(command.end(), row.pixels.begin(), row.pixels.end());
        command.insert(command.end(), {"--colours", kColours});
        const Helper checked = RunHelper(context, std::string("png-") + row.word, command);
        if (!checked.ended.Exited(0))
            verdict.problems.push_back("the " + std::string(row.word) + " frame: vantrel_frames " +
                                       checked.ended.text + ": " + checked.said);
    }
    verdict.said.push_back("frames in " + play.framesDir);
    return verdict;
}

Verdict FramesAgreeCase(const Context&, const std::vector<std::string>& args) {
    Verdict verdict;
    if (args.size() != 3) {
        verdict.unusable = "frames-agree WORD DIR DIR";
        return verdict;
    }
    std::string first, second;
    const std::string one = args[1] + "/" + args[0] + ".bmp",
                      other = args[2] + "/" + args[0] + ".bmp";
    if (!transcripts::ReadFile(one, first))
        verdict.unusable = "cannot read " + one;
    else if (!transcripts::ReadFile(other, second))
        verdict.unusable = "cannot read " + other;
    if (!verdict.unusable.empty()) return verdict;
    if (first != second) {
        size_t at = 0;
        while (at < first.size() && at < second.size() && first[at] == second[at]) ++at;
        verdict.problems.push_back(other + " differs from " + one + " first at byte " +
                                   std::to_string(at) + " (" + std::to_string(first.size()) +
                                   " and " + std::to_string(second.size()) + " bytes)");
    } else {
        verdict.said.push_back(args[0] + ".bmp: " + std::to_string(first.size()) +
                               " bytes the same");
    }
    return verdict;
}

Verdict PixelsCase(const Context& context, const std::vector<std::string>& args) {
    Verdict verdict;
    const Build* standin = OneStandin(context, verdict, "pixels WxH N");
    if (args.size() != 2) verdict.unusable = "pixels WxH N, with one stand-in";
    if (!verdict.unusable.empty()) return verdict;
    PlayOn play;
    play.args = {"--every", args[1], "--size", args[0]};
    play.folder = context.work;
    play.stem = "pixels";
    play.framesDir = context.work + "/gdi";
    play.seconds = 240;
    const std::string pictures = context.work + "/rasteriser";
    std::filesystem::create_directories(play.framesDir);
    std::filesystem::create_directories(pictures);
    PlayEverywhere(context, verdict, {standin}, play);
    const Helper compared = RunHelper(context, "raster-compare",
                                      {context.Tool("raster-compare"), play.framesDir, "--size",
                                       args[0], "--every", args[1], "--pictures", pictures},
                                      240);
    if (!compared.ended.Exited(0))
        verdict.problems.push_back("the rasteriser's frames at " + args[0] +
                                   " differ from GDI's (" + compared.ended.text + "):\n" +
                                   compared.said);
    else
        verdict.said.push_back(args[0] + ": " + compared.said);
    std::string manifest;
    const size_t moments = transcripts::ReadFile(play.framesDir + "/manifest.txt", manifest)
                               ? transcripts::Lines(manifest).size()
                               : 0;
    if (moments < kLeastMoments)
        verdict.problems.push_back("only " + std::to_string(moments) + " frames at " + args[0] +
                                   ", fewer than " + std::to_string(kLeastMoments));
    verdict.said.push_back("frames: " + play.framesDir + ", " + pictures);
    return verdict;
}

}  // namespace e2e
