/*
 * Keeps a window's place as separate values in a key-value store and checks them when loading.
 * Writing goes through the reader first, so an unchanged place costs no disk access.
 */
#include "platform/backend/RememberedPlace.h"

#include <cmath>
#include <string>

#include "platform/log/Log.h"

namespace pintalo::rememberedplace {

namespace {

// Larger than any screen: a value past it was not written by a window.
constexpr double kMaxCoordinate = 1 << 16;

// NaN and infinities fail here, before any rounding to int. Sizes start at 1, while positions may
// go down to -65536.
bool usable(double v, double low) { return std::isfinite(v) && v >= low && v <= kMaxCoordinate; }

}  // namespace

std::optional<WindowPlace> read(const KeyValueStore& store) {
    // Without both sizes there is no place; a missing x or y merely counts as 0.
    if (!store.has("width") || !store.has("height")) return std::nullopt;
    const double w = store.getNumber("width", 0), h = store.getNumber("height", 0);
    const double x = store.getNumber("x", 0), y = store.getNumber("y", 0);
    if (!usable(w, 1) || !usable(h, 1) || !usable(x, -kMaxCoordinate) || !usable(y, -kMaxCoordinate)) {
        log::debug("window: the remembered place (" + std::to_string(x) + ", " + std::to_string(y) + ", " +
                   std::to_string(w) + "x" + std::to_string(h) + ") is no window; the window opens at its own size");
        return std::nullopt;
    }
    WindowPlace place;
    place.x = static_cast<int>(std::lround(x));
    place.y = static_cast<int>(std::lround(y));
    place.width = static_cast<int>(std::lround(w));
    place.height = static_cast<int>(std::lround(h));
    place.fullscreen = store.getBool("fullscreen", false);
    return place;
}

void write(KeyValueStore& store, const WindowPlace& place) {
    // A missing or unusable place reads as none, which equals no place, so the new values are then
    // written.
    if (read(store) == place) return;  // each value is a write to disk
    store.set("x", place.x);
    store.set("y", place.y);
    store.set("width", place.width);
    store.set("height", place.height);
    store.set("fullscreen", place.fullscreen);
}

}  // namespace pintalo::rememberedplace
