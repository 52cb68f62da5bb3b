/*
 * Spells a number in one of three ways: "nan" for anything not finite, plain digits for whole
 * values, six significant digits otherwise.
 */
#include "platform/script/NumberText.h"

#include <cmath>
#include <cstdio>

namespace pintalo {

std::string numberText(double value) {
    if (!std::isfinite(value))
        return "nan";
    if (value == 0)
        value = 0;  // no "-0"
    char buffer[64];
    // Keeps large whole numbers out of exponent form: 1234567 prints in full, where %.6g would
    // give 1.23457e+06.
    if (value == std::floor(value) && std::fabs(value) < 1e15)
        std::snprintf(buffer, sizeof buffer, "%.0f", value);
    else
        std::snprintf(buffer, sizeof buffer, "%.6g", value);
    return buffer;
}

}  // namespace pintalo
