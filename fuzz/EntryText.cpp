/*
 * Expands input bytes into text of bounded length, and builds the five-byte runs that the decoder
 * expands.
 */
#include "fuzz/EntryText.h"

#include "fuzz/ByteReader.h"

namespace fuzz {

std::string DecodeEntryText(const uint8_t* data, size_t size) {
    ByteReader reader(data, size);
    std::string text;
    while (!reader.Done() && text.size() < kMaxEntryText) {
        const char byte = static_cast<char>(reader.U8());
        if (byte != kRunMark) {
            text += byte;
            continue;
        }
        const char repeated = static_cast<char>(reader.U8());
        size_t count = reader.U8();
        count |= static_cast<size_t>(reader.U8()) << 8;
        count |= static_cast<size_t>(reader.U8()) << 16;
        // The loop condition keeps text.size() below the limit, so the subtraction cannot wrap.
        // With 262140 characters held, a run of 10 adds 4.
        if (count > kMaxEntryText - text.size()) count = kMaxEntryText - text.size();
        text.append(count, repeated);
    }
    return text;
}

std::string EncodeRun(char byte, size_t count) {
    std::string bytes;
    bytes += kRunMark;
    bytes += byte;
    // Low byte first, as the decoder reads it: 100000 becomes a0 86 01.
    bytes += static_cast<char>(count & 0xff);
    bytes += static_cast<char>((count >> 8) & 0xff);
    bytes += static_cast<char>((count >> 16) & 0xff);
    return bytes;
}

}  // namespace fuzz
