/*
 * Turns a stage into pixels, either incrementally into an image kept between frames or afresh into
 * a new one. An incremental render gathers damage, first from the stage and then from the tree
 * walk, and the layer, occluder and band parts work from that shared frame record. The kept image
 * may be on loan to a reader, so whatever repaints or replaces it waits for the loan first.
 * Changes of scale or target only mark the next render as full.
 */
#include "platform/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/render/CairoGuards.h"
#include "platform/render/Painter.h"
#include "platform/render/TextEngine.h"

namespace pintalo {

namespace {

// Ids start at 1, so the 0 a RenderFrame begins with never names a renderer.
uint64_t nextRendererId() {
    static uint64_t next = 0;
    return ++next;
}

}  // namespace

Renderer::Renderer(LayerCache cache)
    : cacheMode_(cache), layers_(current_), walk_(current_, layers_), occluders_(current_), painter_(current_) {
    current_.renderer = nextRendererId();
    TextEngine::ensureStarted();
}

Renderer::~Renderer() = default;

void Renderer::setScale(double scale) {
    // Written as a negated comparison so that NaN is refused along with zero and negative scales.
    if (!(scale > 0) || !std::isfinite(scale) || scale == scale_) return;
    scale_ = scale;
    fullNext_ = true;
}

int Renderer::scaledSide(int stageSide, double scale) {
    // Rounds to the nearest pixel, at least 1: a side of 333 at scale 1.5 is 499.5 and gives 500.
    return std::max(1, static_cast<int>(std::lround(std::max(1, stageSide) * scale)));
}

bool Renderer::drawsAll(const Stage& stage, int width, int height) const {
    return fullNext_ || image_.width() != width || image_.height() != height || !lastStage_.refersTo(&stage) ||
           !(stage.background() == background_);
}

std::vector<Rect> Renderer::render(Stage& stage) {
    TextEngine::ensureStarted();
    current_.stats = {};
    layers_.startFrame();
    const int w = scaledSide(stage.stageWidth(), scale_), h = scaledSide(stage.stageHeight(), scale_);
    const bool full = drawsAll(stage, w, h);
    // Leaves before the wait for loans and the frame count, so an idle call neither blocks nor
    // advances the number.
    if (!full && !stage.needsRender() && !layers_.softening() && !layers_.preparing()) return {};
    lender_.waitForLoans();  // the last frame may still be read for a finished picture

    if (image_.width() != w || image_.height() != h) image_ = Image(w, h);
    // The double constant comes first, so the whole product is computed in floating point and
    // cannot overflow an int.
    layers_.setAllowance(static_cast<size_t>(kLayerAllowanceScreens * w * h * 4));
    ++current_.number;
    current_.stage = &stage;
    current_.width = image_.width();
    current_.height = image_.height();
    current_.root = Matrix::scaling(scale_, scale_);
    current_.damage = std::make_unique<DamageRegion>(Rect{0, 0, static_cast<double>(w), static_cast<double>(h)});
    DamageRegion& damage = *current_.damage;
    if (full) damage.addAll();
    for (const Rect& r : stage.takeDamage()) damage.add(r);

    walk_.run(stage, full);
    layers_.sharpenSoftLayers(stage);
    layers_.releaseDetachedLayers(stage);
    if (!damage.empty()) {
        occluders_.find(stage);
        const Occlusion* occlusion = occluders_.empty() ? nullptr : &occluders_;
        const bool cached = cacheMode_ == LayerCache::On;
        if (cached) layers_.decideBeforePainting(occlusion, workers());
        painter_.paint(image_, cached ? &layers_ : nullptr, occlusion, workers());
    }
    current_.stats.damagedArea = damage.area();
    // Runs even when nothing was damaged, so layers can be made in frames that paint nothing.
    if (cacheMode_ == LayerCache::On) layers_.prepare(stage, workers());

    stage.renderDone();
    // Layers drawn stretched this frame are redrawn sharp once their motion stops.
    if (layers_.softening()) stage.requestRender();
    lastStage_ = stage.weak();
    background_ = stage.background();
    fullNext_ = false;
    current_.stage = nullptr;
    return damage.rects();
}

void Renderer::drawInto(Image target) {
    lender_.waitForLoans();
    image_ = std::move(target);
    fullNext_ = true;
}

// An empty image never matches a scaled size, which is at least 1 by 1, so the next render
// allocates one.
void Renderer::drawIntoOwnImage() { drawInto(Image()); }

FrameLoan Renderer::lendShown(const Stage& stage) {
    if (!lastStage_.refersTo(&stage) || image_.empty()) return {};
    return lender_.lend(image_);
}

Image Renderer::drawFresh(const Stage& stage, double scale) {
    TextEngine::ensureStarted();
    Image image(scaledSide(stage.stageWidth(), scale), scaledSide(stage.stageHeight(), scale));
    if (image.empty()) return image;
    {
        CairoContext context(image.surface());
        BandPainter::paintBackground(context.get(), stage.background());
        Painter painter(context.get(), Painter::Mode::Fresh);
        painter.drawObject(stage, Matrix::scaling(scale, scale), 1.0);
    }
    return image;
}

}  // namespace pintalo
