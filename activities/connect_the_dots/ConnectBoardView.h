#pragma once
// The drawing of a picture's dots on the board: one `ConnectTheDotsCircle` per dot, numbered
// and tinted in its part's colour (`dotArr`), and the line layer `linemc` holding every line
// joined. It shows what ConnectRules decides: the reached dots hidden, each part's current dot
// blinking, the lines drawn, every dot above the lines.
//
// Everything it adds to the board lies above the board's first child (its paper), so that
// clearing removes exactly that.

#include <optional>
#include <utility>
#include <vector>

#include "activities/connect_the_dots/ConnectModelFile.h"
#include "activities/connect_the_dots/ConnectRules.h"
#include "platform/display/Geometry.h"
#include "platform/display/WeakHandle.h"

namespace pintalo {
class Clip;
class Container;
class SymbolLibrary;
}  // namespace pintalo

namespace pintalo::connect {

class ConnectBoardView {
public:
    ConnectBoardView(const SymbolLibrary& symbols, Container& board);

    // Makes the line layer and the dots of every part above it, in file order, each 0.01 of
    // the board's own width wide. Dots start still and shown.
    void build(const std::vector<std::vector<Dot>>& parts);
    // Shows the progress the rules were restored to; the first part's current dot found, if
    // any, as (part, dot).
    std::optional<std::pair<int, int>> showRestored(const ConnectRules& rules);
    // Shows an accepted join of dot `dot` of part `part`.
    void showJoin(int part, int dot, const ConnectRules::Join& join);

    Clip* dot(int part, int index) const;
    int parts() const { return static_cast<int>(dotArr_.size()); }
    int dots(int part) const { return static_cast<int>(dotArr_[part].size()); }
    Container* lines() const;
    Container* board() const;
    // Removes the dots and the line layer.
    void clear();

private:
    void drawLine(int part, int from, int to);
    void blink(Clip& dot);
    static void still(Clip& dot, bool shown);
    void placeNumber(Clip& dot, int number, NumberPlace place);

    const SymbolLibrary& symbols_;
    WeakHandle<Container> board_;
    WeakHandle<Container> linemc_;
    std::vector<std::vector<WeakHandle<Clip>>> dotArr_;
};

}  // namespace pintalo::connect
