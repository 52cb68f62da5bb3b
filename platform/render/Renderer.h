#pragma once
// Draws a stage into an image in device pixels, repainting only what changed.
//
// Each frame is made by four parts, each tied only to those after it:
// - the damage walk (DamageWalk) follows the tree's dirty flags and finds what to repaint,
//   merged into a few rectangles; with no damage nothing is drawn at all;
// - the layer cache (CachedLayers) keeps still subtrees as pictures, reused while they only
//   move by whole pixels and stretched while they animate;
// - the occluders (Occluders) find the opaque parts under which objects need no drawing (a
//   tutorial card over the board);
// - the band painter (BandPainter) paints the damage, under a clip, with every object (and
//   every path of a drawing) whose bounds miss it skipped, in bands side by side on a few
//   threads when the frame repaints much of the screen.
// They share the frame being drawn (RenderFrame); the records they keep of each object
// between frames live in the object (NodeRecord).

#include <memory>
#include <string>
#include <vector>

#include "platform/display/Stage.h"
#include "platform/render/BandPainter.h"
#include "platform/render/BandWorkers.h"
#include "platform/render/CachedLayers.h"
#include "platform/render/DamageWalk.h"
#include "platform/render/FrameLoan.h"
#include "platform/render/Image.h"
#include "platform/render/Occluders.h"
#include "platform/render/RenderFrame.h"

namespace pintalo {

enum class LayerCache { On, Off };

class Renderer {
public:
    explicit Renderer(LayerCache cache = LayerCache::On);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Brings the frame up to date with the stage and returns the repainted rectangles
    // (whole pixels); empty when nothing changed and nothing was drawn.
    std::vector<Rect> render(Stage& stage);
    // The next render repaints the whole screen.
    void invalidateAll() { fullNext_ = true; }
    // Device pixels per stage pixel: the stage's vectors are drawn at this scale into an image
    // of the stage's size times it (a window larger or smaller than the stage). A new scale
    // draws everything again; a layer made at the old one is drawn stretched at most until
    // the frame after, then made anew (as any layer whose container has changed its scale).
    void setScale(double scale);
    double scale() const { return scale_; }
    // The image's size for a stage of this size at the renderer's scale.
    static int scaledSide(int stageSide, double scale);

    // Draws from the next render on into `target` (pixels it does not own, a window's, which
    // must stay valid until the next drawInto or drawIntoOwnImage), everything again. A
    // target not of the size the stage is drawn at gives way to an image of the renderer's own.
    void drawInto(Image target);
    void drawIntoOwnImage();
    // Returns once the last frame lent is given back: before its pixels go or are moved.
    void waitForLoans() { lender_.waitForLoans(); }

    const Image& frame() const { return image_; }
    Image& frame() { return image_; }
    uint32_t pixel(int x, int y) const { return image_.pixel(x, y); }
    bool writePng(const std::string& path) const { return image_.writePng(path); }
    const RenderStats& lastStats() const { return current_.stats; }
    // All layers together hold at most this many screens of pixels (4 bytes each): 33 MB at
    // 1080x1920. A container that would go past it is drawn as it is.
    static constexpr double kLayerAllowanceScreens = 4;
    // Layers wait to be made or finished in frames with time to spare (each such frame asks
    // the stage for the next one).
    bool preparing() const { return layers_.preparing(); }
    // Memory held by cached layers, in bytes.
    size_t layerBytes() const { return layers_.bytes(); }
    // The threads that paint large frames in bands (the process's own unless set).
    void setBandWorkers(BandWorkers* workers) { workers_ = workers; }

    // The last frame drawn, lent for reading on another thread, when it drew `stage` (no loan
    // otherwise): what the screen shows of it. The next render waits until it is given back.
    FrameLoan lendShown(const Stage& stage);

    // Draws a whole stage afresh, without reading or changing any renderer's state: for
    // snapshots of trees that no renderer keeps, and to check incremental frames.
    static Image drawFresh(const Stage& stage, double scale = 1);

private:
    // Whether this render draws everything again (a new stage, size or background).
    bool drawsAll(const Stage& stage, int width, int height) const;
    BandWorkers& workers() const { return workers_ ? *workers_ : BandWorkers::shared(); }

    LayerCache cacheMode_;
    BandWorkers* workers_ = nullptr;
    Image image_;
    FrameLender lender_;  // after image_: waits for its loans before the image goes
    RenderFrame current_;
    CachedLayers layers_;
    DamageWalk walk_;
    Occluders occluders_;
    BandPainter painter_;
    WeakHandle<DisplayObject> lastStage_;
    Color background_;
    double scale_ = 1;
    bool fullNext_ = true;
};

}  // namespace pintalo
