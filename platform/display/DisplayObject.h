#pragma once
// The base of everything on screen: a name, a place in the tree, a local transform, alpha,
// visibility, a solid tint and input flags. The renderer, not the object, knows how to draw.

#include <memory>
#include <optional>
#include <string>

#include "platform/display/Color.h"
#include "platform/display/EventListeners.h"
#include "platform/display/Geometry.h"
#include "platform/display/WeakHandle.h"

namespace pintalo {

class Container;
class Stage;

// Per-object data that belongs to the renderer (what was drawn where, cached layers).
class RenderCache {
public:
    virtual ~RenderCache() = default;
};

struct RenderState {
    Rect drawnBounds;  // screen area this object's subtree covered when last drawn
    bool drawn = false;
    std::unique_ptr<RenderCache> cache;
};

class DisplayObject {
public:
    DisplayObject();
    virtual ~DisplayObject();
    DisplayObject(const DisplayObject&) = delete;
    DisplayObject& operator=(const DisplayObject&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    // The package symbol this object was made from (empty for objects built in code).
    const std::string& symbolName() const { return symbolName_; }
    void setSymbolName(std::string symbol) { symbolName_ = std::move(symbol); }

    Container* parent() const { return parent_; }
    // The root of the tree this object is in, and the stage if that root is one.
    DisplayObject* root();
    Stage* stage();

    double x() const { return x_; }
    double y() const { return y_; }
    double scaleX() const { return scaleX_; }
    double scaleY() const { return scaleY_; }
    double rotation() const { return rotation_; }  // degrees, clockwise on screen
    double alpha() const { return alpha_; }
    bool visible() const { return visible_; }
    void setX(double v);
    void setY(double v);
    void setPosition(double x, double y);
    void setScaleX(double v);
    void setScaleY(double v);
    void setScale(double v) { setScale(v, v); }
    void setScale(double sx, double sy);
    void setRotation(double degrees);
    void setAlpha(double v);
    void setVisible(bool v);

    // Solid tint: every drawn pixel takes this colour, keeping its own coverage and alpha.
    const std::optional<Color>& tint() const { return tint_; }
    void setTint(Color c);
    void clearTint();

    // Drawing of the object and its children is clipped to this rectangle, given in the
    // object's own coordinates (scroll views use it as their view port). Touches outside
    // it do not reach the children either.
    const std::optional<Rect>& clipRect() const { return clipRect_; }
    void setClipRect(std::optional<Rect> r);

    // Whether this object itself can be the target of pointer input.
    bool mouseEnabled() const { return mouseEnabled_; }
    void setMouseEnabled(bool v) { mouseEnabled_ = v; }

    // Shapes are drawings only: a touch on one targets the nearest container that takes input.
    virtual bool isInteractive() const { return true; }
    virtual Container* asContainer() { return nullptr; }
    virtual const Container* asContainer() const { return nullptr; }

    Matrix localMatrix() const;
    // Feedback that only shows: the object is drawn scaled by `k` and turned by `degrees`
    // about the middle of its content (a pressed button sinking, a lock icon wiggling), while
    // its layout, size and hit area stay as they are (1 and 0: drawn as it is).
    void setDrawnScale(double k);
    double drawnScale() const { return drawnScale_; }
    void setDrawnRotation(double degrees);
    double drawnRotation() const { return drawnRotation_; }
    // What the renderer draws with: the local matrix and the drawn scale and turn.
    Matrix drawMatrix() const;
    // From this object's coordinates to the stage's (or the root's, off stage).
    Matrix matrixToGlobal() const;
    // From this object's coordinates to `space`'s; null means global.
    Matrix matrixTo(const DisplayObject* space) const;
    Point localToGlobal(Point p) const { return matrixToGlobal().apply(p); }
    Point globalToLocal(Point p) const { return matrixToGlobal().inverted().apply(p); }

    // The object's own drawing, children excluded, in its own coordinates.
    virtual Rect contentBounds() const { return {}; }
    // Bounds of the object and its children in `space`'s coordinates (null: global).
    Rect getBounds(const DisplayObject* space) const;
    // Bounds of the subtree under an arbitrary matrix from this object's coordinates.
    virtual Rect boundsUnder(const Matrix& m) const;

    // Size in the parent's coordinates; setting it scales the object.
    double width() const;
    double height() const;
    void setWidth(double w);
    void setHeight(double h);

    // Exact test of the object's own drawing at a point in its own coordinates.
    virtual bool hitTestContent(Point local) const;
    // Whether a stage point touches the object: exactly against drawn shapes, or against
    // the bounding box (children included either way).
    enum class HitMode { Shape, BoundingBox };
    bool hitTestPoint(Point stagePoint, HitMode mode) const;
    bool hitTestObject(const DisplayObject& other) const;

    WeakHandle<DisplayObject> weak() const { return WeakHandle<DisplayObject>(life_); }
    template <class T>
    WeakHandle<T> weakAs() const {
        return weak().template as<T>();
    }

    // Listeners for named events fired at this object (pointer events, timeline events).
    ListenerId addEventListener(std::string type, Listener listener);
    void removeEventListener(ListenerId id);
    void removeEventListeners(const std::string& type);
    bool hasEventListener(const std::string& type) const;
    // Delivers to this object's listeners only; bubbling is the input dispatcher's job.
    void deliverEvent(Event& event);
    // Fires a bare named event at this object (and no one else).
    void dispatchEvent(const std::string& type);

    // Damage tracking: the renderer reads and clears these flags.
    void invalidate();  // appearance changed (drawing, text, view)
    bool isDirty() const { return dirty_; }
    bool hasDirtyDescendant() const { return dirtyDescendant_; }
    void clearDirtyFlags() { dirty_ = dirtyDescendant_ = false; }
    RenderState& renderState() const { return renderState_; }

protected:
    friend class Container;
    // Called when a descendant changes, to flag the path up to the stage.
    void markDescendantDirty();
    virtual void onAddedToParent() {}

private:
    void transformChanged();

    std::string name_;
    std::string symbolName_;
    Container* parent_ = nullptr;
    double x_ = 0, y_ = 0, scaleX_ = 1, scaleY_ = 1, rotation_ = 0, alpha_ = 1;
    double drawnScale_ = 1, drawnRotation_ = 0;
    bool visible_ = true;
    bool mouseEnabled_ = true;
    std::optional<Color> tint_;
    std::optional<Rect> clipRect_;
    mutable bool matrixValid_ = false;
    mutable Matrix matrix_;
    bool dirty_ = true;
    bool dirtyDescendant_ = false;
    mutable RenderState renderState_;
    EventListeners listeners_;
    std::shared_ptr<Lifeline> life_;
};

}  // namespace pintalo
