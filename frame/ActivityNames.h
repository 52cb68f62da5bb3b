#pragma once
// The ten activities, by the one name each goes by everywhere: its menu tile, its package
// (`<name>.svg`), the name in its frame settings row and its class, in the menu's order. The
// shell's registry is keyed by these names and by no others; this is the one place outside
// the activities' own folders that names them.

#include <string>
#include <vector>

namespace pintalo {

const std::vector<std::string>& activityNames();

}  // namespace pintalo
