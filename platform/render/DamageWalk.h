#pragma once
// Finds what a frame repaints. The walk follows the display tree's dirty flags. An object
// whose own look changed (alpha, tint, clip, drawing) damages the area it covered last frame
// and the area it covers now; one that only moved damages each of its paths where it was and
// where it is, less the part of an evenly painted path that covers the same pixels both times
// (a panned board much larger than the screen changes only where its edges and figures go).
// Removed subtrees damage their last area through the stage. A change inside a layer the
// cache keeps marks the layer's bands to draw again, or drops the layer.

#include <cstdint>

#include "platform/render/CachedLayers.h"
#include "platform/render/NodeRecord.h"
#include "platform/render/RenderFrame.h"

namespace pintalo {

class DamageWalk {
public:
    DamageWalk(RenderFrame& frame, CachedLayers& layers) : frame_(frame), layers_(layers) {}

    // Brings the records of the stage's objects up to date and adds what changed to the
    // frame's damage; `full` draws everything again.
    void run(Stage& stage, bool full);

private:
    // What the walk brings from an object's parent as it comes to the object.
    struct FromParent {
        bool changed = false;    // the parent changed itself: the subtree is drawn again
        bool covered = false;    // an ancestor's damage already covers the subtree
        bool reordered = false;  // the parent's child list changed
        bool onlyMoved = false;  // the parent's change is a move alone: it looks as it did
        bool clipMoved = false;  // a clip among the ancestors changed or moved this frame
        bool changedInLayer = false;  // the parent looks different inside the kept layer around it
    };
    // How an object changed since the last frame, and so what the walk does with it.
    struct Change {
        bool moved = false;        // its screen matrix is new, or it was not drawn before
        bool scaled = false;       // its screen matrix changed other than by a move
        bool look = false;         // its clip, alpha, tint or own drawing changed
        bool own = false;          // it is drawn differently (with its parent, moved or looking new)
        bool onlyMoved = false;    // it moved (by itself or with its parents), looking as it did
        bool content = false;      // something inside it changed: its layer is out of date
        bool newChildren = false;  // a container whose child list changed
        bool keepLayer = false;    // its layer stays, the changes inside it marked in its bands
        bool inLayer = false;      // it looks different inside the kept layer around it
        bool damageHere = false;   // it damages the screen itself (no ancestor's damage covers it)
        bool byParts = false;      // ... path by path where it was and where it is, not as a whole
        bool clipMoved = false;    // a clip at it or above it changed or moved this frame
    };
    Change changeOf(const DisplayObject& o, const NodeRecord& rec, const Matrix& screen, uint64_t childrenKey,
                    const FromParent& from) const;

    Rect update(DisplayObject& o, const Matrix& parent, FromParent from);
    Rect updateChildren(Container& c, NodeRecord& rec, const Matrix& screen, const Change& change, bool covered);
    Rect leafBounds(const DisplayObject& o, const Matrix& screen, NodeRecord& rec);
    // A leaf that only moved damages each of its paths where it was and where it is, less
    // what lies inside the path's even interior both times (when no clip above it moved).
    void damageMovedLeaf(const DisplayObject& o, NodeRecord& rec, const Matrix& now, bool keepInteriors);
    // Damages r less the rectangle `kept`.
    void addOutside(const Rect& r, const Rect& kept);
    // Marks r (screen pixels, of this frame or the last) to be drawn again in the layers kept
    // around the object the walk is at.
    void invalidateLayersAround(const Rect& r);
    void forget(DisplayObject& o);

    // The layers kept around the object the walk is at, innermost first, each with its top
    // left on screen now and in the last frame.
    struct LayerSink {
        Layer* layer;
        Point at, atBefore;
        const LayerSink* up;
    };

    RenderFrame& frame_;
    CachedLayers& layers_;
    const LayerSink* sinks_ = nullptr;
};

}  // namespace pintalo
