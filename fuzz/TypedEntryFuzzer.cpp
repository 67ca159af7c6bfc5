// Arbitrary text handed to the target box's callback of a live display, as
// a host hands it whatever its box holds, however long.  An accepted entry
// must leave a finite bearing within one turn, a refused one the bearing as
// it was, and every plain decimal must read as glibc's strtod reads it, to
// the bit.  The same text is then typed into the box of each generation:
// the answer must be that of what the box holds of it, and the box must
// stay open exactly after a refusal in a released box.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "display/Constants.h"
#include "display/Controls.h"
#include "display/DecimalEntry.h"
#include "display/VantrelMFD.h"
#include "fuzz/BoxModel.h"
#include "fuzz/EntryText.h"
#include "fuzz/PlainDecimal.h"
#include "module/MsgProc.h"
#include "standins/common/HostCore.h"
#include "standins/recording/RecordingHost.h"

namespace {

// The bearing the display holds, as its drawing steps are handed it.
double StoredBearing(const VantrelMFD& mfd) { return mfd.View().targetBearing; }

// where: how the text reached the display.
[[noreturn]] void Broken(const char* invariant, const std::string& text,
                         const char* where = "handed to the callback") {
    std::fprintf(stderr, "broken: %s\n%s, text (%zu bytes): %.200s%s\n", invariant, where,
                 text.size(), text.c_str(), text.size() > 200 ? "..." : "");
    std::abort();
}

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

constexpr WPARAM kSize250x200 = 250 | (200 << 16);

// The display's answer to an entry that reads as degrees, and what it did
// to the bearing it held before.
void ExpectAnswer(bool accepted, double degrees, double before, double after,
                  const std::string& text, const char* where) {
    if (accepted != (degrees >= 0.0 && degrees <= 360.0))
        Broken("exactly the entries from 0 to 360 degrees are accepted", text, where);
    if (accepted) {
        if (!std::isfinite(after) || after < 0.0 || after > 2.0 * kPi || std::signbit(after))
            Broken("an accepted entry stores a bearing within one turn", text, where);
        const double expected = (degrees == 0.0 ? 0.0 : degrees) / 360.0 * 2.0 * kPi;
        if (!SameBits(after, expected))
            Broken("the stored bearing is the degrees read", text, where);
    } else if (!SameBits(after, before)) {
        Broken("a refused entry leaves the bearing as it was", text, where);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The text ends at its first NUL, as the host's box hands it over.
    const std::string bytes = fuzz::DecodeEntryText(data, size);
    const std::string text = bytes.substr(0, std::strlen(bytes.c_str()));

    recording::Reset();
    MFD* display = reinterpret_cast<MFD*>(
        MsgProc(1, 0, kSize250x200, reinterpret_cast<LPARAM>(recording::FocusVessel())));
    if (display == nullptr) Broken("the display opens", text);
    const VantrelMFD& mfd = *static_cast<VantrelMFD*>(display);

    // A bearing other than north, so that a refused entry shows if it
    // changed anything.
    display->ConsumeKeyBuffered(kKeyTarget);
    if (!recording::TypeEntry("123")) Broken("the first entry is accepted", text);
    const double before = StoredBearing(mfd);

    // The whole text goes to the box's callback with the box's user data,
    // in a writable copy sized to it, as the host's box hands it over.
    display->ConsumeKeyBuffered(kKeyTarget);
    const InputBox& box = recording::LastInputBox();
    if (!box.open || box.callback == nullptr || box.userData != display)
        Broken("T opens a box that answers to the display", text);
    std::vector<char> copy(text.c_str(), text.c_str() + text.size() + 1);
    static char hostBox;
    const bool accepted = box.callback(&hostBox, copy.data(), box.userData);
    recording::CancelEntry();

    const double degrees = ReadDecimal(text.c_str());
    if (std::isnan(degrees)) Broken("the degrees read are never NaN", text);
    if (fuzz::IsPlainDecimal(text.c_str()) &&
        !SameBits(degrees, std::strtod(text.c_str(), nullptr)))
        Broken("a plain decimal reads as strtod reads it", text);
    ExpectAnswer(accepted, degrees, before, StoredBearing(mfd), text, "handed to the callback");

    // Typed by a pilot into each generation's box: the display answers
    // what the box holds of the text.
    for (BoxGeneration generation : {BoxGeneration::Current, BoxGeneration::Released}) {
        const char* const where = generation == BoxGeneration::Released
                                      ? "typed into the released box"
                                      : "typed into the current box";
        SetBoxGeneration(generation);
        const std::string held = fuzz::BoxHolds(generation, text.c_str());
        const double heldDegrees = ReadDecimal(held.c_str());
        const double was = StoredBearing(mfd);
        display->ConsumeKeyBuffered(kKeyTarget);
        const bool typedAccepted = recording::TypeEntry(text.c_str());
        if (held != HostBox().field)
            Broken("the box holds what can be typed of the text", text, where);
        ExpectAnswer(typedAccepted, heldDegrees, was, StoredBearing(mfd), text, where);
        const bool staysOpen = generation == BoxGeneration::Released && !typedAccepted;
        if (HostBox().open != staysOpen)
            Broken("only a released box stays open, after a refused entry", text, where);
        recording::CancelEntry();
    }

    delete display;
    if (recording::LiveAllocations() != 0 || recording::LivePenCount() != 0 ||
        !recording::Faults().empty())
        Broken("closing the display leaves no memory, pen or fault behind", text);
    return 0;
}
