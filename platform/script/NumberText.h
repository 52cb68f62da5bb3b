#pragma once
// Numbers as output lines print them: whole numbers without a fraction ("-540"), others
// with up to six significant decimals ("12.5").

#include <string>

namespace pintalo {

std::string numberText(double value);

}  // namespace pintalo
