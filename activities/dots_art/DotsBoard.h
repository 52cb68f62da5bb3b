#pragma once
// The rules of one opened Dots Art picture, apart from anything drawn: the numbers of the
// circles, the picked colour, what a touch does to a circle, the counters and completion.
//
// Numbers go by the first occurrence of each colour text in the file, compared character by
// character, so two spellings of one colour are two numbers. The palette strip has a fixed
// number of buttons; circles of numbers beyond it cannot be picked, so they start filled and
// count towards completion only, never towards the child's share.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "activities/dots_art/DotsModelFile.h"

namespace pintalo::dots {

enum class CircleState {
    Unfilled,     // shows its number
    MarkedWrong,  // touched while another colour (or none) was picked: "done"
    Filled,       // "visited": a solid disc of its colour
};

// What a touch on a circle did.
struct TouchResult {
    enum class Kind { Nothing, Filled, MarkedWrong } kind = Kind::Nothing;
    bool numberDone = false;     // the last circle of its number: the button fades, the ring hides
    bool modelComplete = false;  // the last circle of the picture
};

class DotsBoard {
public:
    DotsBoard(const std::vector<DotsCircle>& circles, int paletteButtons);

    int circleCount() const { return static_cast<int>(circles_.size()); }
    // The colour texts in number order (number n is entry n - 1).
    const std::vector<std::string>& colornumArr() const { return colourTexts_; }
    // Numbers the palette offers (at most its buttons).
    int pickableNumbers() const { return pickable_; }
    uint32_t colourOf(int number) const { return colourValues_[number - 1]; }

    int numberOf(int circle) const { return circles_[circle].number; }
    CircleState state(int circle) const { return circles_[circle].state; }

    // Picks number n (1-based); nothing for a number the palette does not offer or one whose
    // circles are all filled.
    bool pick(int number);
    std::optional<int> picked() const { return picked_; }
    bool numberDone(int number) const { return uniqueDotsNumAfter_[number - 1] == uniqueDotsNum_[number - 1]; }

    // The circle rule, for a tap or a stroke passing over the circle.
    TouchResult touch(int circle);

    // Takes a touch back: the circle returns to the state it had before it.
    void untouch(int circle, CircleState before);

    // Circles the child filled (the bucket's share) and those filled from the start.
    int circleColored() const { return circleColored_; }
    int prefilled() const { return prefilled_; }
    bool complete() const { return circleColored_ + prefilled_ == circleCount(); }

private:
    struct Circle {
        int number = 0;
        CircleState state = CircleState::Unfilled;
    };

    std::vector<Circle> circles_;
    std::vector<std::string> colourTexts_;
    std::vector<uint32_t> colourValues_;
    std::vector<int> uniqueDotsNum_;       // per number: its circles
    std::vector<int> uniqueDotsNumAfter_;  // per number: those filled
    int pickable_ = 0;
    std::optional<int> picked_;
    int circleColored_ = 0;
    int prefilled_ = 0;
};

}  // namespace pintalo::dots
