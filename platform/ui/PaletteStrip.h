#pragma once
// A palette strip: a row of colour swatches in a window along the bottom of the screen that
// scrolls horizontally only, with a selection ring moved onto the picked swatch. The
// colour-by-number activities each put their palette in one.
//
// How to use it:
//
//     PaletteStrip strip(platform.input(), platform.scheduler());
//     scalingheight(palette, 0.1, screen);  // size the palette first; the strip keeps it
//     PaletteStripPlace place;
//     place.window = {0, H - palette.height(), W, palette.height()};
//     strip.open(stage, palette, place);
//     // a swatch tap:
//     strip.moveRing(ring, swatch);         // the ring centred on the swatch, and shown
//     strip.hideRing(ring);
//     strip.setShown(false);                // under a tutorial card, say
//     strip.close();                        // drops the window and the palette in it
//
// `open` moves the palette into a container of its own at the window's place on `parent`,
// its drawn box against the window's left edge and centred across the window's height, so
// the strip starts at its left end. A finger drag along the strip scrolls it (taps on the
// swatches still reach them; a drag never does); a palette that fits the window does not
// scroll. `scrollEnd` ends the scrollable length early, for a palette whose last swatches are
// hidden. The ring may live in the palette or anywhere else; it is placed by drawn boxes, so
// the symbols' reference points do not matter. The driver's solvers bring a swatch wholly
// into the window with `reveal`, which swipes as a finger would.

#include <memory>
#include <optional>

#include "platform/display/Color.h"
#include "platform/display/Container.h"
#include "platform/display/Geometry.h"
#include "platform/display/WeakHandle.h"

namespace pintalo {

class InputDispatcher;
class Scheduler;
class ScriptInput;
class ScriptResult;
class ScrollController;

struct PaletteStripPlace {
    // The strip's window in the parent's coordinates (stage pixels when on the stage).
    Rect window;
    // The window's fill behind the palette; transparent by default. The fill takes the
    // touches between swatches, so that a drag anywhere on the strip scrolls it.
    Color fill = Color::fromRgb(0xFFFFFF, 0.0);
    // Where the scrollable length ends, in the palette's own x; the end of its drawing when
    // absent.
    std::optional<double> scrollEnd;
};

class PaletteStrip {
public:
    // The dispatcher and scheduler must outlive the strip.
    PaletteStrip(InputDispatcher& input, Scheduler& scheduler);
    // Closes the strip.
    ~PaletteStrip();
    PaletteStrip(const PaletteStrip&) = delete;
    PaletteStrip& operator=(const PaletteStrip&) = delete;

    // Moves `palette` into the strip's window on `parent`, at its left end; an open strip is
    // closed first. False (logged) when the window is empty.
    bool open(Container& parent, DisplayObject& palette, const PaletteStripPlace& place);
    // Removes the window and the palette in it.
    void close();
    bool isOpen() const;

    // Shows or hides the whole strip; a hidden strip takes no touches.
    void setShown(bool shown);
    bool shown() const;

    // Centres the ring's drawn box on the swatch's and shows it. Nothing happens when the ring
    // and the swatch are not on one tree.
    static void moveRing(DisplayObject& ring, const DisplayObject& swatch);
    static void hideRing(DisplayObject& ring);

    // Scrolls at once to the strip's left end.
    void scrollToStart();
    // The palette's x at the window's left edge (0 at the left end when the palette's
    // drawing starts at 0).
    double scrollX() const;
    // Whether the swatch's drawn box lies wholly inside the window on screen.
    bool swatchInWindow(const DisplayObject& swatch) const;
    // Swipes the strip with pointer input until the swatch lies wholly in the window.
    ScriptResult reveal(const DisplayObject& swatch, ScriptInput& host, int pointerId = 0);

    Container* container() const { return container_.get(); }
    DisplayObject* palette() const { return palette_.get(); }
    ScrollController* scroll() const { return scroll_.get(); }
    // The window on screen.
    Rect windowOnScreen() const;

private:
    InputDispatcher& input_;
    Scheduler& scheduler_;
    WeakHandle<Container> container_;
    WeakHandle<DisplayObject> palette_;
    std::unique_ptr<ScrollController> scroll_;
    Rect viewport_;
};

}  // namespace pintalo
