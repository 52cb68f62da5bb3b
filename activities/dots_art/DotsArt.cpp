/*
 * Runs one colouring picture from the model file to the victory flight. Opening builds the rules
 * first, then the picture and palette that depend on them; taps and strokes both end in
 * applyCircleRule, which changes the rules, records how to undo the touch and redraws. `playing_`
 * gates the input handlers and implies that rules and picture exist. Listeners of a picture live
 * in the frame's opening scope, so clearing that scope detaches them together. A model may be
 * asked for before its file has arrived, in which case the opening waits in `pendingOpen_`.
 */
#include "activities/dots_art/DotsArt.h"

#include <algorithm>
#include <utility>

#include "activities/dots_art/DotsArtSettings.h"
#include "activities/dots_art/DotsSolver.h"
#include "platform/input/PointerEvents.h"
#include "platform/log/Log.h"

namespace pintalo {

using namespace dots;

namespace {

// Matches any part of the name, and a null object has no match.
bool nameHas(const DisplayObject* o, const char* part) { return o && o->name().find(part) != std::string::npos; }

}  // namespace

DotsArt::DotsArt(const ActivityServices& services)
    : services_(services),
      frame_(services, dots::settings(), *this),
      gesture_(frame_.openingScope()),
      strip_(services.input(), services.scheduler()) {
    services_.input().setTouchMode(TouchMode::TouchPoint);
    pinch_.onPinch = [this](const PinchRecognizer::Update& update) { onGesture(update); };
    // The model file is read as the activity is made; the music waits for it.
    frame_.scope().read(services_.files(), Root::Install, DotsModelFile::kPath,
                        [this](ReadResult r) { processXML(std::move(r)); });
}

// Runs while the members are still alive, so input is stopped before the objects it reaches are
// destroyed.
DotsArt::~DotsArt() { clearBoard(); }

ScriptResult DotsArt::solve(const std::vector<std::string>& args, ScriptHost& host) { return solveDots(*this, host, args); }

Clip* DotsArt::clip() const { return frame_._mainMc(); }

DisplayObject* DotsArt::playPart(const char* name) const {
    Clip* c = clip();
    return c ? c->getChildByName(name) : nullptr;
}

Container* DotsArt::board() const {
    DisplayObject* b = playPart("board");
    return b ? b->asContainer() : nullptr;
}

// Null once the strip has no palette, so callers test the result even for a valid number.
DisplayObject* DotsArt::paletteButton(int number) const {
    DisplayObject* colors = strip_.palette();
    Container* c = colors ? colors->asContainer() : nullptr;
    return c ? c->getChildByName("color" + std::to_string(number)) : nullptr;
}

Rect DotsArt::reachableArea() const {
    const double w = frame_._width(), h = frame_._height();
    double top = 0;
    if (DisplayObject* logo = frame_.titleStrip(); logo && logo->visible())
        top = logo->getBounds(&services_.stage()).bottom();
    const double bottom = strip_.isOpen() ? strip_.windowOnScreen().y : h;
    // With the title's bottom at 100 and the strip's top at 850, the area starts at 100 and is 750
    // high. The max keeps the height from going negative if the two overlap.
    return {0, top, w, std::max(0.0, bottom - top)};
}

// ---------------------------------------------------------------- entering

void DotsArt::processXML(ReadResult result) {
    // A failed read and a failed parse end alike: `models_` stays empty and the failure flag lets
    // later openings go ahead with an empty board.
    DotsModelFile file = result.ok ? DotsModelFile::parse(result.text()) : DotsModelFile{};
    if (!result.ok || !file.ok()) {
        log::debug("onError : " + (result.ok ? file.error() : result.error));
        modelFileFailed_ = true;
    } else {
        models_ = std::move(file);
        // Without a main clip the frame isn't set up yet, so prepareChooser starts the music
        // instead.
        if (frame_._mainMc()) frame_.startMusicNow();
        else musicWaits_ = true;
    }
    // Emptied before building, so the waiting opening runs once. This happens after a failure too,
    // or the child would wait for good.
    if (auto pending = std::exchange(pendingOpen_, std::nullopt)) buildModel(*pending);
}

void DotsArt::prepareChooser(std::function<void()> ready) {
    if (musicWaits_) frame_.startMusicNow();
    musicWaits_ = false;
    ready();
}

// ---------------------------------------------------------------- opening

void DotsArt::openModel(const std::string& chooserName, OpenReason) {
    frame_.removeLoadingScreen();
    // Has to come before `pendingOpen_` is set, because clearing the board also drops a waiting
    // opening.
    clearBoard();
    // Neither read nor failed means the file is still on its way.
    if (!models_ && !modelFileFailed_) {
        pendingOpen_ = chooserName;
        return;
    }
    buildModel(chooserName);
}

void DotsArt::buildModel(const std::string& chooserName) {
    Container* boardPart = board();
    if (!boardPart) {
        log::debug("DotsArt: the play view has no board");
        return;
    }
    // Takes the board's scale before fitPlayView changes it. Swapping the two calls would move the
    // lower zoom limit, which is a multiple of that scale.
    zoomSettings();
    fitPlayView();

    const DotsModel* model = models_ ? models_->model(chooserName) : nullptr;
    if (!model && models_) log::debug("DotsArt: the model file has no " + chooserName + "; the board stays empty");
    levelname_ = model ? model->name : std::string();
    frame_.reportOpened(levelname_);
    if (auto* bg = dynamic_cast<Clip*>(playPart("bg"))) bg->gotoAndStop(model ? model->background : 1);

    int buttons = 0;
    // Counts color1, color2 and so on up to the first gap: with color1, color2 and color4 the
    // count is 2.
    if (Container* colors = playPart("colors") ? playPart("colors")->asContainer() : nullptr)
        while (colors->getChildByName("color" + std::to_string(buttons + 1))) ++buttons;
    // Static, so that references to it outlast this call, as those into `models_` do.
    static const DotsModel kEmpty;
    rules_ = std::make_unique<DotsBoard>((model ? *model : kEmpty).circles, buttons);
    picture_ = std::make_unique<DotsPicture>(services_.symbols(), *boardPart, model ? *model : kEmpty, *rules_);
    buildPalette();

    frame_.openingScope().listen(*boardPart, PointerEvents::Tap, [this](Event& e) { colorCircle(e); });
    listenForPresses();
    // Set last: until then the handlers return early and don't touch a half-built picture.
    playing_ = true;
}

// Every part fitted to its share of the screen and centred on it.
void DotsArt::fitPlayView() {
    const double w = frame_._width(), h = frame_._height();
    // Shifts by the distance between the centre of the bounds and the screen's, since a part's
    // origin need not be its middle. At x 50 with bounds centred on 300 and a screen 1000 wide, x
    // becomes 50 + 500 - 300 = 250.
    auto centre = [&](DisplayObject& o) {
        const Rect b = o.getBounds(o.parent());
        o.setPosition(o.x() + w / 2 - b.centre().x, o.y() + h / 2 - b.centre().y);
    };
    if (DisplayObject* overlay = playPart("overlay")) {
        frame_.scalingheight(*overlay, kOverlayHeight);
        centre(*overlay);
    }
    if (auto* victory = dynamic_cast<Clip*>(playPart("victoryAnimation"))) {
        frame_.scalingwidth(*victory, kVictoryWidth);
        centre(*victory);
        // Rewound and hidden again, because an earlier victory leaves it visible and played.
        victory->gotoAndStop(1);
        victory->setVisible(false);
    }
    if (DisplayObject* bg = playPart("bg")) {
        frame_.scalingwidth(*bg, kBackgroundWidth);
        centre(*bg);
        if (Container* c = bg->asContainer())
            if (DisplayObject* design = c->getChildByName("design")) design->setVisible(true);
    }
    if (Container* b = board()) {
        frame_.scalingwidth(*b, kBoardWidth);
        centre(*b);
        // The overview scale: the victory flight returns to it, and pinching keeps its ratio of
        // height to width.
        finalScalX_ = b->scaleX();
        finalScalY_ = b->scaleY();
    }
}

void DotsArt::buildPalette() {
    const double w = frame_._width(), h = frame_._height();
    DisplayObject* colorsPart = playPart("colors");
    Container* colors = colorsPart ? colorsPart->asContainer() : nullptr;
    if (!colors) {
        log::debug("DotsArt: the play view has no palette");
        return;
    }
    colors->setPosition(0, 0);
    frame_.scalingheight(*colors, kPaletteHeight);
    // No colour is picked yet, so the ring starts hidden.
    if (DisplayObject* border = colors->getChildByName("border")) PaletteStrip::hideRing(*border);
    if (DisplayObject* strip = playPart("colorbg")) {
        strip->setVisible(true);
        strip->setWidth(kStripWidth * w);
        strip->setHeight(kStripHeight * h);
        const Rect b = strip->getBounds(strip->parent());
        // Centres the strip and rests its lower edge on the screen's: with h 800, y 420 and bounds
        // ending at 500, y becomes 720.
        strip->setPosition(strip->x() + w / 2 - b.centre().x, strip->y() + h - (b.y + b.height));
    }
    std::vector<DisplayObject*> shown = DotsPicture::preparePalette(*colors, *rules_);
    for (std::size_t i = 0; i < shown.size(); ++i) {
        // Relies on the buttons coming back in number order from 1. Each listener keeps its own
        // copy of the number.
        const int number = static_cast<int>(i) + 1;
        frame_.openingScope().listen(*shown[i], PointerEvents::Tap, [this, number](Event&) { selectcolor(number); });
    }
    PaletteStripPlace place;
    place.window = {0, (1 - kStripHeight) * h, w, kStripHeight * h};
    // Measured in the palette's own units, from the last shown button, so hidden ones add no empty
    // scrolling.
    if (!shown.empty()) place.scrollEnd = shown.back()->getBounds(colors).right() + kStripEndMargin;
    strip_.open(services_.stage(), *colors, place);
}

// ---------------------------------------------------------------- playing

void DotsArt::selectcolor(int number) {
    // `playing_` is tested first because `rules_` is null while no picture is open.
    if (!playing_ || !rules_->pick(number)) return;
    if (DisplayObject* button = paletteButton(number))
        if (Container* colors = button->parent())
            if (DisplayObject* border = colors->getChildByName("border")) PaletteStrip::moveRing(*border, *button);
    picture_->showPicked(*rules_);
}

// The one place where a touch changes the picture, shared by taps and strokes. The rules decide
// first; the drawing then follows their new state.
void DotsArt::applyCircleRule(int circle) {
    if (guard_.pinching()) return;
    // Read before touch() changes it, as takeBack needs the old state to restore.
    const CircleState before = rules_->state(circle);
    const TouchResult result = rules_->touch(circle);
    if (result.kind == TouchResult::Kind::Nothing) return;
    guard_.undoable([this, circle, before, done = result.numberDone] { takeBack(circle, before, done); });
    picture_->drawCircle(circle, *rules_);
    if (result.numberDone) {
        if (DisplayObject* button = paletteButton(rules_->numberOf(circle))) {
            // A finished number's button fades and stops taking taps; takeBack reverses both.
            button->setAlpha(0.5);
            button->setMouseEnabled(false);
            if (Container* colors = button->parent())
                if (DisplayObject* border = colors->getChildByName("border")) PaletteStrip::hideRing(*border);
        }
    }
    // The victory waits until the touch is known not to be a pinch's first finger.
    if (result.modelComplete) guard_.hold(frame_.openingScope().guard([this] {
        // Asked again when the hold ends, since by then a pinch may have taken the last circle
        // back or the board may have been cleared.
        if (rules_ && rules_->complete()) coloringComplete();
    }));
}

// Undoes one touch after the fact, so the picture may already be gone. `before` and `numberDone`
// are the values saved when the touch was made.
void DotsArt::takeBack(int circle, CircleState before, bool numberDone) {
    if (!rules_ || !picture_) return;
    // Has to be read before untouch() restores the old state, or a fill could no longer be told
    // from a wrong mark.
    const bool wasFilled = rules_->state(circle) == CircleState::Filled;
    rules_->untouch(circle, before);
    if (wasFilled) picture_->unfill(circle, *rules_);
    picture_->showPicked(*rules_);
    if (!numberDone) return;
    const int number = rules_->numberOf(circle);
    if (DisplayObject* button = paletteButton(number)) {
        button->setAlpha(1);
        button->setMouseEnabled(true);
        // The ring returns only if this number is still the picked one; the child may have chosen
        // another since.
        if (rules_->picked() == number)
            if (Container* colors = button->parent())
                if (DisplayObject* border = colors->getChildByName("border")) PaletteStrip::moveRing(*border, *button);
    }
}

void DotsArt::colorCircle(Event& e) {
    if (!playing_) return;
    if (auto circle = picture_->circleOf(e.target.get())) applyCircleRule(*circle);
}

void DotsArt::listenForPresses() {
    if (Container* b = board()) frame_.openingScope().listen(*b, PointerEvents::Press, [this](Event& e) { mouseDown(e); });
}

// Follows one pointer at a time: further fingers are ignored until the first is released or
// cancelled. Where the press lands decides between panning and colouring for the whole gesture.
void DotsArt::mouseDown(Event& e) {
    if (!playing_ || gesturePointer_) return;
    Container* b = board();
    panning_ = false;
    // Looks from the pressed object up to the board, so a child nested in a "dummy" part pans as
    // well.
    for (const DisplayObject* o = e.target.get(); o && o != b; o = o->parent())
        if (nameHas(o, "dummy")) panning_ = true;
    gesturePointer_ = e.pointerId;
    if (panning_) {
        const double w = frame_._width(), h = frame_._height();
        const double bw = b->width(), bh = b->height();
        // Limits the pan by the board's present size, zoom included. On a screen 1000 wide, a
        // board 2000 wide gets x from 0 to 900.
        drag_.start(*b, e.stagePoint, Rect{w - bw / 2, h - bh / 3, 0.95 * bw - w, 0.7 * bh - h});
    }
    Stage& stage = services_.stage();
    // Listens on the stage, as the finger may leave the board before it lifts.
    gesture_.listen(stage, PointerEvents::Move, [this](Event& ev) { mouseMove(ev); });
    gesture_.listen(stage, PointerEvents::Release, [this](Event& ev) { mouseUp(ev); });
    // A cancelled touch must also free `gesturePointer_`, or every later press would be turned
    // away.
    gesture_.listen(stage, PointerEvents::Cancel, [this](Event& ev) { mouseUp(ev); });
}

void DotsArt::mouseMove(Event& e) {
    if (!playing_ || !gesturePointer_ || e.pointerId != *gesturePointer_) return;
    if (panning_) {
        drag_.pointerMoved(e.stagePoint);
        return;
    }
    DisplayObject* under = services_.stage().objectUnderPoint(e.stagePoint);
    // A stroke that reaches the palette strip ends there.
    for (const DisplayObject* o = under; o; o = o->parent()) {
        if (o == strip_.palette() || o == strip_.container()) {
            // Clearing removes the move listener, which ends the stroke, but the release and
            // cancel listeners go with it. They are added again so that mouseUp can still free the
            // pointer.
            gesture_.clear();
            gesture_.listen(services_.stage(), PointerEvents::Release, [this](Event& ev) { mouseUp(ev); });
            gesture_.listen(services_.stage(), PointerEvents::Cancel, [this](Event& ev) { mouseUp(ev); });
            return;
        }
    }
    if (auto circle = picture_->circleOf(under)) applyCircleRule(*circle);
}

void DotsArt::mouseUp(Event& e) {
    if (!gesturePointer_ || e.pointerId != *gesturePointer_) return;
    drag_.stop();
    gesturePointer_.reset();
    panning_ = false;
    gesture_.clear();
}

void DotsArt::zoomSettings() {
    Container* b = board();
    if (!b) return;
    // The base of the lower zoom limit in onGesture.
    attachScale_ = b->scaleX();
    pinch_.attach(services_.input(), b);
}

void DotsArt::onGesture(const PinchRecognizer::Update& update) {
    Container* b = board();
    if (!playing_ || !b || update.phase != Event::Phase::Change) return;
    // The update's scale is a factor on the board's current scale. The lower limit depends on the
    // scale at attaching, the upper one is absolute.
    const double scale = std::clamp(b->scaleX() * update.scale, kMinZoomOfAttached * attachScale_, kMaxZoom);
    Container* parent = b->parent();
    if (!parent) return;
    // The board point under the pinch's centre stays under it.
    const Point local = b->globalToLocal(update.centre);
    // Keeps the fitted proportions: with fitted scales 0.5 and 0.6, a scale of 1 across gives 1.2
    // down.
    b->setScale(scale, scale * (finalScalY_ / finalScalX_));
    const Point moved = parent->globalToLocal(b->localToGlobal(local));
    const Point wanted = parent->globalToLocal(update.centre);
    // Scaling has moved the held point, so the board shifts back by the difference: if the point
    // is at 340 and should be at 300, x drops by 40.
    b->setPosition(b->x() + wanted.x - moved.x, b->y() + wanted.y - moved.y);
}

// ---------------------------------------------------------------- completion

void DotsArt::coloringComplete() {
    // Cleared first, so touches and pinches during the victory change nothing.
    playing_ = false;
    frame_.modelCompleted();
    frame_.showTitleStrip(false);
    if (auto* victory = dynamic_cast<Clip*>(playPart("victoryAnimation"))) {
        victory->setVisible(true);
        victory->gotoAndPlay(1);
    }
    if (DisplayObject* bg = playPart("bg"))
        if (Container* c = bg->asContainer())
            if (DisplayObject* design = c->getChildByName("design")) design->setVisible(false);
    strip_.close();
    if (DisplayObject* strip = playPart("colorbg")) strip->setVisible(false);
    gesture_.clear();
    gesturePointer_.reset();
    drag_.stop();
    pinch_.detach();

    Container* b = board();
    // With nothing to fly, the victory ends at once, so the frame still gets its call.
    if (!b) return frame_.victoryEnded();
    // The whole picture flies back to the overview at the screen's centre.
    const double sx = b->scaleX(), sy = b->scaleY();
    const Rect now = b->getBounds(b->parent());
    const double cx = now.centre().x, cy = now.centre().y;
    TweenProps to;
    to.scaleX = finalScalX_;
    to.scaleY = finalScalY_;
    // The distance from the board's origin to its centre shrinks with the scale. With x 200,
    // centre 500, scale 1.5 going to 0.5 and a screen 1000 wide, 300 becomes 100 and the target x
    // is 400.
    to.x = frame_._width() / 2 - (cx - b->x()) * finalScalX_ / sx;
    to.y = frame_._height() / 2 - (cy - b->y()) * finalScalY_ / sy;
    // Belongs to the opening scope, which stopBoardInput clears when the picture is left.
    frame_.openingScope().tween(*b, kFlightMs, to, Ease::QuadOut, [this] { frame_.victoryEnded(); });
}

// ---------------------------------------------------------------- the frame's calls

BucketInput DotsArt::bucketCounters() const {
    BucketInput in;
    if (rules_) {
        in.done = rules_->circleColored();
        // Circles filled from the start aren't the child's work: 120 circles with 20 prefilled
        // give a total of 100.
        in.total = rules_->circleCount() - rules_->prefilled();
    }
    return in;
}

// Ends input but keeps rules and picture, so bucketCounters can still report on them. It also
// drops a waiting opening, so a model file arriving later opens nothing.
void DotsArt::stopBoardInput() {
    playing_ = false;
    pendingOpen_.reset();
    frame_.openingScope().clear();
    gesturePointer_.reset();
    panning_ = false;
    drag_.stop();
    pinch_.detach();
    strip_.close();
}

// Input stops first, so no listener or palette can reach the picture and rules while they are
// destroyed.
void DotsArt::clearBoard() {
    stopBoardInput();
    picture_.reset();
    rules_.reset();
}

void DotsArt::tearDown() { clearBoard(); }

}  // namespace pintalo
