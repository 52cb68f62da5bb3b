#pragma once
// The names of the chooser's model buttons and the numbers they carry: `level`k, k from 1,
// and `_`k, k from 0.

#include <string>

namespace pintalo {

// k of `level`k, or 0 for any other name.
int levelNumber(const std::string& chooserName);
// k of `_`k, or -1 for any other name.
int indexOfName(const std::string& chooserName);

}  // namespace pintalo
