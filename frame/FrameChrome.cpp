/*
 * Makes the buttons around an activity's screens, shows and hides them as a set for each stage of
 * play, and runs the reset confirmation cover. build must come first, since it stores the stage
 * that the buttons and cover are added to. The stage owns what is made and only weak handles are
 * kept here. Taps change nothing by themselves: they call the on_ members, and the owner answers
 * by calling the show, hide and cover methods.
 */
#include "frame/FrameChrome.h"

#include "frame/FrameSettings.h"
#include "frame/ScreenMetrics.h"
#include "frame/StageItems.h"
#include "platform/assets/SymbolLibrary.h"
#include "platform/display/Clip.h"
#include "platform/display/Stage.h"
#include "platform/input/PointerEvents.h"
#include "platform/log/Log.h"

namespace pintalo {

FrameChrome::FrameChrome(SymbolLibrary& symbols, const FrameSettings& settings, const ScreenMetrics& screen,
                         Scope& scope)
    : symbols_(symbols), settings_(settings), screen_(screen), scope_(scope) {}

DisplayObject* FrameChrome::makeButton(const char* symbol, std::function<void()> FrameChrome::*onTap) {
    auto made = symbols_.create(symbol);
    if (!made) return nullptr;  // logged by the library
    scalingwidth(*made, 0.1, screen_);
    DisplayObject& placed = stage_->addChild(std::move(made));
    // The handler holds a pointer to the member and reads it at tap time, so the on_ functions may
    // be assigned or replaced after build; an empty one makes the tap do nothing.
    scope_.listen(placed, PointerEvents::Tap, [this, onTap](Event&) {
        if (this->*onTap) (this->*onTap)();
    });
    return &placed;
}

void FrameChrome::build(Stage& stage, Clip& mainClip, DisplayObject& homeButton) {
    stage_ = &stage;
    home = homeButton.weak();
    double w = screen_.width;
    double m = 0.01 * screen_.height;

    DisplayObject* musicButton = makeButton("btnMusic", &FrameChrome::on_music);
    // Without a music button this stays at the right margin, so the sound-effect button is still
    // placed from a valid edge.
    double musicLeft = w - m, musicHeight = 0;
    if (musicButton) {
        musicLeft = w - m - musicButton->width();
        musicHeight = musicButton->height();
        placeBox(*musicButton, musicLeft, m);
        music = musicButton->weak();
    }
    if (settings_.sfxButtonMade) {
        if (DisplayObject* made = makeButton("btnSfx", &FrameChrome::on_sfx)) {
            // The row is built from right to left. With w 1000, m 6 and both buttons 80 wide,
            // music starts at 914 and sound effects at 828.
            placeBox(*made, musicLeft - made->width() - m, m);
            sfx = made->weak();
        }
    }
    if (DisplayObject* made = makeButton("btnBack", &FrameChrome::on_back)) {
        // Half the height difference centres the button on the music button: with m 6, a music
        // button 80 high and this one 60 high, the top is at 16.
        placeBox(*made, 0, m + (musicHeight - made->height()) / 2);
        back = made->weak();
    }
    scalingwidth(homeButton, 0.1, screen_);
    placeBox(homeButton, settings_.homeButtonX * w, m + (musicHeight - homeButton.height()) / 2);

    // Without a reset button, neither it nor a kept cover is made here.
    if (!settings_.resetButton) return;
    double logoHeight = 0;
    if (auto* logo = mainClip.getChildByName("topLogo")) logoHeight = logo->height();
    if (DisplayObject* made = makeButton("btnReset", &FrameChrome::on_reset)) {
        placeBox(*made, w - m - made->width(), m + logoHeight + m);
        reset = made->weak();
    }
    if (settings_.resetCoverStyle == ResetCoverStyle::Kept) makeCover();
}

void FrameChrome::showToggle(const WeakHandle<DisplayObject>& button, bool on) {
    // An empty handle or a drawing that is not a Clip gives null in the cast and is passed over.
    if (auto* clip = dynamic_cast<Clip*>(button.get())) clip->gotoAndStop(on ? 1 : 2);
}

void FrameChrome::showPlay() {
    setShown(back, true);
    showToggles();
    setShown(home, false);
}

void FrameChrome::showToggles() {
    setShown(music, true);
    setShown(sfx, settings_.sfxButtonShown);
    setShown(reset, true);
}

void FrameChrome::hidePlay() {
    // The home button is not brought back here; that takes a separate showHome.
    setShown(back, false);
    hideToggles();
    closeCover();
}

void FrameChrome::hideForCompletion() {
    setShown(back, false);
    // Music is left as it stands rather than switched on, so it stays visible only if it was
    // visible already.
    if (!settings_.musicShownOnOverlay) setShown(music, false);
    setShown(sfx, false);
    setShown(reset, false);
    closeCover();
}

void FrameChrome::hideToggles() {
    setShown(music, false);
    setShown(sfx, false);
    setShown(reset, false);
}

void FrameChrome::showHome(Raise raise) {
    if (!home) return;
    home->setVisible(true);
    if (raise == Raise::OnTop) {
        // The last child index is drawn on top: among 7 children that is index 6.
        if (auto* parent = home->parent()) parent->setChildIndex(*home, parent->numChildren() - 1);
    }
}

// ---------------------------------------------------------------- the reset cover

void FrameChrome::makeCover() {
    auto made = symbols_.create("resetCover");
    if (!made) return;
    // A kept cover is made during build and must wait unseen for openCover; one made for a press
    // is wanted at once.
    if (settings_.resetCoverStyle == ResetCoverStyle::Kept) made->setVisible(false);
    DisplayObject& placed = stage_->addChild(std::move(made));
    // Scaling goes before centring, because the centred position depends on the final size.
    scalingwidth(placed, settings_.resetCoverWidth, screen_);
    centreOnScreen(placed, screen_);
    cover = placed.weak();
    wireCover(placed);
}

void FrameChrome::wireCover(DisplayObject& made) {
    auto* c = made.asContainer();
    if (!c) return;
    DisplayObject* yes = c->getChildByName("yes");
    DisplayObject* no = c->getChildByName("no");
    if (!yes || !no) log::debug("frame: the reset cover lacks yes or no");
    // A cover lacking one of its buttons is still used, with whichever is present wired.
    if (yes) scope_.listen(*yes, PointerEvents::Tap, [this](Event&) {
        if (on_cover_yes) on_cover_yes();
    });
    if (settings_.coverClosesOnAnyTap) {
        scope_.listen(made, PointerEvents::Tap, [this, yesHandle = yes ? yes->weak() : WeakHandle<DisplayObject>()](Event& e) {
            // The listener sits on the whole cover, so a tap on yes reaches it too. Climbing from
            // the target finds yes even when a drawing inside it was hit, and keeps one tap from
            // answering both yes and no.
            for (DisplayObject* o = e.target.get(); o; o = o->parent())
                if (yesHandle.refersTo(o)) return;
            if (on_cover_no) on_cover_no();
        });
    } else if (no) {
        scope_.listen(*no, PointerEvents::Tap, [this](Event&) {
            if (on_cover_no) on_cover_no();
        });
    }
}

void FrameChrome::openCover() {
    if (!stage_) return;
    if (settings_.resetCoverStyle == ResetCoverStyle::NewEachPress) {
        // A cover that was only hidden may still be on the stage; removing it first keeps to one
        // cover at a time.
        removeFromParent(cover.get());
        cover.reset();
        makeCover();
        return;
    }
    if (!cover) return;
    cover->setVisible(true);
    // Anything added to the parent since the last showing would otherwise lie over the cover.
    if (auto* parent = cover->parent()) parent->setChildIndex(*cover, parent->numChildren() - 1);
}

void FrameChrome::closeCover() {
    if (!cover) return;
    if (settings_.resetCoverStyle == ResetCoverStyle::NewEachPress) {
        removeFromParent(cover.get());
        cover.reset();
    } else {
        // The kept cover stays on the stage with its tap handlers, ready for the next openCover.
        cover->setVisible(false);
    }
}

void FrameChrome::hideCover() {
    if (cover) cover->setVisible(false);
}

bool FrameChrome::coverShown() const { return cover && cover->visible(); }

void FrameChrome::remove() {
    // Home is not in this list because it was handed in, not made here; only its handle is
    // dropped.
    for (auto* item : {&music, &sfx, &back, &reset, &cover}) {
        removeFromParent(item->get());
        item->reset();
    }
    home.reset();
    // From here openCover does nothing until build stores a stage again.
    stage_ = nullptr;
}

}  // namespace pintalo
