#pragma once
// The palette row of the building activity, drawn in the play view's `panel`: one button per
// block type of the model (the type's block symbol at its coloured view, its `block` held at
// its last view, named "block_" + type), its number label (`dispText`) under it, and the
// selection ring (`border`). The panel's card is stretched to the row.

#include <cstddef>
#include <string>
#include <vector>

#include "platform/display/WeakHandle.h"

namespace pintalo {

class Container;
class DisplayObject;
class SymbolLibrary;

namespace placement {

class BlockPalette {
public:
    // Makes the row in `panel` for the types in palette order; types whose symbol is missing
    // have been left out by the caller. False (logged) when the ring symbol is missing.
    bool build(SymbolLibrary& symbols, Container& panel, const std::vector<std::string>& types);
    void clear();

    std::size_t size() const { return buttons_.size(); }
    DisplayObject* button(std::size_t i) const;
    const std::string& type(std::size_t i) const { return types_[i]; }
    // The ring onto button i (shown), or hidden.
    void select(std::size_t i);
    void unselect();
    DisplayObject* ring() const { return ring_.get(); }

private:
    std::vector<std::string> types_;
    std::vector<WeakHandle<DisplayObject>> buttons_;
    WeakHandle<DisplayObject> ring_;
};

// Puts a block clip at its coloured view with its `block` animation at its last view.
void showColouredStill(DisplayObject& block);

}  // namespace placement
}  // namespace pintalo
