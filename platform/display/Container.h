#pragma once
// A display object that owns an ordered list of children; later children draw on top.

#include <memory>
#include <string>
#include <vector>

#include "platform/display/DisplayObject.h"

namespace pintalo {

class Container : public DisplayObject {
public:
    Container() = default;
    ~Container() override;

    Container* asContainer() override { return this; }
    const Container* asContainer() const override { return this; }

    // Makes a child in place on top and returns it.
    template <class T, class... Args>
    T& add(Args&&... args) {
        auto child = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *child;
        addChild(std::move(child));
        return ref;
    }

    // Takes ownership of a new child, on top (or at an index, clamped to the list).
    DisplayObject& addChild(std::unique_ptr<DisplayObject> child);
    DisplayObject& addChildAt(std::unique_ptr<DisplayObject> child, int index);
    // Moves an object that already has a parent here, on top or at an index. Adding this
    // container to itself or to one of its descendants is refused (returns false).
    bool addChild(DisplayObject& existing);
    bool addChildAt(DisplayObject& existing, int index);

    // Detaches a child and hands it back; dropping the result destroys it.
    std::unique_ptr<DisplayObject> removeChild(DisplayObject& child);
    std::unique_ptr<DisplayObject> removeChildAt(int index);
    void removeChildren();

    int numChildren() const { return static_cast<int>(children_.size()); }
    DisplayObject* getChildAt(int index) const;
    // The first direct child with this name, or null.
    DisplayObject* getChildByName(const std::string& name) const;
    // The first direct child with this name as a T; null when there is none or it is no T.
    // The one way to look a child up and cast it.
    template <class T>
    T* childAs(const std::string& name) const {
        return dynamic_cast<T*>(getChildByName(name));
    }
    // The first descendant (depth first, in drawing order) with this name.
    DisplayObject* findDescendant(const std::string& name) const;
    int getChildIndex(const DisplayObject& child) const;  // -1 when not a child
    bool setChildIndex(DisplayObject& child, int index);
    void swapChildren(DisplayObject& a, DisplayObject& b);
    // True when `other` is this container or lies anywhere below it.
    bool contains(const DisplayObject& other) const;
    const std::vector<std::unique_ptr<DisplayObject>>& children() const { return children_; }

    // Whether children can be pointer targets; when off, a touch on any child targets this.
    bool mouseChildren() const { return mouseChildren_; }
    void setMouseChildren(bool v) { mouseChildren_ = v; }

    Rect boundsUnder(const Matrix& m) const override;

protected:
    // Lets subclasses (clips) learn that a child left by any route.
    virtual void onChildRemoved(DisplayObject&) {}

private:
    std::unique_ptr<DisplayObject> detach(int index);
    DisplayObject& insert(std::unique_ptr<DisplayObject> child, int index);

    std::vector<std::unique_ptr<DisplayObject>> children_;
    bool mouseChildren_ = true;
};

}  // namespace pintalo
