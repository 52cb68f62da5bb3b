#pragma once
// The tutorial card `Tutorial`, three views: `next1` (view 1) goes to view 2; there `next2`
// goes to view 3 and `back1` back to view 1; in view 3 `back2` goes to view 2, and `stopTut`
// plays its animation once, holds it on its next-to-last view and, when tapped, closes the
// card. One tap listener on the card serves every button, since the buttons are made afresh
// with each view.

#include <functional>

#include "platform/display/Clip.h"
#include "platform/display/WeakHandle.h"
#include "platform/scope/Scope.h"

namespace pintalo::polygon {

class PolygonTutorial {
public:
    // Shows the card at view 1; `closed` runs when stopTut is tapped.
    void open(Scope& scope, Clip& card, std::function<void()> closed);
    bool isOpen() const;
    Clip* card() const { return card_.get(); }

private:
    void goTo(int view);
    void tapped(const DisplayObject* target);

    Scope* scope_ = nullptr;
    WeakHandle<Clip> card_;
    ScopeHandle hold_;
    std::function<void()> closed_;
};

}  // namespace pintalo::polygon
