#pragma once
// A drawing: vector paths drawn in code or shared from an asset package.

#include <memory>

#include "platform/display/DisplayObject.h"
#include "platform/display/Graphics.h"

namespace pintalo {

class Shape : public DisplayObject {
public:
    Shape();
    // Shares a package's immutable drawing; the first call to graphics() makes a private copy.
    explicit Shape(std::shared_ptr<const Graphics> shared);

    // The drawing to change; changing it marks the shape for redrawing.
    Graphics& graphics();
    const Graphics& drawing() const { return *drawing_; }

    bool isInteractive() const override { return false; }
    Rect contentBounds() const override { return drawing_->bounds(); }
    bool hitTestContent(Point local) const override { return drawing_->hitTest(local); }

private:
    std::shared_ptr<const Graphics> drawing_;
    std::shared_ptr<Graphics> own_;
};

}  // namespace pintalo
