#pragma once
// Immutable symbol data shared from an asset package: what a clip draws in each view.
// Clips keep only their own state (current view, playing) and build children from this.

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Graphics.h"

namespace pintalo {

class DisplayObject;

// Whether the package a symbol came from is still loaded; unloading stops its timelines.
struct PackageLife {
    bool loaded = true;
};

// Where a placed child stands in one view. Views between two keys are interpolated.
struct PlacementKey {
    int view = 1;
    double x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0, alpha = 1;
};

struct SymbolDef;

// A text field placed in a drawing, fillable by code through its instance name.
struct TextDef {
    std::string text;
    std::string font;
    double size = 24;
    bool bold = false;
    Color color;
    enum class Align { Left, Center, Right } align = Align::Left;
    double boxWidth = 0;
};

// One child of a clip: a nested symbol, a drawing or a text, present in a span of views.
struct Placement {
    std::string name;  // instance name; may be empty
    int firstView = 1;
    int lastView = INT_MAX;
    std::shared_ptr<const SymbolDef> symbol;  // nested clip, or
    std::shared_ptr<const Graphics> drawing;  // a plain drawing, or
    std::shared_ptr<const TextDef> text;      // a text field
    std::vector<PlacementKey> keys;           // at least one; more than one animates it
    bool visible = true;
    bool mouseEnabled = true;

    bool inView(int view) const { return view >= firstView && view <= lastView; }
    bool animated() const { return keys.size() > 1; }
    // The interpolated key for a view.
    PlacementKey keyAt(int view) const;
};

struct SymbolDef {
    std::string name;  // creatable name; empty for anonymous clips inside a package
    int numViews = 1;
    double frameRate = 24;
    bool autoplay = false;  // starts playing when made
    bool loop = false;      // after the last view, starts again at view 1
    std::vector<Placement> placements;  // in drawing order, bottom first
    std::shared_ptr<PackageLife> package;
};

// Makes a live object from symbol data (every symbol becomes a clip).
std::unique_ptr<DisplayObject> instantiate(const std::shared_ptr<const SymbolDef>& symbol);

}  // namespace pintalo
