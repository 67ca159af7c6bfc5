// The cases that hold the pilot's guide to the shipped DLLs:
//
//   guide-controls SCENARIO GUIDE   plays the scenario (tests/guide/controls.scn)
//                           on each stand-in given, and check_guide.py
//                           controls holds the guide's controls table, its
//                           button menu and the mode's selection key to what
//                           the DLLs answered
//   pictures NATIVE_TREE    renders the guide's pictures as the main job
//                           does (scripts/fly.sh: the showcase ascent through
//                           the shipped 32-bit DLL, with the native tree's
//                           frames tool) into the case's pictures/, for the
//                           zips and the guide's page, and checks that
//                           every picture the guide shows is there and is
//                           what its name says: the stills PNG frames of the
//                           display's size, the animations GIFs of it
#include "tests/e2e/GuideCases.h"

#include "tests/e2e/Case.h"
#include "tests/e2e/Transcripts.h"

namespace e2e {
namespace {

constexpr unsigned kSide = 256;  // the display's size in the pictures

unsigned Byte(const std::string& bytes, size_t at) {
    return at < bytes.size() ? static_cast<unsigned char>(bytes[at]) : 0u;
}

}  // namespace

std::string PictureProblem(const std::string& name, const std::string& head) {
    const auto ends = [&](const std::string& end) {
        return name.size() >= end.size() &&
               name.compare(name.size() - end.size(), end.size(), end) == 0;
    };
    if (ends(".gif")) {
        // "GIF89a", then the logical screen's width and height, little-endian.
        const unsigned width = Byte(head, 6) | Byte(head, 7) << 8;
        const unsigned height = Byte(head, 8) | Byte(head, 9) << 8;
        if (head.compare(0, 6, "GIF89a") != 0 || width != kSide || height != kSide)
            return name + " is not a 256x256 GIF";
        return "";
    }
    if (ends(".png")) {
        // The signature, then IHDR's width and height, big-endian.
        if (head.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return name + " is not a PNG";
        const unsigned width =
            Byte(head, 16) << 24 | Byte(head, 17) << 16 | Byte(head, 18) << 8 | Byte(head, 19);
        const unsigned height =
            Byte(head, 20) << 24 | Byte(head, 21) << 16 | Byte(head, 22) << 8 | Byte(head, 23);
        if (name != "contact-sheet.png" && (width != kSide || height != kSide))
            return name + " is not a 256x256 frame (" + std::to_string(width) + "x" +
                   std::to_string(height) + ")";
        return "";
    }
    return "";
}

Verdict GuideControlsCase(const Context& context, const std::vector<std::string>& args) {
    Verdict verdict;
    const std::vector<const Build*> editions = context.builds.Editions();
    if (args.size() != 2 || editions.empty() || context.builds.python.empty()) {
        verdict.unusable = "guide-controls SCENARIO GUIDE, with a stand-in and --python";
        return verdict;
    }
    PlayOn play;
    play.args = {args[0]};
    play.folder = context.work;
    play.stem = "controls";
    const std::vector<Played> played = PlayEverywhere(context, verdict, editions, play);
    std::vector<std::string> command = {context.builds.python,
                                        context.Source("tests/guide/check_guide.py"), "controls",
                                        "--guide", args[1]};
    for (const Played& each : played)
        command.insert(command.end(), {each.build->name, each.transcriptFile});
    const Helper checked = RunHelper(context, "check-guide", command);
    if (!checked.ended.Exited(0))
        verdict.problems.push_back(
            "the pilot's guide does not say what the DLLs answer "
            "(check_guide.py controls " +
            checked.ended.text + "):\n" + checked.said);
    else
        verdict.said.push_back(checked.said);
    return verdict;
}

Verdict PicturesCase(const Context& context, const std::vector<std::string>& args) {
    Verdict verdict;
    const std::vector<const Build*> editions = context.builds.Editions();
    if (args.size() != 1 || editions.size() != 1 || editions[0]->name != "x86") {
        verdict.unusable = "pictures NATIVE_TREE, with the x86 stand-in";
        return verdict;
    }
    const std::string out = context.work + "/pictures";
    const Helper flown = RunHelper(
        context, "fly", {"/bin/bash", context.Source("scripts/fly.sh"), "--out", out}, 300,
        {"VANTREL_WIN32_DIR=" + editions[0]->program, "VANTREL_NATIVE_DIR=" + args[0],
         "VANTREL_WINEPREFIX=" + editions[0]->prefix});
    if (!flown.ended.Exited(0)) {
        verdict.problems.push_back("scripts/fly.sh " + flown.ended.text + ":\n" + flown.said);
        return verdict;
    }
    const Helper listed = RunHelper(context, "guide-pictures",
                                    {"/bin/bash", context.Source("scripts/guide-pictures.sh")});
    const std::vector<std::string> shown = transcripts::Lines(listed.said);
    if (!listed.ended.Exited(0) || shown.empty()) {
        verdict.problems.push_back("scripts/guide-pictures.sh found no pictures (" +
                                   listed.ended.text + "): " + listed.said);
        return verdict;
    }
    for (const std::string& picture : shown) {
        const std::string prefix = "VantrelMFD/";
        const std::string name = picture.compare(0, prefix.size(), prefix) == 0
                                     ? picture.substr(prefix.size())
                                     : picture;
        std::string bytes;
        if (!transcripts::ReadFile(out + "/" + name, bytes)) {
            verdict.problems.push_back("the guide shows " + name +
                                       ", which the flight did not make");
            continue;
        }
        const std::string problem = PictureProblem(name, bytes.substr(0, 24));
        if (!problem.empty()) verdict.problems.push_back(problem);
    }
    if (verdict.problems.empty())
        verdict.said.push_back("the " + std::to_string(shown.size()) +
                               " pictures the guide shows, in " + out);
    return verdict;
}

}  // namespace e2e
