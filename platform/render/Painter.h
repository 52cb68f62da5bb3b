#pragma once
// Draws display objects with Cairo: paths with solid and gradient paint, strokes, text,
// clip rectangles, group alpha and solid tint. It knows nothing of frames or damage; the
// renderer tells it what to cull and may take over containers that it keeps as layers.

#include <cairo.h>

#include <optional>
#include <vector>

#include "platform/display/Container.h"
#include "platform/display/Graphics.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"
#include "platform/render/DamageRegion.h"
#include "platform/render/TextLayout.h"

namespace pintalo {

class Painter;

// Tells the painter which objects lie wholly under an opaque object drawn after them.
class Occlusion {
public:
    virtual ~Occlusion() = default;
    virtual bool hidden(const DisplayObject& o) const = 0;
};

// Lets the renderer draw a container from a cached layer instead.
class LayerHook {
public:
    virtual ~LayerHook() = default;
    // Draws the container itself (alpha and tint included) and returns true, or returns
    // false to let the painter draw it as usual.
    virtual bool drawLayer(Painter& painter, const Container& c, const Matrix& screen, double alpha,
                           const std::optional<Color>& tint) = 0;
};

class Painter {
public:
    // Tracked: the renderer keeps bounds and layouts in each object's render state (culling
    // and caches work). Fresh: nothing is read from or written to the objects.
    enum class Mode { Tracked, Fresh };

    // `base` maps screen pixels to the target's pixels (a layer's origin, for instance).
    Painter(cairo_t* cr, Mode mode, const Matrix& base = {});

    // Skip every object whose last bounds miss these areas (tracked mode only).
    void setCulling(const DamageRegion* damage) { cull_ = damage; }
    void setLayerHook(LayerHook* hook) { hook_ = hook; }
    // Skip every object the occlusion says is hidden (tracked mode only).
    void setOcclusion(const Occlusion* occlusion) { occlusion_ = occlusion; }

    // Draws an object and its subtree; `parent` is the screen matrix of its parent.
    void drawObject(const DisplayObject& o, const Matrix& parent, double alpha);
    // The object's own drawing and its children under `screen`, with its clip rectangle but
    // without its own alpha or tint (layers apply those when they are composited).
    // `ownClip` Skip leaves out the object's own clip rectangle (a layer is drawn whole and
    // cut when it is composited).
    enum class OwnClip { Apply, Skip };
    void drawContent(const DisplayObject& o, const Matrix& screen, double alpha, OwnClip ownClip = OwnClip::Apply);
    // The object's clip rectangle in screen pixels, snapped to whole pixels as drawContent
    // snaps it; null without a clip, and null with `turned` set for a clip that is not upright.
    static std::optional<Rect> snappedClip(const DisplayObject& o, const Matrix& screen, bool& turned);

    enum class Sampling { Exact, Smooth };
    // Paints an image surface through a screen-to-surface matrix, cut to `screenClip`.
    void composite(cairo_surface_t* surface, const Matrix& screenToSurface, Sampling sampling, double alpha,
                   const std::optional<Color>& tint, const Rect& screenClip);

    cairo_t* context() const { return cr_; }
    int leavesDrawn() const { return leaves_; }
    // Also lists each leaf drawn (bands of one frame count a leaf they share once).
    void setLeafList(std::vector<const DisplayObject*>* list) { leafList_ = list; }

    static bool invertible(const Matrix& m);

private:
    void setMatrix(const Matrix& screen);
    void clipToScreenRect(const Rect& r);
    bool takesAlphaExactly(const DisplayObject& o) const;
    // Whether an opaque tint can be painted by drawing the object's paths in the tint colour
    // (each keeping its own alpha) instead of through a group and a mask.
    static bool tintsByColour(const DisplayObject& o);
    void drawShape(const Shape& s, const Matrix& screen, double alpha);
    void drawPath(const PathItem& item, double alpha);
    void drawTextItem(const TextItem& t, const TextLayout& layout, const Matrix& screen, double alpha);
    void drawTextField(const TextField& t, const Matrix& screen, double alpha);
    // Sets the source for a paint; false when it paints nothing.
    bool setSource(const Paint& paint, double alpha);

    cairo_t* cr_;
    Mode mode_;
    Matrix base_;
    const DamageRegion* cull_ = nullptr;
    LayerHook* hook_ = nullptr;
    const Occlusion* occlusion_ = nullptr;
    int leaves_ = 0;
    std::vector<const DisplayObject*>* leafList_ = nullptr;
    // While set, solid paints take this colour, keeping their alpha (an opaque tint).
    std::optional<Color> paintColour_;
};

}  // namespace pintalo
