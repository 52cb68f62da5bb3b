#pragma once
// What checks from outside read of Connect the Dots: the lines joined and restored, the dots
// on screen and the ones a tap would join now, and the save file.

#include "frame/ActivityProbe.h"

namespace pintalo {

class ConnectTheDots;

class ConnectProbe final : public ActivityProbe {
public:
    explicit ConnectProbe(const ConnectTheDots& activity) : activity_(activity) {}

    // Lines are numbered part * 1000 + the line's index in its part.
    BoardReading board() const override;
    // Every dot of the picture, part after part.
    int spotCount() const override;
    std::optional<Point> spotOnScreen(int index) const override;
    // The next dot of every part not joined yet.
    std::vector<int> wantedSpots() const override;
    bool solvesInSteps() const override { return true; }
    bool storedAsNothing(const std::string& model) const override;

private:
    const ConnectTheDots& activity_;
};

}  // namespace pintalo
