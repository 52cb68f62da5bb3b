#pragma once
// Small builders shared by the renderer tests.

#include <memory>

#include "platform/display/Shape.h"
#include "platform/display/Stage.h"

namespace pintalo::rendertest {

inline Shape& addRect(Container& parent, double x, double y, double w, double h, uint32_t rgb) {
    auto& s = parent.add<Shape>();
    s.graphics().beginFill(Color::fromRgb(rgb));
    s.graphics().drawRect(0, 0, w, h);
    s.graphics().endFill();
    s.setPosition(x, y);
    return s;
}

// 0xAARRGGBB of an opaque colour as the image stores it.
constexpr uint32_t opaque(uint32_t rgb) { return 0xFF000000u | rgb; }

}  // namespace pintalo::rendertest
