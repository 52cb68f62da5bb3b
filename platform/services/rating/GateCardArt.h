#pragma once
// The grown-ups' gate card, drawn in the app's style: a dimmed screen, a cream card with a
// padlock badge, the heading, the question and four big numeral buttons in two rows.

#include <array>
#include <memory>
#include <string>

#include "platform/display/Container.h"

namespace pintalo::GateCardArt {

// The dimmed screen around the card: a tap there is a tap outside.
inline constexpr const char* OutsideName = "gateOutside";
inline constexpr const char* CardName = "gateCard";
// The numeral buttons, in the order of the choices.
inline constexpr std::array<const char*, 4> ChoiceNames = {"gateChoice1", "gateChoice2", "gateChoice3", "gateChoice4"};

// A full-screen view for a screen of width x height.
std::unique_ptr<Container> build(double width, double height, const std::string& heading,
                                 const std::string& question, const std::array<int, 4>& choices);

}  // namespace pintalo::GateCardArt
