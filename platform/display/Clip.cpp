/*
 * Turns symbol data into live children and carries them through numbered views. The gotos and
 * advance work through showView, which compares the placements with live_, a list of weak handles
 * with the same indexes, then keeps, destroys or builds children with the help of build and
 * applyKey. The container owns the children; live_ just remembers which of them came from the
 * symbol, and onChildRemoved clears a handle when its child leaves. Nested symbols unfold at once,
 * since constructing a Clip shows its first view.
 */
#include "platform/display/Clip.h"

#include <algorithm>

#include "platform/display/Shape.h"
#include "platform/display/TextField.h"

namespace pintalo {

// Needs the keys sorted by rising view. Outside their range the first or last key holds; between
// two keys the values mix linearly. With x 0 at view 1 and x 100 at view 5, view 2 gives t = 1/4
// and x = 25.
PlacementKey Placement::keyAt(int view) const {
    if (keys.empty()) return {};
    if (view <= keys.front().view) return keys.front();
    if (view >= keys.back().view) return keys.back();
    for (size_t i = 1; i < keys.size(); ++i) {
        const auto& a = keys[i - 1];
        const auto& b = keys[i];
        if (view > b.view) continue;
        double t = b.view == a.view ? 1.0 : static_cast<double>(view - a.view) / (b.view - a.view);
        auto mix = [t](double u, double v) { return u + (v - u) * t; };
        return {view,          mix(a.x, b.x),       mix(a.y, b.y),
                mix(a.scaleX, b.scaleX), mix(a.scaleY, b.scaleY), mix(a.rotation, b.rotation),
                mix(a.alpha, b.alpha)};
    }
    return keys.back();
}

std::unique_ptr<DisplayObject> instantiate(const std::shared_ptr<const SymbolDef>& symbol) {
    if (!symbol) return nullptr;
    auto clip = std::make_unique<Clip>(symbol);
    clip->setSymbolName(symbol->name);
    clip->setName(symbol->name);
    return clip;
}

namespace {
std::shared_ptr<const SymbolDef> emptySymbol() {
    static auto empty = std::make_shared<const SymbolDef>();
    return empty;
}
}  // namespace

Clip::Clip() : Clip(emptySymbol()) {}

// A null symbol becomes the shared empty one, so the other methods can dereference symbol_
// unchecked. live_ must have its full size before showView indexes it.
Clip::Clip(std::shared_ptr<const SymbolDef> symbol) : symbol_(symbol ? std::move(symbol) : emptySymbol()) {
    live_.resize(symbol_->placements.size());
    showView(1, true);
    playing_ = symbol_->autoplay && symbol_->numViews > 1;
}

std::unique_ptr<DisplayObject> Clip::build(const Placement& p, int view) {
    std::unique_ptr<DisplayObject> o;
    if (p.symbol) {
        o = instantiate(p.symbol);
    } else if (p.drawing) {
        o = std::make_unique<Shape>(p.drawing);
    } else if (p.text) {
        auto t = std::make_unique<TextField>();
        t->setText(p.text->text);
        if (!p.text->font.empty()) t->setFont(p.text->font);
        t->setFontSize(p.text->size);
        t->setBold(p.text->bold);
        t->setColor(p.text->color);
        TextAlign align = p.text->align == TextDef::Align::Center ? TextAlign::Center
                          : p.text->align == TextDef::Align::Right ? TextAlign::Right
                                                                   : TextAlign::Left;
        t->setAlign(align, p.text->boxWidth);
        o = std::move(t);
    } else {
        o = std::make_unique<Shape>();
    }
    // Set after instantiate, so the placement's name replaces the symbol's name.
    if (!p.name.empty()) o->setName(p.name);
    o->setVisible(p.visible);
    o->setMouseEnabled(p.mouseEnabled);
    // A child that takes no input lets touches through to what lies beneath, children and all.
    if (auto* c = o->asContainer(); c && !p.mouseEnabled) c->setMouseChildren(false);
    applyKey(*o, p, view);
    return o;
}

void Clip::applyKey(DisplayObject& o, const Placement& p, int view) {
    PlacementKey k = p.keyAt(view);
    o.setPosition(k.x, k.y);
    o.setScale(k.scaleX, k.scaleY);
    o.setRotation(k.rotation);
    o.setAlpha(k.alpha);
}

void Clip::showView(int view, bool initial) {
    // The inner max keeps clamp's upper bound from falling below 1 for a symbol with no views.
    // Asking for view 9 of 4 shows view 4.
    view = std::clamp(view, 1, std::max(1, symbol_->numViews));
    int previous = view_;
    // view_ starts at 1, so without the initial flag the constructor's showView(1) would return
    // here and build nothing.
    if (!initial && view == previous) return;
    const auto& placements = symbol_->placements;
    for (size_t i = 0; i < placements.size(); ++i) {
        const Placement& p = placements[i];
        bool wanted = p.inView(view);
        bool wasThere = !initial && p.inView(previous);
        DisplayObject* current = live_[i].get();
        if (current && current->parent() != this) {
            live_[i].reset();  // code took it elsewhere
            current = nullptr;
        }
        if (!wanted) {
            if (current) removeChild(*current);
            live_[i].reset();
            continue;
        }
        if (current) {
            // An unanimated child keeps whatever transform code gave it; an animated one is set
            // back to its key at each view change.
            if (p.animated()) applyKey(*current, p, view);
            continue;
        }
        if (wasThere) continue;  // code removed it; it comes back when its span begins again
        // Insert just above the nearest earlier drawn child still here, keeping package order.
        int index = 0;
        for (size_t j = i; j-- > 0;) {
            if (DisplayObject* below = live_[j].get(); below && below->parent() == this) {
                index = getChildIndex(*below) + 1;
                break;
            }
        }
        auto child = build(p, view);
        // The handle is taken before the move on the next line leaves `child` empty.
        live_[i] = child->weak();
        addChildAt(std::move(child), index);
    }
    view_ = view;
    invalidate();
}

// Called from detach. A child that is only reordered does not come here, so it stays tracked.
void Clip::onChildRemoved(DisplayObject& child) {
    for (auto& h : live_)
        if (h.refersTo(&child)) h.reset();
}

void Clip::gotoAndStop(int view) {
    playing_ = false;
    showView(view, false);
}

void Clip::gotoAndPlay(int view) {
    showView(view, false);
    playing_ = numViews() > 1;
}

void Clip::play() { playing_ = numViews() > 1; }

void Clip::stop() { playing_ = false; }

void Clip::advance() {
    if (!playing_ || !packageLoaded()) return;
    int last = numViews();
    // Reached when a playing clip already stands on its last view. A looping clip of three views
    // steps 1, 2, 3 (event), then 1 again through here.
    if (view_ >= last) {
        if (symbol_->loop) {
            showView(1, false);
        } else {
            playing_ = false;
        }
        return;
    }
    showView(view_ + 1, false);
    if (view_ == last) {
        if (!symbol_->loop) playing_ = false;
        dispatchEvent(LastViewEvent);  // a listener may destroy this clip: touch nothing after
    }
}

}  // namespace pintalo
