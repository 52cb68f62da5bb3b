#pragma once
// The rating prompt's card, drawn in the app's style: a dimmed screen, a cream card with a
// star badge, the title, a row of stars, the message and three big buttons, one per answer.

#include <array>
#include <memory>
#include <string>

#include "platform/display/Container.h"

namespace pintalo::RatingCardArt {

// Button names, in answer order: rate, later, never.
inline constexpr std::array<const char*, 3> ButtonNames = {"btnRateNow", "btnGiveFeedback", "btnAskLater"};

// A full-screen view for a screen of width x height; the buttons are found by name, anywhere
// below the returned container. The card stands in the middle of the screen, or, given an
// area to keep clear (in screen coordinates: where the taps just before it landed), as near
// the middle as it can with no button over that area, smaller where the screen is too short.
std::unique_ptr<Container> build(double width, double height, const std::string& title,
                                 const std::string& message, const std::array<std::string, 3>& labels,
                                 const Rect& keepClear = {});

}  // namespace pintalo::RatingCardArt
