#pragma once

#include <cstdint>
#include <vector>

namespace runeset::formats {

// Which end of a byte holds the first of its eight bits.
enum class BitOrder { Msb, Lsb };

// Glyph ink written one bit after another into bytes appended to a vector, the first bit of each
// byte at the end order says: what every writer of packed pixels (OTB and TrueType strikes,
// Windows fonts, C source) builds its bytes with.
class BitWriter {
public:
    explicit BitWriter(std::vector<uint8_t>& out, BitOrder order = BitOrder::Msb)
        : out(out), order(order) {}

    void Add(bool ink) {
        if (used == 0) out.push_back(0);
        if (ink) out.back() |= uint8_t(order == BitOrder::Msb ? 0x80u >> used : 1u << used);
        used = (used + 1) % 8;
    }
    // Pads the last byte with clear bits, so the next bit starts a new byte.
    void Align() { used = 0; }

private:
    std::vector<uint8_t>& out;
    BitOrder order;
    int used = 0;  // bits of the last byte already given
};

}  // namespace runeset::formats
