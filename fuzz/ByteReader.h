// Reads a fuzz input front to back as little-endian values.  Past the end
// every value is 0 and Done() is true, so a cut-off input still decodes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace fuzz {

class ByteReader {
  public:
    ByteReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}

    bool Done() const { return used_ >= size_; }

    uint8_t U8() { return Done() ? 0 : data_[used_++]; }
    // Each value's bytes are read in their own statements: the operands of
    // one expression would be read in no fixed order.
    uint16_t U16() {
        const uint16_t low = U8();
        return static_cast<uint16_t>(low | U8() << 8);
    }
    uint32_t U32() {
        const uint32_t low = U16();
        return low | static_cast<uint32_t>(U16()) << 16;
    }
    uint64_t U64() {
        const uint64_t low = U32();
        return low | static_cast<uint64_t>(U32()) << 32;
    }
    int32_t I32() {
        const uint32_t bits = U32();
        int32_t value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    double RawDouble() {
        const uint64_t bits = U64();
        double value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    // Up to count bytes, fewer where the input ends.
    std::string Bytes(size_t count) {
        std::string bytes;
        while (count-- > 0 && !Done()) bytes += static_cast<char>(U8());
        return bytes;
    }

  private:
    const uint8_t* data_;
    size_t size_;
    size_t used_ = 0;
};

}  // namespace fuzz
