/*
 * Resolves slash-separated name paths against the display tree. findAll narrows a set of bases one
 * name at a time and then restores drawing order; findVisible and find pick from the end of that
 * list, where the topmost object is. visibleScreenPart separately works out how much of an object
 * shows. The returned pointers are borrowed from the tree, so they hold only while those objects
 * live.
 */
#include "app/driver/ObjectPath.h"

#include <algorithm>

#include "platform/display/Container.h"
#include "platform/display/Stage.h"

namespace pintalo::objectpath {
namespace {

// Depth-first in drawing order: a container before its children, children bottom first.
void collectNamed(DisplayObject& o, const std::string& name, std::vector<DisplayObject*>& out) {
    Container* c = o.asContainer();
    if (!c) return;
    for (const auto& child : c->children()) {
        if (child->name() == name) out.push_back(child.get());
        // The search goes on below a match too, so an object nested in another of the same name is
        // also found.
        collectNamed(*child, name, out);
    }
}

// Position of every object in drawing order, so that matches can be ordered bottom first.
void drawingOrder(DisplayObject& o, std::vector<DisplayObject*>& out) {
    out.push_back(&o);
    if (Container* c = o.asContainer())
        for (const auto& child : c->children()) drawingOrder(*child, out);
}

}  // namespace

std::vector<std::string> split(const std::string& path) {
    std::vector<std::string> names;
    size_t start = 0;
    while (true) {
        size_t slash = path.find('/', start);
        std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        // One empty name voids the whole path: for "a/" the second pass starts at index 2, the end
        // of the string, and reads an empty name.
        if (name.empty()) return {};
        names.push_back(std::move(name));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return names;
}

std::vector<DisplayObject*> findAll(Stage& stage, const std::string& path) {
    auto names = split(path);
    if (names.empty()) return {};
    std::vector<DisplayObject*> current{&stage};
    for (const auto& name : names) {
        std::vector<DisplayObject*> next;
        for (DisplayObject* base : current) collectNamed(*base, name, next);
        // Nested bases find the same descendants more than once.
        std::sort(next.begin(), next.end());
        next.erase(std::unique(next.begin(), next.end()), next.end());
        current = std::move(next);
        if (current.empty()) return {};
    }
    std::vector<DisplayObject*> order;
    drawingOrder(stage, order);
    std::vector<DisplayObject*> sorted;
    // The last pass left current sorted by address, as binary_search requires; walking the tree's
    // order turns that back into bottom first.
    for (DisplayObject* o : order)
        if (std::binary_search(current.begin(), current.end(), o)) sorted.push_back(o);
    return sorted;
}

bool isVisibleOnScreen(const DisplayObject& object) {
    // Written as a negated comparison, the alpha test also hides an object whose alpha is NaN.
    for (const DisplayObject* o = &object; o; o = o->parent())
        if (!o->visible() || !(o->alpha() > 0)) return false;
    return true;
}

DisplayObject* findVisible(Stage& stage, const std::string& path) {
    auto all = findAll(stage, path);
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (isVisibleOnScreen(**it)) return *it;
    return nullptr;
}

DisplayObject* find(Stage& stage, const std::string& path) {
    if (DisplayObject* o = findVisible(stage, path)) return o;
    auto all = findAll(stage, path);
    return all.empty() ? nullptr : all.back();
}

Rect visibleScreenPart(const DisplayObject& object, const Stage& stage) {
    Rect part = object.getBounds(nullptr);
    // Each clip rectangle is in its owner's coordinates, so it is mapped to the screen before
    // intersecting.
    for (const DisplayObject* o = &object; o; o = o->parent())
        if (o->clipRect()) part = part.intersected(o->matrixToGlobal().applyToRect(*o->clipRect()));
    part = part.intersected(Rect{0, 0, double(stage.stageWidth()), double(stage.stageHeight())});
    return part.isEmpty() ? Rect{} : part;
}

}  // namespace pintalo::objectpath
