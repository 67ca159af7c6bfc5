// Writes the seed inputs of the two fuzz targets into fuzz/corpus/: the
// entries and the display lives the unit tests work through, so that each
// campaign starts from every path they reach.
//
//     build/fuzz/fuzz/vantrel_fuzz_seeds fuzz/corpus
#include <cstdio>
#include <string>
#include <vector>

#include "fuzz/DisplayLifeScript.h"
#include "fuzz/EntryText.h"

namespace {

using fuzz::EncodeRun;
using fuzz::MatrixShape;
using fuzz::ScriptWriter;

bool Write(const std::string& path, const std::string& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}

struct Seed {
    const char* name;
    std::string bytes;
};

std::vector<Seed> TypedEntries() {
    return {
        {"east", "90"},
        {"full-turn", "360"},
        {"north", "0"},
        {"minus-zero", "-0"},
        {"tenth", "0.1"},
        {"largest-below-fold", "359.99"},
        {"below-zero", "-0.5"},
        {"above-full-turn", "361"},
        {"reads-as-360", "360.00000000000001"},
        {"scaled-down", "3600e-1"},
        {"empty", ""},
        {"letters", "abc"},
        {"blanks-number-letters", "  45xyz"},
        {"control-space", "\t\n\v\f\r 90"},
        {"comma", "90,5"},
        {"hexadecimal-float", "0x1p3"},
        {"infinity", "infinity"},
        {"nan-payload", "nan(123)"},
        {"too-large", "1e400"},
        {"huge-exponent", "1e999999999999"},
        {"too-small", "1e-400"},
        {"tie-to-even", "9007199254740993"},
        // A digit past the nineteenth that tips the number over a halfway
        // point, and the halfway point itself.
        {"late-digit-past-halfway", "300.00000000000002842170943040400743484497070312500001"},
        {"halfway-in-fifty-digits", "300.000000000000028421709430404007434844970703125"},
        {"code-page-bytes", "45\xb0\xb5\xff"},
        {"embedded-nul", std::string("45\0"
                                     "90",
                                     5)},
        {"run-mark-itself", "4" + EncodeRun('\x01', 1) + "5"},
        // Long runs of digits against an exponent of the same size.
        {"fraction-zeros-then-exponent", "0." + EncodeRun('0', 100000) + "1e100000"},
        {"digits-then-far-negative-exponent", "1" + EncodeRun('0', 100000) + "e-1000000"},
        {"digits-cancelled-by-exponent", "1" + EncodeRun('0', 100019) + "e-100019"},
        {"fraction-zeros-past-a-larger-exponent", "." + EncodeRun('0', 261666) + "3014e201224e26"},
        {"quarter-mebibyte-of-digits", EncodeRun('9', 256 * 1024)},
    };
}

constexpr uint8_t kObliquity = 1;
using fuzz::kEsc;
using fuzz::kThroughTheHost;

// Zeros, then "361": the longest entry a box holds reads 361 and is
// refused; one character more and the box holds "...036", which it takes.
std::string ZerosThen361(size_t length) { return std::string(length - 3, '0') + "361"; }

std::vector<Seed> DisplayLives() {
    std::vector<Seed> seeds;
    // A 256-pixel display climbing at 75 degrees through the three modes.
    seeds.push_back({"climb-through-modes", ScriptWriter()
                                                .Open(256, 256)
                                                .SetValue(fuzz::kPitch, 1.3089969389957472)
                                                .SetValue(fuzz::kHeading, 0.5235987755982988)
                                                .SetValue(fuzz::kFocusHeading, 0.5235987755982988)
                                                .SetValue(fuzz::kAltitude, 123456)
                                                .SetValue(fuzz::kAirspeedY, 12.3)
                                                .Redraw(0)
                                                .KeyD(0)
                                                .Redraw(0)
                                                .Button(0, 1, 1)
                                                .Redraw(0)
                                                .Close(0)
                                                .Bytes()});
    // Entries accepted and refused, through the key and the button.
    seeds.push_back({"entries", ScriptWriter()
                                    .Open(250, 200)
                                    .KeyT(0)
                                    .Type(0, "90")
                                    .Redraw(0)
                                    .Button(0, 0, 1)
                                    .Type(1, "361")
                                    .Type(1, "  45xyz")
                                    .Redraw(0)
                                    .Bytes()});
    // Typed into the host's box: Enter closes it, so a second entry goes
    // nowhere until T opens it again; Esc closes it with no answer.
    seeds.push_back({"enter-and-esc-close-the-box", ScriptWriter()
                                                        .Open(250, 200)
                                                        .KeyT(0)
                                                        .Type(0, "90", kThroughTheHost)
                                                        .Type(0, "45", kThroughTheHost)
                                                        .Redraw(0)
                                                        .KeyT(0)
                                                        .Type(0, "10", kThroughTheHost | kEsc)
                                                        .Type(0, "20", kThroughTheHost)
                                                        .Redraw(0)
                                                        .Bytes()});
    // A late answer for a closed display, and for one whose block a new
    // display was given.
    seeds.push_back({"late-answers", ScriptWriter()
                                         .Open(250, 200)
                                         .KeyT(0)
                                         .Open(300, 100)
                                         .Close(0)
                                         .Type(0, "90")
                                         .Open(250, 200, 0, 2)
                                         .KeyT(0)
                                         .Close(0)
                                         .Open(250, 200)
                                         .Type(1, "180")
                                         .Redraw(0)
                                         .Redraw(1)
                                         .Bytes()});
    // A released box: a refused entry beeps and keeps the box open with
    // its text, so Enter asks again and is refused again; then an entry
    // that is taken closes it, and Enter goes nowhere.
    seeds.push_back({"released-refused-then-accepted", ScriptWriter()
                                                           .HostFlags(fuzz::kReleasedBox)
                                                           .Open(250, 200)
                                                           .KeyT(0)
                                                           .TypeIntoBox("400")
                                                           .EnterAgain()
                                                           .Redraw(0)
                                                           .TypeIntoBox("75")
                                                           .EnterAgain()
                                                           .Redraw(0)
                                                           .Bytes()});
    // A released box outlives its display: Enter after the display closed
    // is refused and the box stays until Esc; then another display's box
    // takes an entry, and only that display shows it.
    seeds.push_back({"released-box-outlives-its-display", ScriptWriter()
                                                              .HostFlags(fuzz::kReleasedBox)
                                                              .Open(250, 200)
                                                              .Open(300, 100)
                                                              .KeyT(0)
                                                              .TypeIntoBox("400")
                                                              .Close(0)
                                                              .EnterAgain()
                                                              .TypeIntoBox("90")
                                                              .Esc()
                                                              .EnterAgain()
                                                              .KeyT(0)
                                                              .TypeIntoBox("45")
                                                              .Redraw(0)
                                                              .Bytes()});
    // The same with the closed display's block handed to a new display,
    // which has opened no box of its own: the entry is still refused, and
    // the new display's own box is answered.
    seeds.push_back(
        {"released-box-outlives-its-display-into-its-block", ScriptWriter()
                                                                 .HostFlags(fuzz::kReleasedBox)
                                                                 .Open(250, 200, 0, 2)
                                                                 .KeyT(0)
                                                                 .TypeIntoBox("400")
                                                                 .Close(0)
                                                                 .Open(250, 200)
                                                                 .EnterAgain()
                                                                 .TypeIntoBox("90")
                                                                 .Redraw(0)
                                                                 .Esc()
                                                                 .KeyT(0)
                                                                 .TypeIntoBox("45")
                                                                 .Redraw(0)
                                                                 .Bytes()});
    // The longest entry each box holds, and one character more: 127 of
    // any kind in the current box, 256 printable ones in the released box,
    // which skips a character it cannot take ("2\t5" holds "25").
    seeds.push_back({"longest-entry-of-each-box", ScriptWriter()
                                                      .Open(250, 200)
                                                      .KeyT(0)
                                                      .TypeIntoBox(ZerosThen361(127))
                                                      .KeyT(0)
                                                      .TypeIntoBox(ZerosThen361(128))
                                                      .Redraw(0)
                                                      .HostFlags(fuzz::kReleasedBox)
                                                      .KeyT(0)
                                                      .TypeIntoBox(ZerosThen361(256))
                                                      .TypeIntoBox(ZerosThen361(257))
                                                      .Redraw(0)
                                                      .KeyT(0)
                                                      .TypeIntoBox("2\t5")
                                                      .Redraw(0)
                                                      .Bytes()});
    // A click in the simulation window: the released box closes with its
    // refused text dropped, so Enter goes nowhere and the target stays;
    // the current dialog stays open through it and takes the entry.
    seeds.push_back({"click-drops-the-released-box", ScriptWriter()
                                                         .HostFlags(fuzz::kReleasedBox)
                                                         .Open(250, 200)
                                                         .KeyT(0)
                                                         .TypeIntoBox("75")
                                                         .KeyT(0)
                                                         .TypeIntoBox("400")
                                                         .Click()
                                                         .EnterAgain()
                                                         .Click()
                                                         .Redraw(0)
                                                         .HostFlags(0)
                                                         .KeyT(0)
                                                         .Click()
                                                         .TypeIntoBox("120")
                                                         .Redraw(0)
                                                         .Bytes()});
    // Shift+Esc on a display in Heading Up with a target, beside another:
    // the first press switches it off under the box its instance opened,
    // which refuses the entry (and, released, stays until Esc); the next
    // switches it on again, north-up at 0, and the box still refuses; the
    // other display keeps its own mode and target.
    seeds.push_back({"shift-esc-off-and-on-under-an-open-box", ScriptWriter()
                                                                   .HostFlags(fuzz::kReleasedBox)
                                                                   .Open(256, 256)
                                                                   .Open(300, 200, 1)
                                                                   .KeyD(1)
                                                                   .KeyT(1)
                                                                   .TypeIntoBox("120")
                                                                   .KeyD(0)
                                                                   .KeyD(0)
                                                                   .KeyT(0)
                                                                   .TypeIntoBox("45")
                                                                   .Redraw(0)
                                                                   .KeyT(0)
                                                                   .ShiftEsc(0)
                                                                   .TypeIntoBox("90")
                                                                   .ShiftEsc(0)
                                                                   .EnterAgain()
                                                                   .Esc()
                                                                   .Redraw(0)
                                                                   .Redraw(1)
                                                                   .Bytes()});
    // Off, a display takes nothing: its keys, buttons, labels and redraws
    // reach no module, and T opens no box; the display beside it works,
    // and the off one comes back north-up at 0 at its size on no vessel.
    seeds.push_back({"shift-esc-off-display-takes-nothing", ScriptWriter()
                                                                .Open(250, 200, 2)
                                                                .Open(300, 100)
                                                                .KeyD(0)
                                                                .ShiftEsc(0)
                                                                .KeyT(0)
                                                                .KeyD(0)
                                                                .Button(0, 0, 1)
                                                                .Button(0, 1, 1)
                                                                .LabelsAndMenu(0, 0)
                                                                .Redraw(0)
                                                                .TypeIntoBox("45")
                                                                .KeyT(1)
                                                                .TypeIntoBox("45")
                                                                .Redraw(1)
                                                                .ShiftEsc(0)
                                                                .Redraw(0)
                                                                .Bytes()});
    // The instance switched on given the old one's block, under the
    // current dialog: the late entry is still refused and the new
    // instance's own box is answered; then a press that switches on whose
    // allocation fails, so the display stays off until the next press.
    seeds.push_back({"shift-esc-on-into-the-old-block", ScriptWriter()
                                                            .Open(250, 200)
                                                            .KeyT(0)
                                                            .ShiftEsc(0, fuzz::kKeepFreedBlock)
                                                            .ShiftEsc(0)
                                                            .TypeIntoBox("30")
                                                            .Redraw(0)
                                                            .KeyT(0)
                                                            .TypeIntoBox("60")
                                                            .Redraw(0)
                                                            .KeyT(0)
                                                            .ShiftEsc(0)
                                                            .ShiftEsc(0, fuzz::kOnFails)
                                                            .TypeIntoBox("10")
                                                            .Redraw(0)
                                                            .ShiftEsc(0)
                                                            .Redraw(0)
                                                            .Bytes()});
    // A display closed while it is off has nothing to close; one switched
    // off and left off is closed the same way when the host ends.
    seeds.push_back({"shift-esc-closed-while-off", ScriptWriter()
                                                       .Open(250, 200)
                                                       .Open(300, 100)
                                                       .ShiftEsc(0)
                                                       .Close(0)
                                                       .Open(250, 200)
                                                       .Redraw(1)
                                                       .ShiftEsc(1)
                                                       .Bytes()});
    // The sizes at the ends of the range.
    seeds.push_back({"sizes", ScriptWriter()
                                  .Open(0, 0)
                                  .Open(1, 1)
                                  .Open(65535, 65535)
                                  .Open(300, 200)
                                  .Open(65535, 1)
                                  .SetValue(fuzz::kPitch, 1.0471975511965968)
                                  .Redraw(0)
                                  .Redraw(1)
                                  .Redraw(2)
                                  .Redraw(3)
                                  .Redraw(4)
                                  .Close(2)
                                  .Close(0)
                                  .Bytes()});
    // A host that answers nothing, then one with singular and non-finite
    // matrices.
    seeds.push_back({"failing-host", ScriptWriter()
                                         .Open(256, 256)
                                         .HostFlags(1)
                                         .Redraw(0)
                                         .HostFlags(6)
                                         .Redraw(0)
                                         .HostFlags(0)
                                         .SetMatrix(kObliquity, MatrixShape::Zero)
                                         .SetValue(fuzz::kRotationFirst + 4, 1e308)
                                         .SetValue(fuzz::kLatitude, -1e308)
                                         .SetValue(fuzz::kAltitude, 7e25)
                                         .Redraw(0)
                                         .Bytes()});
    // Messages, keys and buttons the display does not take, labels, menu,
    // registration, and an allocation that fails.
    seeds.push_back({"not-taken", ScriptWriter()
                                      .Open(250, 200, 0, 1)
                                      .Open(250, 200, 2)
                                      .OtherMessage(4, 0x12345678, 0)
                                      .OtherMessage(0, 0, 0)
                                      .Key(0, 0x114)
                                      .Button(0, -1, 1)
                                      .Button(0, 1, 2)
                                      .LabelsAndMenu(0, 1)
                                      .LabelsAndMenu(0, -1)
                                      .Register()
                                      .Bytes()});
    return seeds;
}

bool WriteAll(const std::string& folder, const std::vector<Seed>& seeds) {
    for (const Seed& seed : seeds) {
        const std::string path = folder + "/" + seed.name;
        if (!Write(path, seed.bytes)) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s CORPUS-FOLDER\n", argv[0]);
        return 2;
    }
    const std::string corpus = argv[1];
    return WriteAll(corpus + "/typed-entry", TypedEntries()) &&
                   WriteAll(corpus + "/display-life", DisplayLives())
               ? 0
               : 1;
}
