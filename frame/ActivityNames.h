#pragma once
// The ten activities, by the one name each goes by everywhere: its menu tile, its package
// (`<name>.svg`), its row of the frame settings and the key of its analytics names, in the
// menu's order. The settings rows, the analytics names and the shell's registry are all
// keyed by these names and by no others.

#include <string>
#include <vector>

namespace pintalo {

const std::vector<std::string>& activityNames();

}  // namespace pintalo
