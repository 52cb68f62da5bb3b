/*
 * Keeps the ordered list that owns the children, together with the parent links that mirror it.
 * Children enter through insert and leave through detach; both update the link, mark the change
 * for redrawing and call a hook. Reordering works on the list alone and calls neither hook. Moving
 * a child from another container is a detach there followed by an insert here.
 */
#include "platform/display/Container.h"

#include <algorithm>

#include "platform/display/Stage.h"

namespace pintalo {

Container::~Container() {
    // Children die first, top to bottom, while this container is still whole.
    while (!children_.empty()) {
        // The child leaves the list and loses its parent link before it dies at the end of the
        // loop body, so its destructor cannot reach this half-emptied container.
        auto child = std::move(children_.back());
        children_.pop_back();
        child->parent_ = nullptr;
    }
}

// The child must not be null. Its parent link is set before invalidate, which climbs that link to
// flag the ancestors and reach the stage.
DisplayObject& Container::insert(std::unique_ptr<DisplayObject> child, int index) {
    index = std::clamp(index, 0, numChildren());
    DisplayObject& ref = *child;
    child->parent_ = this;
    children_.insert(children_.begin() + index, std::move(child));
    ref.invalidate();
    ref.onAddedToParent();
    return ref;
}

DisplayObject& Container::addChild(std::unique_ptr<DisplayObject> child) {
    return insert(std::move(child), numChildren());
}

DisplayObject& Container::addChildAt(std::unique_ptr<DisplayObject> child, int index) {
    return insert(std::move(child), index);
}

bool Container::addChild(DisplayObject& existing) { return addChildAt(existing, -1); }

bool Container::addChildAt(DisplayObject& existing, int index) {
    Container* from = existing.parent_;
    if (!from) return false;  // owned outside the tree: the owner must hand it over
    // contains also counts the object itself, so this one test refuses both self and descendants.
    // Otherwise the tree would become a ring of owners.
    if (auto* c = existing.asContainer(); c && c->contains(*this)) return false;
    if (from == this) {
        // The list does not grow here, so the top slot is the count less one.
        int target = index < 0 ? numChildren() - 1 : index;
        return setChildIndex(existing, target);
    }
    auto owned = from->removeChild(existing);
    insert(std::move(owned), index < 0 ? numChildren() : index);
    return true;
}

std::unique_ptr<DisplayObject> Container::detach(int index) {
    auto child = std::move(children_[index]);
    children_.erase(children_.begin() + index);
    // The child will no longer be drawn in this tree, so the area it last covered is reported now
    // for repainting.
    if (Stage* s = stage(); s && child->renderState().drawn) s->addDamage(child->renderState().drawnBounds);
    child->parent_ = nullptr;
    invalidate();
    // The hook runs once the child is out of the list and has no parent.
    onChildRemoved(*child);
    return child;
}

std::unique_ptr<DisplayObject> Container::removeChild(DisplayObject& child) {
    int i = getChildIndex(child);
    if (i < 0) return nullptr;
    return detach(i);
}

std::unique_ptr<DisplayObject> Container::removeChildAt(int index) {
    if (index < 0 || index >= numChildren()) return nullptr;
    return detach(index);
}

void Container::removeChildren() {
    while (!children_.empty()) detach(numChildren() - 1);
}

DisplayObject* Container::getChildAt(int index) const {
    if (index < 0 || index >= numChildren()) return nullptr;
    return children_[index].get();
}

DisplayObject* Container::getChildByName(const std::string& name) const {
    for (const auto& c : children_)
        if (c->name() == name) return c.get();
    return nullptr;
}

// A child's whole subtree is searched before its next sibling, so a deep match under the first
// child wins over a direct second child of that name.
DisplayObject* Container::findDescendant(const std::string& name) const {
    for (const auto& c : children_) {
        if (c->name() == name) return c.get();
        if (auto* sub = c->asContainer())
            if (auto* found = sub->findDescendant(name)) return found;
    }
    return nullptr;
}

int Container::getChildIndex(const DisplayObject& child) const {
    for (int i = 0; i < numChildren(); ++i)
        if (children_[i].get() == &child) return i;
    return -1;
}

bool Container::setChildIndex(DisplayObject& child, int index) {
    int from = getChildIndex(child);
    if (from < 0) return false;
    index = std::clamp(index, 0, numChildren() - 1);
    if (from == index) return true;
    // The index is the final position: moving A to 2 in A B C D leaves B C D, then gives B C A D.
    auto owned = std::move(children_[from]);
    children_.erase(children_.begin() + from);
    children_.insert(children_.begin() + index, std::move(owned));
    child.invalidate();
    return true;
}

void Container::swapChildren(DisplayObject& a, DisplayObject& b) {
    int ia = getChildIndex(a), ib = getChildIndex(b);
    if (ia < 0 || ib < 0 || ia == ib) return;
    std::swap(children_[ia], children_[ib]);
    a.invalidate();
    b.invalidate();
}

bool Container::contains(const DisplayObject& other) const {
    for (const DisplayObject* o = &other; o; o = o->parent()) {
        if (o == this) return true;
    }
    return false;
}

// Child bounds use the local matrix, so drawn scale and turn do not count. The clip rectangle is
// mapped by m before it cuts the union.
Rect Container::boundsUnder(const Matrix& m) const {
    Rect r = m.applyToRect(contentBounds());
    for (const auto& c : children_) r = r.united(c->boundsUnder(m * c->localMatrix()));
    if (clipRect()) r = r.intersected(m.applyToRect(*clipRect()));
    return r;
}

}  // namespace pintalo
