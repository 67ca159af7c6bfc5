/*
 * Filters and cuts a typed text to what the box of the given generation would keep.
 */
#include "fuzz/BoxModel.h"

namespace fuzz {

namespace {

constexpr size_t kReleasedHolds = 256;
constexpr size_t kCurrentHolds = 127;

bool PrintableOrSpace(char c) {
    const unsigned char byte = static_cast<unsigned char>(c);
    return byte >= 0x20 && byte <= 0x7e;
}

}  // namespace

std::string BoxHolds(BoxGeneration generation, const char* typed) {
    std::string held;
    const bool released = generation == BoxGeneration::Released;
    const size_t holds = released ? kReleasedHolds : kCurrentHolds;
    // The limit counts kept characters, so one that the released box skips uses up no room.
    for (const char* c = typed; *c != '\0' && held.size() < holds; ++c)
        if (!released || PrintableOrSpace(*c)) held += *c;
    return held;
}

}  // namespace fuzz
