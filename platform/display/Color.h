#pragma once
// A colour with alpha, each channel from 0 to 1.

#include <cstdint>

namespace pintalo {

struct Color {
    double r = 0, g = 0, b = 0, a = 1;

    // 0xRRGGBB with a separate alpha.
    static Color fromRgb(uint32_t rgb, double alpha = 1.0) {
        return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha};
    }
    uint32_t rgb() const {
        auto ch = [](double v) { return static_cast<uint32_t>(v <= 0 ? 0 : v >= 1 ? 255 : v * 255.0 + 0.5); };
        return (ch(r) << 16) | (ch(g) << 8) | ch(b);
    }
    bool operator==(const Color&) const = default;
};

}  // namespace pintalo
