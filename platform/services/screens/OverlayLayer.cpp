/*
 * Keeps one container above its siblings on the stage. refresh() judges from what can be seen
 * whether a per-frame tick is needed, and the tick calls raise(), which does the reordering. The
 * container is held through a weak handle, so each method looks it up afresh and treats a missing
 * one as nothing to do.
 */
#include "platform/services/screens/OverlayLayer.h"

#include "platform/display/Stage.h"

namespace pintalo {

OverlayLayer::OverlayLayer(Stage& stage, Scheduler& scheduler, std::string name)
    : stage_(stage), scheduler_(scheduler) {
    auto& layer = stage.add<Container>();
    layer.setName(std::move(name));
    root_ = layer.weakAs<Container>();
}

OverlayLayer::~OverlayLayer() {
    // The tick's callback captures this, so it must not outlive the object.
    tick_.cancel();
    if (Container* layer = root_.get())
        if (Container* parent = layer->parent())
            parent->removeChild(*layer);
}

void OverlayLayer::raise() {
    Container* layer = root_.get();
    if (!layer)
        return;
    if (layer->parent() != &stage_) {
        stage_.addChild(*layer);
        return;
    }
    int top = stage_.numChildren() - 1;
    // Compared first, so a frame in which the layer is already on top changes nothing.
    if (stage_.getChildIndex(*layer) != top)
        stage_.setChildIndex(*layer, top);
}

bool OverlayLayer::showsSomething() const {
    Container* layer = root_.get();
    if (!layer)
        return false;
    // Something the user can see: a visible child with a part on the screen (the banner
    // parked off screen does not count).
    Rect screen{0, 0, double(stage_.stageWidth()), double(stage_.stageHeight())};
    for (auto& child : layer->children())
        if (child->visible() && child->alpha() > 0 && child->getBounds(nullptr).intersects(screen))
            return true;
    return false;
}

void OverlayLayer::refresh() {
    if (showsSomething()) {
        raise();
        if (!tick_.pending())
            tick_ = scheduler_.everyFrame([this](double) { raise(); });
    } else {
        tick_.cancel();
    }
}

}  // namespace pintalo
