/*
 * Moves a card between its views: open() shows it and starts listening, tapped() works out which
 * button was hit, and goTo() changes the view. They share hold_, the repeating callback that
 * watches the closing button's animation and is cancelled when the view changes.
 */
#include "activities/polygon_art/PolygonTutorial.h"

#include <string>

#include "platform/input/PointerEvents.h"

namespace pintalo::polygon {

void PolygonTutorial::open(Scope& scope, Clip& card, std::function<void()> closed) {
    scope_ = &scope;
    card_ = card.weakAs<Clip>();
    closed_ = std::move(closed);
    card.setVisible(true);
    goTo(1);
    scope.listen(card, PointerEvents::Tap, [this](Event& e) { tapped(e.target.get()); });
}

bool PolygonTutorial::isOpen() const { return card_ && card_->visible(); }

void PolygonTutorial::goTo(int view) {
    Clip* card = card_.get();
    if (!card || !scope_) return;
    hold_.cancel();
    card->gotoAndStop(view);
    if (view != 3) return;
    auto* stopTut = dynamic_cast<Clip*>(card->findDescendant("stopTut"));
    if (!stopTut) return;
    // The resting view is the one before the last, but at least 1: 20 views rest on 19, a single
    // view on 1.
    const int rest = std::max(1, stopTut->numViews() - 1);
    stopTut->gotoAndPlay(1);
    WeakHandle<Clip> button = stopTut->weakAs<Clip>();
    hold_ = scope_->every([this, button, rest](double) {
        Clip* b = button.get();
        if (!b) return hold_.cancel();
        if (b->currentView() >= rest) {
            b->gotoAndStop(rest);
            hold_.cancel();
        }
    });
}

void PolygonTutorial::tapped(const DisplayObject* target) {
    Clip* card = card_.get();
    if (!card || !card->visible()) return;
    // A tap may land on a child inside a button, so the names are checked from the hit object up
    // to the card.
    for (const DisplayObject* o = target; o && o != card; o = o->parent()) {
        const std::string& name = o->name();
        if (name == "next1" && card->currentView() == 1) return goTo(2);
        if (name == "back1" && card->currentView() == 2) return goTo(1);
        if (name == "next2" && card->currentView() == 2) return goTo(3);
        if (name == "back2" && card->currentView() == 3) return goTo(2);
        if (name == "stopTut" && card->currentView() == 3) {
            hold_.cancel();
            // The card is hidden first, so isOpen() is already false when the callback runs.
            card->setVisible(false);
            if (closed_) closed_();
            return;
        }
    }
}

}  // namespace pintalo::polygon
