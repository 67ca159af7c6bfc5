// How a fuzz input stands for the text typed into the target box.  The
// bytes are the text, except that 0x01 starts a run: 0x01, the byte to
// repeat, then the count in three bytes, little-endian.  A run is also how
// the text holds the byte 0x01 itself.  Runs make texts of 10^5 digits
// reachable from an input of a few bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

constexpr char kRunMark = '\x01';
// Longer texts are cut here; the host's box holds far less.
constexpr size_t kMaxEntryText = 256 * 1024;

std::string DecodeEntryText(const uint8_t* data, size_t size);

// The input bytes of a run of count bytes (count below 2^24).
std::string EncodeRun(char byte, size_t count);

}  // namespace fuzz
