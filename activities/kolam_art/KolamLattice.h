#pragma once
// The dot lattice of an open kolam, built inside the play view's `grid`: size x size dots of
// the symbol `Kdots`, spanning 500 x 500 grid units about the grid's origin, held in a table
// by [row][column]. In the staggered lattice every odd row stands half a pitch to the right,
// so its last dot is half a pitch beyond the right edge.

#include <memory>
#include <optional>
#include <vector>

#include "activities/kolam_art/KolamModelFile.h"
#include "platform/display/Geometry.h"
#include "platform/display/WeakHandle.h"

namespace pintalo {

class Clip;
class Container;
class DisplayObject;
class SymbolLibrary;

class KolamLattice {
public:
    // The centre of dot (r, c) in grid units.
    static Point position(int size, bool staggered, LatticeDot dot);

    // Builds the dots on top of the grid's children, each sized and tinted white. Without the
    // dot symbol (logged) the lattice has no dots.
    KolamLattice(Container& grid, const SymbolLibrary& symbols, int size, bool staggered);
    ~KolamLattice();
    KolamLattice(const KolamLattice&) = delete;
    KolamLattice& operator=(const KolamLattice&) = delete;

    int size() const { return size_; }
    bool staggered() const { return staggered_; }
    double pitch() const;
    bool built() const { return built_; }
    bool contains(LatticeDot d) const { return d.row >= 0 && d.col >= 0 && d.row < size_ && d.col < size_; }
    Point centreOf(LatticeDot d) const { return position(size_, staggered_, d); }
    // The dot's clip, or null when it is gone or outside the lattice.
    Clip* dot(LatticeDot d) const;
    // The lattice dot that `object` is (or lies inside), if any.
    std::optional<LatticeDot> dotOf(const DisplayObject* object) const;
    // A dot's scale after sizing, the scale its pulse returns to.
    double normalScale() const { return normalScale_; }

    // Square rings of the index table about the centre dot (int(size/2), int(size/2)): ring d
    // holds the dots whose row and column both lie within d of the centre's, one of them
    // exactly d. Rings run from 0 to int(size/2) and together hold every dot.
    std::vector<std::vector<LatticeDot>> rings() const;

    Container* grid() const;
    // Takes every dot off the grid.
    void remove();

private:
    WeakHandle<Container> grid_;
    int size_;
    bool staggered_;
    bool built_ = false;
    double normalScale_ = 1;
    std::vector<std::vector<WeakHandle<Clip>>> table_;
};

}  // namespace pintalo
