#pragma once
// Draws a stage into an image in device pixels, repainting only what changed.
//
// Each frame walks the display tree along its dirty flags. An object whose own look changed
// (alpha, tint, clip, drawing) damages the area it covered last frame and the area it covers
// now; one that only moved damages each of its paths where it was and where it is, less the
// part of an evenly painted path that covers the same pixels both times (a panned board much
// larger than the screen changes only where its edges and figures go). Removed subtrees
// damage their last area through the stage. The damage is merged into a few rectangles, and
// only those are repainted: under a clip, with every object (and every path of a drawing)
// whose bounds miss them skipped, and every object that lies wholly under an opaque part of
// an object drawn after it (a tutorial card over the board). With no damage nothing is drawn at all.
//
// Layer cache: a container whose subtree has not changed for a few frames, and that covers
// a fair area, is kept as a picture at device resolution. The picture is reused exactly
// while the container only moves by whole pixels. While its transform animates (a scale,
// a rotation, a move by fractions of a pixel) the picture is drawn stretched with bilinear
// sampling, which looks slightly soft; the frame after the motion stops it is drawn again
// sharp (the renderer asks the stage for that frame itself). Any change inside the subtree
// drops its picture; subtrees that keep changing wait longer before they are cached again.
// A layer is drawn band by band: the bands a frame needs when it first shows, and the rest a
// few at a time in frames that repaint little, so a still sheet is ready before it moves and
// no frame draws a whole layer at once.
//
// A frame that repaints a large area (the first drawing of a new screen) is cut into bands
// of about equal repainted area, painted side by side by a few threads (BandWorkers), each
// with its own context on its rows of the frame. Every band culls and draws as a whole frame
// would; a layer is decided on (made, reused or stretched) by the first band that reaches
// its container, and the other bands follow that choice.

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/display/Stage.h"
#include "platform/render/BandWorkers.h"
#include "platform/render/DamageRegion.h"
#include "platform/render/Image.h"
#include "platform/render/Layer.h"
#include "platform/render/NodeRecord.h"
#include "platform/render/Painter.h"

namespace pintalo {

enum class LayerCache { On, Off };

// What the last frame did.
struct RenderStats {
    int leavesDrawn = 0;      // shapes and text fields painted, on screen or into layers
    int layersBuilt = 0;      // subtrees drawn into a new layer
    int layersReused = 0;     // layers composited exactly
    int layersStretched = 0;  // layers composited under a changed transform
    double damagedArea = 0;   // pixels repainted
};

class Renderer : private LayerHook, private Occlusion {
public:
    explicit Renderer(LayerCache cache = LayerCache::On);
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Brings the frame up to date with the stage and returns the repainted rectangles
    // (whole pixels); empty when nothing changed and nothing was drawn.
    std::vector<Rect> render(Stage& stage);
    // The next render repaints the whole screen.
    void invalidateAll() { fullNext_ = true; }

    const Image& frame() const { return frame_; }
    Image& frame() { return frame_; }
    uint32_t pixel(int x, int y) const { return frame_.pixel(x, y); }
    bool writePng(const std::string& path) const { return frame_.writePng(path); }
    const RenderStats& lastStats() const { return stats_; }
    // All layers together hold at most this many screens of pixels (4 bytes each): 33 MB at
    // 1080x1920. A container that would go past it is drawn as it is.
    static constexpr double kLayerAllowanceScreens = 4;
    // Layers wait to be made or finished in frames with time to spare (each such frame asks
    // the stage for the next one).
    bool preparing() const { return !waiting_.empty(); }
    // Memory held by cached layers, in bytes.
    size_t layerBytes() const { return budget_->used; }
    // The threads that paint large frames in bands (the process's own unless set).
    void setBandWorkers(BandWorkers* workers) { workers_ = workers; }

    // Draws a whole stage afresh, without reading or changing any renderer's state: for
    // snapshots of trees that no renderer keeps, and to check incremental frames.
    static Image drawFresh(const Stage& stage);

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
    Rect update(DisplayObject& o, const Matrix& parent, FromParent from);
    Rect leafBounds(const DisplayObject& o, const Matrix& screen, NodeRecord& rec);
    // A leaf that only moved damages each of its paths where it was and where it is, less
    // what lies inside the path's even interior both times (when no clip above it moved).
    void damageMovedLeaf(const DisplayObject& o, NodeRecord& rec, const Matrix& now, bool keepInteriors);
    // Damages r less the rectangle `kept`.
    void addOutside(const Rect& r, const Rect& kept);
    // Marks r (screen pixels, of this frame or the last) to be drawn again in the layers kept
    // around the object the walk is at.
    void invalidateLayersAround(const Rect& r);
    // The layers kept around the object the walk is at, innermost first, each with its top
    // left on screen now and in the last frame.
    struct LayerSink {
        Layer* layer;
        Point at, atBefore;
        const LayerSink* up;
    };
    const LayerSink* sinks_ = nullptr;
    double stretchedArea_ = 0;  // pixels of layers drawn stretched this frame
    void forget(DisplayObject& o);
    void sharpenSoftLayers(Stage& stage);
    void releaseDetachedLayers(Stage& stage);
    void draw(Stage& stage);
    // Paints the rectangles of `region` into `target`, whose top row is row y0 of the frame;
    // returns the leaves drawn.
    int paintBand(Stage& stage, const DamageRegion& region, cairo_surface_t* target, int y0,
                  std::vector<const DisplayObject*>* leaves = nullptr);
    // The frame's damage cut into bands of about equal area, each with its rows.
    struct Band {
        int y0, y1;
        std::vector<Rect> rects;
    };
    std::vector<Band> bandsOfDamage(int count) const;

    bool drawLayer(Painter& painter, const Container& c, const Matrix& screen, double alpha,
                   const std::optional<Color>& tint) override;
    enum class LayerUse { Vectors, Exact, Stretched };
    // Decides how the container is drawn this frame, making or finishing its layer as needed.
    LayerUse chooseLayerUse(const Container& c, NodeRecord& rec, const Matrix& screen, const Rect& bounds);
    std::mutex layerTurn_;  // bands painted side by side decide on layers one at a time
    enum class Calm { Require, Ignore };
    bool worthALayer(const Container& c, const NodeRecord& rec, const Rect& bounds, Calm calm = Calm::Require) const;
    // A new, empty layer for the container, drawn under `screen`.
    Layer* startLayer(const Container& c, NodeRecord& rec, const Matrix& screen);
    static Point layerOrigin(const Layer& layer, const Matrix& screen);
    // Draws the bands of the layer that this frame's damage needs where it shows.
    void fillNeededBands(Layer& layer, const Container& c, const Matrix& screen, const Rect& shown);
    // Draws the missing bands among first .. last - 1; with `rowsLeft`, no more rows than that.
    void fillBands(Layer& layer, const Container& c, const Matrix& screen, int first, int last, double* rowsLeft);
    // Draws rows of the layer (whole bands) into `target`, whose top row is the layer's row
    // `top`; returns the leaves drawn. Marks nothing ready.
    int drawLayerRows(cairo_surface_t* target, int top, const Layer& layer, const Container& c, const Matrix& screen,
                      const Rect& rows) const;
    // Before a frame is painted: how each container it reaches is drawn (the walk the painter
    // makes), with the layer bands it needs drawn side by side.
    void decideLayers(const DisplayObject& o, const Matrix& parent);
    LayerUse decideLayer(const Container& c, const Matrix& screen);
    struct PendingBand {
        Layer* layer;
        const Container* c;
        Matrix screen;
        int first, last;  // bands of the layer
    };
    std::vector<PendingBand> pendingBands_;
    bool collectBands_ = false;  // fillNeededBands lists the bands in pendingBands_
    void drawPendingBands(BandWorkers& workers);
    void prepareLayers(Stage& stage);
    // Numbers every shown object in drawing order and finds the opaque parts that hide what
    // lies wholly under them: a tutorial card over a board whose markers pulse.
    void findOccluders(const DisplayObject& o, bool opaque, const Rect& clip, uint64_t& order);
    bool hidden(const DisplayObject& o) const override;
    struct Occluder {
        Rect rect;       // screen pixels the object paints opaquely
        uint64_t order;  // its place in drawing order
    };
    std::vector<Occluder> occluders_;

    uint64_t id_;
    LayerCache cacheMode_;
    BandWorkers* workers_ = nullptr;
    Image frame_;
    std::shared_ptr<LayerBudget> budget_;
    std::unique_ptr<DamageRegion> damage_;
    std::vector<WeakHandle<DisplayObject>> softLayers_;
    std::vector<WeakHandle<DisplayObject>> layered_;  // objects that may hold a layer
    std::vector<WeakHandle<DisplayObject>> waiting_;  // containers whose layer is to be made or finished
    WeakHandle<DisplayObject> lastStage_;
    const Stage* stage_ = nullptr;  // during render()
    Color background_;
    uint64_t frameNo_ = 0;
    bool fullNext_ = true;
    RenderStats stats_;
};

}  // namespace pintalo
