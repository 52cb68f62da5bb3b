#include "platform/display/Shape.h"

namespace pintalo {

Shape::Shape() : own_(std::make_shared<Graphics>()) { drawing_ = own_; }

Shape::Shape(std::shared_ptr<const Graphics> shared) : drawing_(shared ? std::move(shared) : std::make_shared<Graphics>()) {}

Graphics& Shape::graphics() {
    if (!own_) {
        own_ = std::make_shared<Graphics>(*drawing_);
        drawing_ = own_;
    }
    // Callers draw right after asking; the shape must be redrawn either way.
    invalidate();
    return *own_;
}

}  // namespace pintalo
