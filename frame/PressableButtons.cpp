/*
 * Finds the button under a press by walking from the touched object up through its parents and
 * comparing names, so a press on a part inside a button finds the button.
 */
#include "frame/PressableButtons.h"

#include <algorithm>
#include <cctype>

#include "platform/display/Container.h"

namespace pintalo {

namespace {

bool isButtonName(const std::string& n) {
    static const char* const kNames[] = {"btnBack", "btnMusic", "btnSfx",    "btnReset",        "btnHome",
                                         "backBtn", "replayBtn", "nextBtn",  "backBtnComplete", "prev",
                                         "next1",   "next2",    "okStart",   "stopTut",         "yes",
                                         "no"};
    return std::any_of(std::begin(kNames), std::end(kNames), [&](const char* k) { return n == k; });
}

// `level` N or `_` N.
bool isModelButtonName(const std::string& n) {
    // The size check demands at least one digit, since all_of is true for an empty range: level12
    // and _3 match, level and _3a do not.
    auto digitsFrom = [&](std::size_t i) {
        return n.size() > i && std::all_of(n.begin() + long(i), n.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
    };
    return (n.rfind("level", 0) == 0 && digitsFrom(5)) || (n.rfind("_", 0) == 0 && digitsFrom(1));
}

}  // namespace

DisplayObject* pressableButton(DisplayObject& target, const std::vector<std::string>& moreButtons) {
    // The loop ends at the object without a parent, so the top of the tree is never returned.
    for (DisplayObject* o = &target; o && o->parent(); o = o->parent()) {
        const std::string& n = o->name();
        if (n.empty()) continue;
        if (isButtonName(n) || isModelButtonName(n)) return o;
        // (Not an activity's package, which is named as its menu tile is, right on the stage.)
        const bool onTheStage = !o->parent()->parent();
        // Only the names in moreButtons are refused right below the top; the fixed names above
        // match there too.
        if (!onTheStage && std::find(moreButtons.begin(), moreButtons.end(), n) != moreButtons.end()) return o;
    }
    return nullptr;
}

}  // namespace pintalo
