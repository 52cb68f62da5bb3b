/*
 * Builds and runs the board of an opening on top of the frame's services. open() finds the board
 * and its background and fixes the two scales; pins, segments and the band are then added as the
 * board's children, where stacking order decides what covers what. The display tree owns these
 * objects and the class keeps weak handles, so methods look the board up again and do little or
 * nothing once it is gone. Panning, the glide and press reach are switched on separately and ended
 * together by stopInput(), which open() and clear() both run first.
 */
#include "activities/pin_board/PinBoard.h"

#include <algorithm>

#include "frame/ActivityFrame.h"
#include "frame/StageEvents.h"
#include "platform/display/Clip.h"
#include "platform/display/Container.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/files/Files.h"
#include "platform/input/PointerEvents.h"
#include "platform/log/Log.h"

namespace pintalo {

namespace {

constexpr double kOverlayHeight = 1.01;  // fraction of the screen height
constexpr double kCoverWidth = 1.01;     // fraction of the screen width

}  // namespace

bool pointerIsOver(Stage& stage, Point stagePoint, const DisplayObject& target) {
    // Climbs from the topmost object through its parents, so a hit on a nested child counts for
    // the target; with nothing under the point the loop does not run.
    for (DisplayObject* o = stage.objectUnderPoint(stagePoint); o; o = o->parent())
        if (o == &target) return true;
    return false;
}

PinBoard::PinBoard(ActivityFrame& frame, PinBoardLayout layout)
    : frame_(frame), layout_(layout), pan_(frame.openingScope()) {}

Container* PinBoard::board() const { return board_.get(); }

Shape* PinBoard::band() const { return dynamic_cast<Shape*>(band_.get()); }

// ---------------------------------------------------------------- opening

Container* PinBoard::open() {
    // A drag or glide left from an earlier opening must end before the board is found and scaled
    // again.
    stopInput();
    Clip* clip = frame_._mainMc();
    if (!clip) return nullptr;
    layOut(*clip);
    auto* board = clip->childAs<Container>("kite");
    // The handle is emptied when there is no kite, so the other methods find no board rather than
    // an earlier one.
    board_ = board ? board->weakAs<Container>() : WeakHandle<Container>();
    if (!board) {
        log::debug("pin board: the play view has no kite");
        return nullptr;
    }
    DisplayObject* bg = board->getChildByName("bg");
    background_ = bg ? bg->weak() : WeakHandle<DisplayObject>();
    // Measured in the board's own coordinates, so the width does not depend on the scale set
    // below; addPin sizes pins from it.
    ownWidth_ = (bg ? bg->getBounds(board) : board->getBounds(board)).width;

    // The board is really scaled to each width in turn just to read the resulting scale; the play
    // width comes last because the board must be left at it.
    frame_.scalingwidth(*board, FinalWidth);
    finalScale_ = board->scaleX();
    frame_.scalingwidth(*board, PlayWidth);
    playScale_ = board->scaleX();
    // The screen centre is a stage point, while setPosition expects the parent's coordinates,
    // hence the conversion.
    Point centre{frame_._width() / 2, frame_._height() / 2};
    if (board->parent()) centre = board->parent()->globalToLocal(centre);
    board->setPosition(centre.x, centre.y);
    return board;
}

std::optional<PinModel> PinBoard::openedModel(const ReadResult& result, const char* file, double boardSize) {
    if (!result.ok) {
        log::debug("onError : " + result.error);
        return std::nullopt;
    }
    PinModelRead read = readPinModel(result.text(), frame_.levelnumber(), boardSize);
    if (!read.model) {
        log::debug("onError : " + std::string(file) + ": " + read.error);
        return std::nullopt;
    }
    // Reached only with a model in hand, so a failed read or parse reports no name to the frame.
    frame_.reportOpened(read.model->name);
    return std::move(read.model);
}

Clip* PinBoard::tutorialToShow(const char* name) {
    // Sent before the tutorial checks, so the banner is hidden on later visits too.
    if (frame_._stage()) frame_._stage()->dispatchEvent(StageEvents::HideBannerAd);
    Clip* clip = frame_._mainMc();
    auto* tutorial = clip ? clip->childAs<Clip>(name) : nullptr;
    // A view lacking the clip returns here before setTutorialDone, so the tutorial is not marked
    // seen without a clip to show.
    if (!frame_.isTutorial() || !tutorial) return nullptr;
    frame_.setTutorialDone();
    return tutorial;
}

void PinBoard::showVictory(bool replay) {
    if (Clip* clip = frame_._mainMc()) {
        if (auto* anim = clip->childAs<Clip>("victoryAnimation")) {
            anim->setVisible(true);
            // Without replay the animation is shown on whatever view it stands at, which after
            // layOut is the first, stopped.
            if (replay) anim->gotoAndPlay(1);
        }
        if (DisplayObject* stars = clip->getChildByName("starAnim")) stars->setVisible(true);
    }
    frame_.showTitleStrip(false);
    clearBand();
}

void PinBoard::layOut(Clip& clip) {
    const double cx = frame_._width() / 2, cy = frame_._height() / 2;
    if (DisplayObject* overlay = clip.getChildByName("overlay")) {
        frame_.scalingheight(*overlay, kOverlayHeight);
        frame_.placing(*overlay, cx, cy);
        overlay->setVisible(false);
    }
    if (auto* victory = clip.childAs<Clip>("victoryAnimation")) {
        victory->gotoAndStop(1);
        frame_.scalingwidth(*victory, layout_.victoryWidth);
        frame_.placing(*victory, cx, cy);
        victory->setVisible(false);
    }
    if (DisplayObject* stars = clip.getChildByName("starAnim")) {
        // The stars are fitted to slightly more than the screen width, so they are taken out of
        // input, children included, to let presses reach what lies beneath.
        stars->setMouseEnabled(false);
        if (Container* c = stars->asContainer()) c->setMouseChildren(false);
        frame_.scalingwidth(*stars, kCoverWidth);
        frame_.placing(*stars, cx, cy);
        stars->setVisible(false);
    }
    // This is the play view's own bg, a different object from the board's child of the same name
    // that open() keeps as background_.
    if (DisplayObject* bg = clip.getChildByName("bg")) {
        frame_.scalingwidth(*bg, kCoverWidth);
        frame_.placing(*bg, cx, cy);
    }
}

// ---------------------------------------------------------------- pins and segments

Clip* PinBoard::addPin(Point at, bool visible) {
    Container* board = board_.get();
    if (!board) return nullptr;
    auto made = frame_.services().symbols().create("dots");
    auto* pin = dynamic_cast<Clip*>(made.get());
    if (!pin) {
        log::debug("pin board: the package has no dots symbol");
        return nullptr;
    }
    // The first view is set before measuring, so the width used for the scale is that of the view
    // the pin starts on.
    pin->gotoAndStop(1);
    const double w = pin->getBounds(pin).width;
    // For a board 2000 wide the pin should be 0.009 * 2000 = 18; a symbol 36 wide gets scale 0.5.
    // A symbol of no width keeps its scale, avoiding a division by zero.
    if (w > 0) pin->setScale(PinFraction * ownWidth_ / w);
    pin->setPosition(at.x, at.y);
    pin->setVisible(visible);
    // Ownership passes to the board here; the pointer returned is only borrowed and is valid while
    // the pin exists.
    board->addChild(std::move(made));
    return pin;
}

Shape* PinBoard::laySegment(Point from, Point to, double width, Color colour) {
    Container* board = board_.get();
    if (!board) return nullptr;
    // Index 1 is just above the bottom child; on an empty board it falls to 0, the only valid
    // place.
    int index = std::min(1, board->numChildren());
    // Searches from the newest segment back for one still on the board, skipping handles whose
    // object is gone. With the background at 0 and segments at 1 and 2, the next goes in at 3 and
    // the pins above shift up by one.
    for (auto it = segments_.rbegin(); it != segments_.rend(); ++it) {
        if (DisplayObject* last = it->get(); last && last->parent() == board) {
            index = board->getChildIndex(*last) + 1;
            break;
        }
    }
    auto shape = std::make_unique<Shape>();
    shape->setName("segment");
    shape->setMouseEnabled(false);
    Graphics& g = shape->graphics();
    g.lineStyle(width, colour);
    g.moveTo(from.x, from.y);
    g.lineTo(to.x, to.y);
    Shape& ref = *shape;
    board->addChildAt(std::move(shape), index);
    segments_.push_back(ref.weak());
    return &ref;
}

void PinBoard::drawBand(Point from, Point toStage, double width, Color colour) {
    Container* board = board_.get();
    if (!board) return;
    // One shape is reused for the whole life of the band and only redrawn; it is made anew when
    // the handle is empty.
    Shape* line = band();
    if (!line) {
        auto shape = std::make_unique<Shape>();
        shape->setName("rubberBand");
        shape->setMouseEnabled(false);
        line = shape.get();
        band_ = shape->weak();
        board->addChild(std::move(shape));
    } else {
        raise(*line);
    }
    // The start is already a board point, but the end comes in stage coordinates and must be
    // converted to be drawn in the same space.
    const Point to = board->globalToLocal(toStage);
    Graphics& g = line->graphics();
    g.clear();
    g.lineStyle(width, colour);
    g.moveTo(from.x, from.y);
    g.lineTo(to.x, to.y);
}

void PinBoard::clearBand() {
    // Only the drawing is emptied; the shape stays on the board for the next drawBand.
    if (Shape* line = band()) line->graphics().clear();
}

void PinBoard::raise(DisplayObject& item) {
    Container* board = board_.get();
    // An object that is not a direct child of the board has no index in it, so it is left alone.
    if (!board || item.parent() != board) return;
    const int top = board->numChildren() - 1;
    if (board->getChildIndex(item) != top) board->setChildIndex(item, top);
}

void PinBoard::mark(Clip& pin, PinMark kind, Color tint) {
    Container* board = board_.get();
    pin.setTint(tint);
    if (kind == PinMark::Cleared) {
        // With 5 children the pin goes to index 3, under the topmost at 4. Fewer than two children
        // would give a negative index, hence the check.
        if (board && pin.parent() == board && board->numChildren() >= 2) board->setChildIndex(pin, board->numChildren() - 2);
        pin.gotoAndStop(1);
        return;
    }
    raise(pin);
    pin.gotoAndPlay(1);
}

// ---------------------------------------------------------------- taking back

PinBoard::Snapshot PinBoard::snapshot() const {
    Snapshot shot;
    shot.segments = segments_.size();
    Container* board = board_.get();
    if (!board) return shot;
    // Walks the children from the bottom up, so the pins are recorded in rising index order, which
    // restore() relies on. Children that are not clips, such as segments and the band, are passed
    // over.
    for (int i = 0; i < board->numChildren(); ++i) {
        auto* pin = dynamic_cast<Clip*>(board->getChildAt(i));
        if (!pin) continue;
        shot.pins.push_back({pin->weakAs<Clip>(), pin->tint(), i, pin->currentView(), pin->visible(), pin->isPlaying()});
    }
    return shot;
}

void PinBoard::restore(const Snapshot& before) {
    Container* board = board_.get();
    // Segments are only appended, so those laid since are at the end: a snapshot of 4 against 6
    // now removes the last two. This comes before the pins are restacked, because extra segments
    // below them would shift the recorded indices.
    while (segments_.size() > before.segments) {
        DisplayObject* last = segments_.back().get();
        if (last && board && last->parent() == board) board->removeChild(*last);
        segments_.pop_back();
    }
    clearBand();
    if (!board) return;
    for (const Snapshot::Pin& p : before.pins) {  // in stacking order, lowest first
        Clip* pin = p.pin.get();
        if (!pin || pin->parent() != board) continue;
        // Going from the lowest up, a pin put in place is not pushed aside by a later one moving
        // down past it. The index is capped because the board may hold fewer children than at the
        // snapshot.
        board->setChildIndex(*pin, std::min(p.index, board->numChildren() - 1));
        if (p.tint) pin->setTint(*p.tint);
        else pin->clearTint();
        pin->setVisible(p.visible);
        if (p.playing) pin->gotoAndPlay(p.view);
        else pin->gotoAndStop(p.view);
    }
}

// ---------------------------------------------------------------- pan

void PinBoard::allowPan() {
    // Listeners already held mean panning is allowed; a second call must not add them twice.
    if (pan_.held() > 0) return;
    if (DisplayObject* bg = background_.get()) pan_.listen(*bg, PointerEvents::Press, [this](Event&) { startPan(); });
    // The release is heard on the stage, so the drag ends even when the pointer is no longer over
    // the background.
    pan_.listen(frame_.services().stage(), PointerEvents::Release, [this](Event&) { stopPan(); });
}

Rect PinBoard::panBounds() const {
    Container* board = board_.get();
    if (!board) return {};
    const DisplayObject* space = board->parent();
    DisplayObject* bg = background_.get();
    const Rect shown = bg ? bg->getBounds(space) : board->getBounds(space);
    const double W = frame_._width(), H = frame_._height();
    // The two limits swap order with the board's size: on a screen 1000 wide, a board shown 3600
    // wide gives 400 and 600, one shown 1200 wide gives 800 and 200. Sorting them below yields a
    // proper range either way.
    const double x1 = W - shown.width / 6, x2 = shown.width / 6;
    const double y1 = H - shown.height / 8, y2 = shown.height / 8;
    Point a{std::min(x1, x2), std::min(y1, y2)};
    Point b{std::max(x1, x2), std::max(y1, y2)};
    if (space) {
        a = space->globalToLocal(a);
        b = space->globalToLocal(b);
    }
    // Sorted again, since the conversion to the parent's coordinates could turn the corners round.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

void PinBoard::startPan() {
    Container* board = board_.get();
    if (!board) return;
    frame_.services().input().startDrag(*board, panBounds());
    dragging_ = true;
}

void PinBoard::stopPan() {
    // The flag keeps this from stopping a drag that the board did not start.
    if (!dragging_) return;
    dragging_ = false;
    frame_.services().input().stopDrag();
}

// Both are asked, as the flag by itself stays set until stopPan even if the input has no drag any
// more.
bool PinBoard::panning() const { return dragging_ && frame_.services().input().isDragging(); }

// ---------------------------------------------------------------- victory

void PinBoard::glide(double ms, double scale, Ease ease, std::function<void()> arrived) {
    Container* board = board_.get();
    if (!board) {
        // With no board to move, the callback still runs, at once, so whatever waits for the
        // arrival goes on.
        if (arrived) arrived();
        return;
    }
    // A drag would go on setting the position that the tween is about to move.
    stopPan();
    Point centre{frame_._width() / 2, frame_._height() / 2};
    if (board->parent()) centre = board->parent()->globalToLocal(centre);
    glide_ = frame_.openingScope().tween(*board, ms, {centre.x, centre.y, scale, scale}, ease, std::move(arrived));
}

// ---------------------------------------------------------------- leaving

void PinBoard::reachFor(PressReach::Targets targets) {
    Stage& stage = frame_.services().stage();
    // The background handle is copied into the test, so the test does not depend on this object's
    // member; a press on the bare stage counts as background too.
    auto isBackground = [&stage, bg = background_](const DisplayObject& o) { return &o == &stage || bg.refersTo(&o); };
    reach_ = std::make_unique<PressReach>(frame_.services().input(), isBackground, std::move(targets));
}

void PinBoard::stopInput() {
    stopPan();
    glide_.cancel();
    // Clearing the scope also brings its held count to zero, which lets a later allowPan() listen
    // again.
    pan_.clear();
    reach_.reset();
}

void PinBoard::clear() {
    stopInput();
    Container* board = board_.get();
    // The handles are dropped before the board is checked, so none remain even when the board is
    // already gone.
    segments_.clear();
    band_.reset();
    if (!board) return;
    // Runs from the top down, so a removal does not shift the indices still to be visited.
    for (int i = board->numChildren() - 1; i >= 0; --i) {
        DisplayObject* child = board->getChildAt(i);
        if (child && child->name() != "bg") board->removeChildAt(i);
    }
}

void PinBoard::forget() {
    // Must come before the handles are reset, since clear() reaches the children through board_.
    clear();
    board_.reset();
    background_.reset();
}

}  // namespace pintalo
