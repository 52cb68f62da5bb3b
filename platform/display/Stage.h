#pragma once
// The root of the display tree: the screen in device pixels. It gathers the damaged screen
// areas for the renderer and finds the object under a point for the input dispatcher.

#include <functional>
#include <vector>

#include "platform/display/Container.h"

namespace pintalo {

class Stage : public Container {
public:
    Stage(int width, int height);

    int stageWidth() const { return width_; }
    int stageHeight() const { return height_; }
    void setSize(int width, int height);

    Color background() const { return background_; }
    void setBackground(Color c);

    // Screen areas that must be redrawn though no object in the tree still covers them
    // (a removed subtree's last drawn area).
    void addDamage(const Rect& screenRect);
    std::vector<Rect> takeDamage();
    // True when anything changed since the last frame was drawn.
    bool needsRender() const { return needsRender_; }
    void requestRender();
    void renderDone() { needsRender_ = false; }
    // Called whenever a frame becomes due, so a waiting loop can wake.
    void setRenderRequestHook(std::function<void()> hook) { renderHook_ = std::move(hook); }

    // The topmost object that takes input at a stage point, or null when only the stage is there.
    DisplayObject* objectUnderPoint(Point stagePoint);

private:
    int width_;
    int height_;
    Color background_ = Color::fromRgb(0xFFFFFF);
    std::vector<Rect> damage_;
    bool needsRender_ = true;
    std::function<void()> renderHook_;
};

}  // namespace pintalo
