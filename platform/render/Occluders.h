#pragma once
// The opaque parts of a frame that hide what lies wholly under them: every object that lies
// under an opaque part of an object drawn after it (a tutorial card over a board whose
// markers pulse) is skipped when the frame is painted.

#include <cstdint>
#include <vector>

#include "platform/render/Painter.h"
#include "platform/render/RenderFrame.h"

namespace pintalo {

class Occluders : public Occlusion {
public:
    explicit Occluders(const RenderFrame& frame) : frame_(frame) {}

    // Numbers every shown object of the stage in drawing order and lists the opaque parts
    // inside the frame's damage.
    void find(const Stage& stage);
    bool empty() const { return list_.empty(); }
    bool hidden(const DisplayObject& o) const override;

    // An opaque part smaller than this across hides too little to be worth checking.
    static constexpr double kMinSide = 48;

private:
    void find(const DisplayObject& o, bool opaque, const Rect& clip, uint64_t& order);

    struct Occluder {
        Rect rect;       // screen pixels the object paints opaquely
        uint64_t order;  // its place in drawing order
    };
    const RenderFrame& frame_;
    std::vector<Occluder> list_;
};

}  // namespace pintalo
