// Arbitrary text typed into the target box of a live display.  An accepted
// entry must leave a finite bearing within one turn, a refused one the
// bearing as it was, and every plain decimal must read as glibc's strtod
// reads it, to the bit.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "display/Constants.h"
#include "display/DecimalEntry.h"
#include "display/VantrelMFD.h"
#include "fuzz/EntryText.h"
#include "fuzz/PlainDecimal.h"
#include "hosts/recording/TestHost.h"
#include "module/MsgProc.h"

namespace {

// The bearing the display holds, as its drawing steps are handed it.
double StoredBearing(const VantrelMFD& mfd) { return mfd.View().targetBearing; }

[[noreturn]] void Broken(const char* invariant, const std::string& text) {
    std::fprintf(stderr, "broken: %s\ntext (%zu bytes): %.200s%s\n", invariant, text.size(),
                 text.c_str(), text.size() > 200 ? "..." : "");
    std::abort();
}

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

constexpr WPARAM kSize250x200 = 250 | (200 << 16);
constexpr DWORD kKeyTarget = 0x14;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The text ends at its first NUL, as the host's box hands it over.
    const std::string bytes = fuzz::DecodeEntryText(data, size);
    const std::string text = bytes.substr(0, std::strlen(bytes.c_str()));

    testhost::Reset();
    MFD* display = reinterpret_cast<MFD*>(
        MsgProc(1, 0, kSize250x200, reinterpret_cast<LPARAM>(testhost::FocusVessel())));
    if (display == nullptr) Broken("the display opens", text);
    const VantrelMFD& mfd = *static_cast<VantrelMFD*>(display);

    // A bearing other than north, so that a refused entry shows if it
    // changed anything.
    display->ConsumeKeyBuffered(kKeyTarget);
    if (!testhost::TypeEntry("123")) Broken("the first entry is accepted", text);
    const double before = StoredBearing(mfd);

    display->ConsumeKeyBuffered(kKeyTarget);
    const bool accepted = testhost::TypeEntry(text.c_str());
    const double after = StoredBearing(mfd);

    const double degrees = ReadDecimal(text.c_str());
    if (std::isnan(degrees)) Broken("the degrees read are never NaN", text);
    if (fuzz::IsPlainDecimal(text.c_str()) &&
        !SameBits(degrees, std::strtod(text.c_str(), nullptr)))
        Broken("a plain decimal reads as strtod reads it", text);

    if (accepted != (degrees >= 0.0 && degrees <= 360.0))
        Broken("exactly the entries from 0 to 360 degrees are accepted", text);
    if (accepted) {
        if (!std::isfinite(after) || after < 0.0 || after > 2.0 * kPi || std::signbit(after))
            Broken("an accepted entry stores a bearing within one turn", text);
        const double expected = (degrees == 0.0 ? 0.0 : degrees) / 360.0 * 2.0 * kPi;
        if (!SameBits(after, expected)) Broken("the stored bearing is the degrees read", text);
    } else if (!SameBits(after, before)) {
        Broken("a refused entry leaves the bearing as it was", text);
    }

    delete display;
    if (testhost::LiveAllocations() != 0 || testhost::LivePenCount() != 0 ||
        !testhost::Faults().empty())
        Broken("closing the display leaves no memory, pen or fault behind", text);
    return 0;
}
