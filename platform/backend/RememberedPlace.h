#pragma once
// The window's place between runs: its size, position and full-screen state, kept in the
// key-value store "Window" when the window closes and read before the next one opens.

#include <optional>

#include "platform/backend/WindowGeometry.h"
#include "platform/store/KeyValueStore.h"

namespace pintalo::rememberedplace {

constexpr const char* kStoreName = "Window";

// The place kept in the store; none when it holds none, or one that is no window (a size
// below one point or beyond any screen, which is logged and left alone).
std::optional<WindowPlace> read(const KeyValueStore& store);
void write(KeyValueStore& store, const WindowPlace& place);

}  // namespace pintalo::rememberedplace
