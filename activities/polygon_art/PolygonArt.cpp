/*
 * Runs one colouring picture from the chooser tile to the overlay. select_model clears what was
 * open and startop lays out the picture, palette and tutorial; the regions become tappable only
 * once the placeholder file's read has called processedXML3. From then on swatch taps set the
 * selection in board_ and region taps fill by it, both gated by playing_. The last fill leads
 * through completed, tweenFunction and the wheel to gameOver. Listeners, timers and tweens of a
 * picture belong to the opening's scope, and the handles to its clips are weak.
 */
#include "activities/polygon_art/PolygonArt.h"

#include "activities/polygon_art/PolygonArtSettings.h"
#include "activities/polygon_art/PolygonSolver.h"
#include "frame/ChooserLocks.h"
#include "frame/ChooserNames.h"
#include "frame/StageItems.h"
#include "platform/backend/Platform.h"
#include "platform/input/PointerEvents.h"
#include "platform/log/Log.h"

namespace pintalo {

using namespace polygon;

// Members are built in the order the class declares them. frame_ must stay declared before zoom_
// and guard_, which take its screen and its scope.
PolygonArt::PolygonArt(const ActivityServices& services)
    : services_(services),
      frame_(services, polygon::settings(), *this),
      saveState_(services.files()),
      zoom_(services.input(), frame_.screen()),
      strip_(services.input(), services.scheduler()) {}

PolygonArt::~PolygonArt() = default;

ScriptResult PolygonArt::solve(const std::vector<std::string>& args, ScriptHost& host) {
    return solvePolygon(*this, host, args);
}

Clip* PolygonArt::clip() const { return frame_._mainMc(); }

// Parts are looked up by name at each use, and a missing clip or child gives null, so every caller
// has to test the result.
DisplayObject* PolygonArt::part(const char* name) const {
    Clip* c = clip();
    return c ? c->getChildByName(name) : nullptr;
}

// ---------------------------------------------------------------- entering

// loadXml: the model file is read once, at the end of setHome. When it cannot be read the
// chooser still shows, with the home button, and its tiles answer nothing.
void PolygonArt::prepareChooser(std::function<void()> ready) {
    // `ready` is copied into the callback so that it still exists if the read answers after this
    // call has returned.
    frame_.scope().read(services_.files(), Root::Install, PolygonModelFile::kPath,
                [this, ready](ReadResult result) { processedXML(result, ready); });
}

void PolygonArt::processedXML(const ReadResult& result, const std::function<void()>& ready) {
    if (!result.ok) {
        log::debug("onError : " + result.error);
    } else {
        models_ = PolygonModelFile::parse(result.text());
        if (!models_.ok()) log::debug("onError : " + models_.error());
    }
    // Runs after failure as well as success; otherwise a bad file would keep the chooser from
    // being told to go on.
    ready();
}

// A tile opens only when its index is within 0 to kModels - 1 and the model file has a name for
// it.
bool PolygonArt::opensModel(const std::string& chooserName) const {
    int k = indexOfName(chooserName);
    return k >= 0 && k < kModels && models_.nameOf(k).has_value();
}

std::optional<std::string> PolygonArt::analyticsNameOf(const std::string& chooserName) const {
    return models_.nameOf(indexOfName(chooserName));
}

// ---------------------------------------------------------------- opening

void PolygonArt::openModel(const std::string& chooserName, OpenReason) { select_model(indexOfName(chooserName)); }

void PolygonArt::select_model(int modelIndex) {
    // Comes first so that the last picture's selection, zoom and strip are gone before the index
    // and name change.
    clearBoard();
    count_ = counter_ = 0;
    modelIndex_ = modelIndex;
    objectName_ = models_.nameOf(modelIndex).value_or("");
    // A tile tap reports both openings; Next and Replay the opening alone (the frame knows why).
    frame_.reportOpened(objectName_);
    startop();
}

// On a screen squarer than a phone's, the picture scaled to the screen's width runs under the
// title strip and the palette, and its top and bottom regions cannot be seen or tapped: it is
// made just small enough to fit between them, and centred there. Where it fits, it stays as
// it was, scaled to the width and centred on the screen.
void PolygonArt::fitBetweenTitleAndPalette(Clip& picture, double paletteTop) {
    double top = 0;
    if (DisplayObject* logo = frame_.titleStrip()) top = logo->getBounds(nullptr).bottom();
    const double margin = 0.01 * frame_._height();  // clear of both, as on a phone
    top += margin;
    // With a screen 1000 high, a title ending at 80 and a palette starting at 850, the margin is
    // 10, `top` is 90 and `room` is 750. A picture drawn 1000 high is then scaled by 0.75 and
    // centred at 90 + 375 = 465.
    const double room = paletteTop - margin - top;
    // What shows of the picture: its regions (its backdrop reaches past the screen).
    auto drawn = [&picture] {
        Rect b;
        // The first clip's bounds replace the empty rectangle instead of being united with it, so
        // the default Rect has no part in the result.
        for (const auto& child : picture.children())
            if (dynamic_cast<const Clip*>(child.get())) b = b.isEmpty() ? child->getBounds(nullptr) : b.united(child->getBounds(nullptr));
        return b;
    };
    Rect b = drawn();
    // Also keeps the division below from a zero height, and means the factor is always under 1:
    // the picture is only ever shrunk here.
    if (room <= 0 || b.isEmpty() || b.height <= room) return;
    const double f = room / b.height;
    picture.setScale(picture.scaleX() * f, picture.scaleY() * f);
    // Measured again because scaling moves the drawn centre. The position is then shifted by the
    // difference, so the regions need not lie evenly around the clip's own origin.
    b = drawn();
    picture.setPosition(picture.x() + frame_._width() / 2 - b.centre().x, picture.y() + top + room / 2 - b.centre().y);
}

void PolygonArt::startop() {
    Clip* c = clip();
    if (!c) return;
    count_ = counter_ = 0;
    const double W = frame_._width(), H = frame_._height();

    if (auto* bg = part("bg")) {
        frame_.scalingwidth(*bg, 1);
        placeBox(*bg, 0, 0);
    }
    if (auto* wheel = dynamic_cast<Clip*>(part("wheel"))) {
        frame_.scalingwidth(*wheel, 1);
        frame_.placing(*wheel, W / 2, H / 2);
        wheel->gotoAndStop(1);
        wheel->setVisible(false);
    }
    // After a picture the chooser comes back scrolled to its top.
    frame_.scrollChooserToTop();

    if (auto* bar = part("backgroundPallet")) {
        // Scaled before it is placed, since its top is worked out from its new height.
        frame_.scalingheight(*bar, kPaletteHeight);
        placeBox(*bar, 0, H - bar->height());
        bar->setVisible(true);
    }
    auto* picture = dynamic_cast<Clip*>(part("Obj"));
    auto* palette = dynamic_cast<Clip*>(part("pallete"));
    // Returning here leaves playing_ false, with no taps, strip or zoom started.
    if (!picture || !palette) {
        log::debug("PolygonArt: the package has no Obj or pallete; the picture stays empty");
        return;
    }
    currentObj_ = picture->weakAs<Clip>();
    // Frames count from 1, so model 0 is on frame 1. The frame is chosen before scaling so that
    // the sizes measured are those of this model's picture.
    picture->gotoAndStop(modelIndex_ + 1);
    picture->clearTint();
    frame_.scalingwidth(*picture, 1);
    frame_.placing(*picture, W / 2, H / 2);
    fitBetweenTitleAndPalette(*picture, H - kPaletteHeight * H);

    colorPallete_ = palette->weakAs<Clip>();
    palette->gotoAndStop(modelIndex_ + 1);
    frame_.scalingheight(*palette, kPaletteHeight);
    // Taken after scaling: on a screen 1000 high, a strip 150 high gets a window from 850 down to
    // the bottom edge.
    const double stripHeight = palette->height();
    PaletteStripPlace place;
    place.window = {0, H - stripHeight, W, stripHeight};
    strip_.open(*frame_._stage(), *palette, place);
    colorBorder_ = palette->getChildByName("border") ? palette->getChildByName("border")->weak()
                                                     : WeakHandle<DisplayObject>{};

    if (auto* card = dynamic_cast<Clip*>(part("Tutorial"))) {
        if (frame_.isTutorial()) {
            // Marked as done when the card opens, not when it closes. The palette and its bar stay
            // hidden until endTut.
            frame_.setTutorialDone();
            strip_.setShown(false);
            if (auto* bar = part("backgroundPallet")) bar->setVisible(false);
            frame_.scalingwidth(*card, 1);
            frame_.placing(*card, W / 2, H / 2);
            if (auto* parent = card->parent()) parent->setChildIndex(*card, parent->numChildren() - 1);
            tutorial_.open(frame_.openingScope(), *card, [this] { endTut(); });
        } else {
            card->setVisible(false);
        }
    }

    board_.clear();
    applyingTapOnPallete();
    setToblack();
    // Must follow the fitting above, because zoom_ takes the picture's scale at this moment as the
    // base of its lower limit.
    zoom_.start(frame_.openingScope(), *picture, part("bg"));
}

void PolygonArt::applyingTapOnPallete() {
    Clip* palette = colorPallete_.get();
    if (!palette) return;
    for (const auto& child : palette->children()) {
        // An 'x' in the name marks a swatch. The ring, named "border", has none and so gets no
        // listener.
        if (child->name().find('x') == std::string::npos) continue;
        DisplayObject& swatch = *child;
        // The listener holds a weak handle, so a tap that comes after the swatch has gone does
        // nothing.
        frame_.openingScope().listen(swatch, PointerEvents::Tap, [this, handle = swatch.weak()](Event&) {
            if (handle) selectColor(*handle);
        });
    }
    if (DisplayObject* ring = colorBorder_.get()) PaletteStrip::hideRing(*ring);
}

// The saved-drawings file is ensured and read; then the regions are counted and greyed.
void PolygonArt::setToblack() {
    // The callback goes through the opening's scope, so leaving the picture before the read
    // answers means its regions are never set up.
    saveState_.read(frame_.openingScope(), [this] { processedXML3(); });
}

void PolygonArt::processedXML3() {
    Clip* picture = currentObj_.get();
    if (!picture) return;
    board_.setUp(*picture);
    regionTaps_.clear();
    // regionTaps_ is filled in the order of board_.regions(), and checkAndTransform uses the one
    // index for both; the two must stay in step.
    for (std::size_t i = 0; i < board_.regions().size(); ++i) {
        Clip* region = board_.regions()[i].clip.get();
        regionTaps_.push_back(frame_.openingScope().listen(*region, PointerEvents::Tap, [this, i](Event&) { checkAndTransform(i); }));
    }
    if (board_.regionCount() == 0)
        log::debug("PolygonArt: picture " + std::to_string(modelIndex_) + " (" + objectName_ +
                   ") has no regions; it cannot be completed, Back leaves it");
    // Set last, when the board and its listeners are ready, since both tap handlers return early
    // while it is false.
    playing_ = true;
}

// Undoes the hiding that startop did for the tutorial card.
void PolygonArt::endTut() {
    strip_.setShown(true);
    if (auto* bar = part("backgroundPallet")) bar->setVisible(true);
}

// ---------------------------------------------------------------- playing

void PolygonArt::selectColor(DisplayObject& swatch) {
    if (!playing_) return;
    frame_.playEffect(kSwatchSound);
    if (DisplayObject* ring = colorBorder_.get()) PaletteStrip::moveRing(*ring, swatch);
    auto colour = swatchColour(swatch);
    // A swatch without a flat colour leaves board_'s selection as it was.
    if (!colour) {
        log::debug("PolygonArt: swatch " + swatch.name() + " has no flat colour; nothing is picked");
        return;
    }
    board_.select(*colour, swatchNumber(swatch.name()));
}

void PolygonArt::checkAndTransform(std::size_t region) {
    if (!playing_) return;
    frame_.playEffect(kFillSound);
    if (board_.tap(region) != PolygonBoard::Tap::Filled) return;
    // A filled region keeps its colour, so its listener is dropped. Taps with any other result
    // leave the listener and the counters alone.
    if (region < regionTaps_.size()) regionTaps_[region].cancel();
    count_ = board_.adder();
    counter_ = board_.regionCount();
    if (board_.complete()) completed();
}

// playing_ goes false first so that taps during the delay do nothing, and zoom stops so that a
// drag cannot pull against the coming tween. The timer belongs to the opening's scope, so leaving
// during the delay cancels the ending.
void PolygonArt::completed() {
    playing_ = false;
    board_.clearSelection();
    if (auto* bar = part("backgroundPallet")) bar->setVisible(false);
    frame_.modelCompleted();
    zoom_.stop();
    frame_.openingScope().after(kVictoryDelayMs, [this] { tweenFunction(); });
}

void PolygonArt::tweenFunction() {
    Clip* picture = currentObj_.get();
    if (!picture) return;
    strip_.setShown(false);
    frame_.showTitleStrip(false);
    if (DisplayObject* back = frame_._backBtn()) back->setVisible(false);
    // The picture to the screen's full height, moving to the middle of the screen.
    const double H = frame_._height();
    // Measured in the picture's own coordinates, which leaves out its present scale. With H 1000
    // and an own height of 500 the target scale is 2, however far the child had zoomed.
    const double ownHeight = picture->getBounds(picture).height;
    if (ownHeight > 0) {
        TweenProps to;
        to.scaleX = to.scaleY = H / ownHeight;
        to.x = frame_._width() / 2;
        to.y = H / 2;
        frame_.openingScope().tween(*picture, kVictoryMoveMs, to, Ease::QuadOut);
    }
    auto* wheel = dynamic_cast<Clip*>(part("wheel"));
    // Without a wheel there is no last view to wait for, so the ending goes straight on to the
    // overlay.
    if (!wheel) return gameOver();
    wheel->setVisible(true);
    // Listens before the wheel starts, so its last view cannot be missed.
    wheelDone_ = frame_.openingScope().listen(*wheel, Clip::LastViewEvent, [this](Event&) { gameOver(); });
    wheel->gotoAndPlay(1);
}

// Reached from the wheel's last view, or directly when there is no wheel. Stopping the wheel and
// cancelling the listener keep it from being called again by another turn. The overlay is brought
// in front of its siblings before the frame is told that the victory has ended.
void PolygonArt::gameOver() {
    if (auto* wheel = dynamic_cast<Clip*>(part("wheel"))) {
        wheel->stop();
    }
    wheelDone_.cancel();
    if (DisplayObject* overlay = part("overlay")) {
        frame_.scalingheight(*overlay, 1);
        centreOnScreen(*overlay, frame_.screen());
        if (auto* parent = overlay->parent()) parent->setChildIndex(*overlay, parent->numChildren() - 1);
    }
    frame_.victoryEnded();
}

// ---------------------------------------------------------------- leaving

BucketInput PolygonArt::bucketCounters() const {
    // Reads the copies, not board_, so the numbers outlive clearBoard and last until the next
    // select_model. Both are 0 until the first region is filled.
    BucketInput in;
    in.done = count_;
    in.total = counter_;
    return in;
}

// Back: the selection is cleared, zoom and drag stop, the palette strip goes.
void PolygonArt::stopBoardInput() {
    // The swatch listeners are not removed here; this flag is what silences them.
    playing_ = false;
    board_.clearSelection();
    zoom_.stop();
    strip_.close();
    regionTaps_.clear();
}

// Also runs when nothing is open, before the first picture and on teardown. The index, name and
// counters are left standing, so the frame can still ask for them afterwards.
void PolygonArt::clearBoard() {
    stopBoardInput();
    board_.clear();
    currentObj_.reset();
    colorPallete_.reset();
    colorBorder_.reset();
}

void PolygonArt::tearDown() { clearBoard(); }

}  // namespace pintalo
