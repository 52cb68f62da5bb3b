#pragma once
// How far a model file may place things from its board. A coordinate read from a model file is
// refused when it is not finite or lies more than kBoardReach board sizes from the board's
// origin: shipped models stay on their boards, and a number like 1e308 would only leave a
// picture that cannot be finished. Each reader says what its board's size is, in its own units.

#include <string>

namespace pintalo {

inline constexpr double kBoardReach = 100;

// Whether `value`, in the units of a board whose larger side is `boardSize`, is finite and at
// most kBoardReach x `boardSize` from 0 either way.
bool withinBoardReach(double value, double boardSize);

// The words a reader's log line uses for an entry refused by withinBoardReach: "lies beyond 100
// board sizes".
std::string beyondBoardReach();

}  // namespace pintalo
