#include "platform/display/Stage.h"

namespace pintalo {

Stage::Stage(int width, int height) : width_(width), height_(height) { setName("stage"); }

void Stage::setSize(int width, int height) {
    if (width == width_ && height == height_) return;
    width_ = width;
    height_ = height;
    invalidate();
    requestRender();
}

void Stage::setBackground(Color c) {
    background_ = c;
    invalidate();
    requestRender();
}

void Stage::addDamage(const Rect& screenRect) {
    if (screenRect.isEmpty()) return;
    damage_.push_back(screenRect);
    requestRender();
}

std::vector<Rect> Stage::takeDamage() {
    std::vector<Rect> out;
    out.swap(damage_);
    return out;
}

void Stage::requestRender() {
    bool wasDue = needsRender_;
    needsRender_ = true;
    if (!wasDue && renderHook_) renderHook_();
}

namespace {

// What a touch at a point found inside one subtree.
struct Hit {
    enum Kind { None, Target, Drawing } kind = None;  // Drawing: a shape with no target of its own
    DisplayObject* target = nullptr;
};

Hit hitAt(DisplayObject& o, Point stagePoint) {
    if (!o.visible()) return {};
    // Scaled to nothing (an animation that grows it from scale 0): it covers no point, and
    // every point would map to its origin.
    if (!o.matrixToGlobal().invertible()) return {};
    if (o.clipRect() && !o.clipRect()->contains(o.globalToLocal(stagePoint))) return {};
    Container* c = o.asContainer();
    if (!c) {
        if (!o.mouseEnabled()) return {};  // a drawing that takes no input lets touches through
        if (!o.hitTestContent(o.globalToLocal(stagePoint))) return {};
        if (!o.isInteractive()) return {Hit::Drawing, nullptr};
        return o.mouseEnabled() ? Hit{Hit::Target, &o} : Hit{};
    }
    if (!c->mouseChildren() && !c->mouseEnabled()) return {};
    for (int i = c->numChildren() - 1; i >= 0; --i) {
        Hit h = hitAt(*c->getChildAt(i), stagePoint);
        if (h.kind == Hit::None) continue;
        if (!c->mouseChildren() || h.kind == Hit::Drawing) {
            if (c->mouseEnabled()) return {Hit::Target, c};
            if (h.kind == Hit::Drawing) return h;  // let an enabled ancestor take it
            continue;
        }
        return h;
    }
    if (c->hitTestContent(c->globalToLocal(stagePoint)) && c->mouseEnabled()) return {Hit::Target, c};
    return {};
}

}  // namespace

DisplayObject* Stage::objectUnderPoint(Point stagePoint) {
    for (int i = numChildren() - 1; i >= 0; --i) {
        Hit h = hitAt(*getChildAt(i), stagePoint);
        if (h.kind == Hit::Target) return h.target;
        if (h.kind == Hit::Drawing) return nullptr;  // a bare drawing on the stage belongs to the stage
    }
    return nullptr;
}

}  // namespace pintalo
