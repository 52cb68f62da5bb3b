#pragma once
// Finding drawn objects by name on a stage, as the behaviour tests look at the screen.

#include <string>
#include <vector>

#include "platform/display/Container.h"
#include "platform/display/DisplayObject.h"

namespace pintalo::testing {

// Whether the object and all its ancestors are visible with an alpha above 0.
inline bool shownOnStage(const DisplayObject* o) {
    for (; o; o = o->parent())
        if (!o->visible() || o->alpha() <= 0) return false;
    return true;
}

inline void collectNamed(const DisplayObject& o, const std::string& name, std::vector<DisplayObject*>& out) {
    if (o.name() == name) out.push_back(const_cast<DisplayObject*>(&o));
    if (auto* c = o.asContainer())
        for (const auto& child : c->children()) collectNamed(*child, name, out);
}

// The topmost object of that name below `root` (a shown one when there is).
inline DisplayObject* findNamed(const DisplayObject& root, const std::string& name) {
    std::vector<DisplayObject*> all;
    collectNamed(root, name, all);
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        if (shownOnStage(*it)) return *it;
    return all.empty() ? nullptr : all.back();
}

}  // namespace pintalo::testing
