/*
 * Finds the overlay in the activity's clip, shows it and passes its button taps to the frame's
 * callbacks. The clip and the overlay are held weakly, so either may go away between calls. One
 * armed flag is shared by the three buttons: showing sets it, and a tap, hiding, disarming or
 * teardown clears it.
 */
#include "frame/CompletionOverlay.h"

#include "frame/FrameSettings.h"
#include "platform/display/Clip.h"
#include "platform/input/PointerEvents.h"
#include "platform/log/Log.h"

namespace pintalo {

CompletionOverlay::CompletionOverlay(const FrameSettings& settings, Scope& scope)
    : settings_(settings), scope_(scope) {}

void CompletionOverlay::attach(Clip& mainClip) { clip_ = mainClip.weakAs<Clip>(); }

void CompletionOverlay::tearDown() {
    armed_ = false;
    clip_.reset();
}

DisplayObject* CompletionOverlay::find() const {
    if (!clip_) return nullptr;
    // A direct child wins over a deeper one of the same name.
    if (auto* o = clip_->getChildByName("overlay")) return o;
    return clip_->findDescendant("overlay");
}

bool CompletionOverlay::show() {
    DisplayObject* o = find();
    if (!o) {
        log::debug("frame: " + settings_.activityName + " has no overlay");
        return false;
    }
    o->setVisible(true);
    wire(*o);
    armed_ = true;
    return true;
}

void CompletionOverlay::hide() {
    armed_ = false;
    if (auto* o = find()) o->setVisible(false);
}

void CompletionOverlay::wire(DisplayObject& overlay) {
    // Showing the same overlay again must not add a second set of handlers; a different overlay
    // object gets its own.
    if (wired_.refersTo(&overlay)) return;
    wired_ = overlay.weak();
    wireButton(overlay, settings_.overlayBackName.c_str(), &CompletionOverlay::on_back);
    wireButton(overlay, "replayBtn", &CompletionOverlay::on_replay);
    wireButton(overlay, "nextBtn", &CompletionOverlay::on_next);
}

void CompletionOverlay::wireButton(DisplayObject& overlay, const char* name,
                                   std::function<void()> CompletionOverlay::*onTap) {
    auto* o = overlay.asContainer();
    DisplayObject* button = o ? o->findDescendant(name) : nullptr;
    if (!button) {
        log::debug(std::string("frame: the overlay has no ") + name);
        return;
    }
    // The callback is looked up at the tap, through the member pointer, so the frame may set or
    // replace it after wiring. Disarming comes before the call so that a callback which shows the
    // overlay again leaves it armed.
    scope_.listen(*button, PointerEvents::Tap, [this, onTap](Event&) {
        if (!armed_) return;
        armed_ = false;
        if (this->*onTap) (this->*onTap)();
    });
}

}  // namespace pintalo
