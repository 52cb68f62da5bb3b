#pragma once
// What Dots Art draws of an opened picture on the play view: the circles on the board (made
// from `dotArtsCircles`, in file order, named "color" + number until filled and "visited"
// after), their looks for the picked number, and the palette buttons `color1` ... of the
// model's colours in the `colors` strip.

#include <optional>
#include <unordered_map>
#include <vector>

#include "activities/dots_art/DotsBoard.h"
#include "platform/display/Clip.h"
#include "platform/display/Container.h"
#include "platform/display/WeakHandle.h"

namespace pintalo {
class SymbolLibrary;
}

namespace pintalo::dots {

class DotsPicture {
public:
    // Builds the circles of the model on `board`.
    DotsPicture(const SymbolLibrary& symbols, Container& board, const DotsModel& model, const DotsBoard& rules);
    // Removes the circles from the board.
    ~DotsPicture();
    DotsPicture(const DotsPicture&) = delete;
    DotsPicture& operator=(const DotsPicture&) = delete;

    // The circle a drawn object belongs to (the circle or one of its parts), if it is one of
    // this picture's.
    std::optional<int> circleOf(const DisplayObject* object) const;
    DisplayObject* circle(int index) const { return circles_[index].get(); }
    int circleCount() const { return static_cast<int>(circles_.size()); }

    // Redraws a circle after the rules changed it (filled, marked wrong).
    void drawCircle(int index, const DotsBoard& rules);
    // The looks of every unfilled circle for the number picked now.
    void showPicked(const DotsBoard& rules);
    // A filled circle taken back: named by its number again, its own colours.
    void unfill(int index, const DotsBoard& rules);

    // `colors` buttons: shows `color1` ... for the model's numbers, tints their `bg`; hides
    // the rest. Returns the shown buttons in number order.
    static std::vector<DisplayObject*> preparePalette(Container& colors, const DotsBoard& rules);

private:
    void setDisc(int index, std::optional<unsigned> colour);
    void setWrong(int index, bool shown);

    WeakHandle<Container> board_;
    std::vector<WeakHandle<DisplayObject>> circles_;
    std::unordered_map<const DisplayObject*, int> indexOf_;
};

}  // namespace pintalo::dots
