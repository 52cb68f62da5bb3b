#pragma once
// The display tree as JSON, for the driver's `dump`: for each object its name, symbol, view
// (clips only, else null), own visible flag, alpha, screen bounds and children, bottom first.

#include <string>

namespace pintalo {

class DisplayObject;

std::string dumpTreeJson(const DisplayObject& root);

}  // namespace pintalo
