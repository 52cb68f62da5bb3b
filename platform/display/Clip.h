#pragma once
// A container that shows one numbered view at a time, from 1, built from symbol data.
//
// A drawn child exists in the views where its package places it: going to a view without it
// destroys it, coming back builds it afresh. A drawn child present in both views keeps its
// state. Children added by code stay across view changes. A drawn child that code removes
// or moves elsewhere leaves the timeline's care until its span of views begins again.

#include <memory>
#include <vector>

#include "platform/display/Container.h"
#include "platform/display/Symbol.h"

namespace pintalo {

class Clip : public Container {
public:
    // Fired at the clip (no bubbling) when playing reaches its last view.
    static constexpr const char* LastViewEvent = "lastView";

    explicit Clip(std::shared_ptr<const SymbolDef> symbol);
    // An empty single-view clip for code to fill.
    Clip();

    int currentView() const { return view_; }
    int numViews() const { return symbol_->numViews; }
    double frameRate() const { return symbol_->frameRate; }
    bool isPlaying() const { return playing_; }
    const SymbolDef& symbol() const { return *symbol_; }

    void gotoAndStop(int view);
    void gotoAndPlay(int view);
    void play();
    void stop();
    // One timeline step: the next view; at the last view, loops or stops.
    void advance();
    // False once the package that holds the symbol was unloaded.
    bool packageLoaded() const { return !symbol_->package || symbol_->package->loaded; }

protected:
    void onChildRemoved(DisplayObject& child) override;

private:
    void showView(int view, bool initial);
    void applyKey(DisplayObject& o, const Placement& p, int view);
    std::unique_ptr<DisplayObject> build(const Placement& p, int view);

    std::shared_ptr<const SymbolDef> symbol_;
    std::vector<WeakHandle<DisplayObject>> live_;  // one per placement
    int view_ = 1;
    bool playing_ = false;
};

}  // namespace pintalo
