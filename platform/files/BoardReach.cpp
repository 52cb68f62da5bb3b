/*
 * Checks a coordinate against kBoardReach board sizes and words its refusal.
 */
#include "platform/files/BoardReach.h"

#include <cmath>

namespace pintalo {

bool withinBoardReach(double value, double boardSize) {
    return std::isfinite(value) && std::fabs(value) <= kBoardReach * boardSize;
}

std::string beyondBoardReach() {
    // Without the cast, std::to_string would print 100.000000.
    return "lies beyond " + std::to_string(static_cast<int>(kBoardReach)) + " board sizes";
}

}  // namespace pintalo
