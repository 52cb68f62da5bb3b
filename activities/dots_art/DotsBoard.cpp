/*
 * Keeps the state of one picture's rules: the constructor groups circles into numbers, pick
 * selects a number, touch changes a circle according to that pick, and untouch reverses it. The
 * counters must move with every change to or from Filled, because numberDone and complete compare
 * counters and do not scan the circles.
 */
#include "activities/dots_art/DotsBoard.h"

#include <algorithm>

#include "platform/log/Log.h"

namespace pintalo::dots {

DotsBoard::DotsBoard(const std::vector<DotsCircle>& circles, int paletteButtons) {
    for (const DotsCircle& c : circles) {
        auto it = std::find(colourTexts_.begin(), colourTexts_.end(), c.colourText);
        // A new text is found at the end, so its number is one past those known. Texts A, B, A
        // give numbers 1, 2, 1.
        int number = static_cast<int>(it - colourTexts_.begin()) + 1;
        if (it == colourTexts_.end()) {
            colourTexts_.push_back(c.colourText);
            colourValues_.push_back(c.colour);
            uniqueDotsNum_.push_back(0);
            uniqueDotsNumAfter_.push_back(0);
        }
        ++uniqueDotsNum_[number - 1];
        circles_.push_back({number, CircleState::Unfilled});
    }
    int numbers = static_cast<int>(colourTexts_.size());
    // With 14 colours and 12 buttons, numbers 13 and 14 start filled.
    pickable_ = std::min(numbers, std::max(paletteButtons, 0));
    if (numbers > pickable_) {
        log::debug("DotsArt: the picture has " + std::to_string(numbers) + " colours but the palette " +
                   std::to_string(pickable_) + " buttons; the circles of the others start filled");
        for (Circle& c : circles_) {
            if (c.number <= pickable_) continue;
            c.state = CircleState::Filled;
            ++uniqueDotsNumAfter_[c.number - 1];
            ++prefilled_;
        }
    }
}

bool DotsBoard::pick(int number) {
    // The range tests must come first, as numberDone indexes its counters unchecked.
    if (number < 1 || number > pickable_ || numberDone(number)) return false;
    picked_ = number;
    return true;
}

TouchResult DotsBoard::touch(int circle) {
    TouchResult result;
    if (circle < 0 || circle >= circleCount()) return result;
    Circle& c = circles_[circle];
    if (c.state == CircleState::Filled) return result;
    if (picked_ && *picked_ == c.number) {
        c.state = CircleState::Filled;
        ++circleColored_;
        ++uniqueDotsNumAfter_[c.number - 1];
        result.kind = TouchResult::Kind::Filled;
        result.numberDone = numberDone(c.number);
        result.modelComplete = complete();
        return result;
    }
    c.state = CircleState::MarkedWrong;
    result.kind = TouchResult::Kind::MarkedWrong;
    return result;
}

void DotsBoard::untouch(int circle, CircleState before) {
    if (circle < 0 || circle >= circleCount()) return;
    Circle& c = circles_[circle];
    // Only leaving Filled lowers the counters; taking back a wrong mark changes the state alone.
    if (c.state == CircleState::Filled && before != CircleState::Filled) {
        --circleColored_;
        --uniqueDotsNumAfter_[c.number - 1];
    }
    c.state = before;
}

}  // namespace pintalo::dots
