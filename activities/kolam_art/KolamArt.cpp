/*
 * Runs one dot-lattice drawing activity, from laying out the board to storing how far the drawing
 * got. An opening goes through startGame(), the model file read, processXML(), makeGrid() and the
 * progress read, and only then does processLoadModels() offer the first stroke. The tracer reports
 * accepted strokes and completion through callbacks, and completion leads to a glide of the board
 * and then the ripple. Reads, tweens and guarded callbacks hang on the frame's opening scope,
 * which ties them to the model being open. `progressRead_` keeps a zero from being written before
 * stored progress has arrived.
 */
#include "activities/kolam_art/KolamArt.h"

#include "activities/kolam_art/KolamArtSettings.h"
#include "activities/kolam_art/KolamSolver.h"
#include "platform/display/Clip.h"
#include "platform/display/Container.h"
#include "platform/log/Log.h"

#include <algorithm>

namespace pintalo {

using namespace kolam;

// `progress_` takes its models from the settings of `frame_`, so `frame_` has to be initialized
// first; member declaration order decides that, not this list.
KolamArt::KolamArt(const ActivityServices& services)
    : services_(services),
      frame_(services, kolam::settings(), *this),
      progress_(services.files(), kName, frame_.settings().models, ProgressFile::Lists::CompletedOnly) {
    frame_.addStep(frame_.settings().next.name, [this] { onNext(); });
}

KolamArt::~KolamArt() { dropBoard(); }

void KolamArt::setHome(Clip& clip, DisplayObject& homeButton) {
    // Remembered before an opening switches to gesture input, so that tearDown() can put the
    // earlier mode back.
    touchModeBefore_ = services_.input().touchMode();
    frame_.setHome(clip, homeButton);
}

ScriptResult KolamArt::solve(const std::vector<std::string>& args, ScriptHost& host) {
    const std::optional<int> strokes = solveCount(args);
    // A missing count is an error only when arguments were given; with none, the solver is called
    // all the same.
    if (!args.empty() && !strokes) return ScriptResult::fail("solve takes a number of strokes");
    return solveKolam(*this, host, strokes);
}

Clip* KolamArt::clip() const { return frame_._mainMc(); }

// Looks the part up afresh at each call and gives null when there is no play view or no such
// direct child, so callers test the result.
DisplayObject* KolamArt::playPart(const char* name) const {
    Clip* c = clip();
    return c ? c->getChildByName(name) : nullptr;
}

Container* KolamArt::grid() const {
    DisplayObject* g = playPart("grid");
    return g ? g->asContainer() : nullptr;
}

// ---------------------------------------------------------------- opening

void KolamArt::openModel(const std::string&, OpenReason) { startGame(); }

void KolamArt::startGame() {
    // Every dot and stroke of an earlier model goes, and the design is forgotten.
    dropBoard();
    // Counts down because removing a child shifts the ones above it; going up would skip the
    // neighbour of each removed item.
    if (Container* g = grid())
        for (int i = g->numChildren() - 1; i >= 0; --i)
            if (g->getChildAt(i)->name() != "bg") g->removeChildAt(i);

    const double cx = frame_._width() / 2, cy = frame_._height() / 2;
    if (DisplayObject* overlay = playPart("overlay")) {
        frame_.scalingheight(*overlay, kOverlayHeight);
        frame_.placing(*overlay, cx, cy);
        overlay->setVisible(false);
    }
    if (auto* stars = playPart("starAnim")) {
        frame_.scalingwidth(*stars, kCoverWidth);
        frame_.placing(*stars, cx, cy);
        stars->setVisible(false);
        if (auto* c = dynamic_cast<Clip*>(stars)) c->gotoAndStop(1);
    }
    DisplayObject* bg = playPart("bg");
    if (bg) {
        frame_.scalingwidth(*bg, kCoverWidth);
        frame_.placing(*bg, cx, cy);
    }

    Container* board = grid();
    if (!board) {
        log::debug("onError : the Kolam Art play view has no grid");
        return;
    }
    frame_.scalingwidth(*board, kGridWidth);
    // On a squat screen a board centred at 0.9 of the width would reach under the title strip,
    // whose dots could then not be pressed: it is moved below the strip, made smaller only as
    // far as the screen has no room left. Where it would still reach under the reset button
    // (a 3:4 or square screen), it moves below the button too, or is made narrower to stand
    // beside it, whichever keeps it larger.
    const double margin = kScreenMargin * frame_._height();
    const DisplayObject* logo = frame_.titleStrip();
    // A hidden or absent strip takes no room, which leaves just the margin at the top.
    const double stripBottom = (logo && logo->visible() ? logo->getBounds(nullptr).bottom() : 0) + margin;
    const Rect shown = board->getBounds(nullptr);
    struct Place {
        double fit;
        Point at;
    };
    // Places the board with its top edge at `top` if centring would put it higher, shrinking it
    // only when the room runs out. With a screen 1000 high, `top` 120 and margin 10, a board 800
    // high keeps fit 1 and moves to y 520; one 900 high gets fit 870 / 900, about 0.97, and y 555,
    // so its bottom stands at 990, one margin above the edge.
    auto below = [&](double top) {
        Place p{1.0, {cx, cy}};
        if (shown.height > 0 && cy - shown.height / 2 < top) {
            p.fit = std::min(1.0, (frame_._height() - top - margin) / shown.height);
            p.at.y = top + shown.height * p.fit / 2;
        }
        return p;
    };
    Place place = below(stripBottom);
    if (const DisplayObject* reset = frame_.reset_btn(); reset && shown.width > 0) {
        const Rect r = reset->getBounds(nullptr);
        const double w = shown.width * place.fit, h = shown.height * place.fit;
        // The test uses the board as already placed below the strip; a shared edge gives no width
        // or height and does not count as an overlap.
        const Rect there = Rect{place.at.x - w / 2, place.at.y - h / 2, w, h}.intersected(r);
        if (there.width > 0 && there.height > 0) {
            const Place under = below(std::max(stripBottom, r.bottom() + margin));
            // The board stays centred on `cx`, so its half width may reach only to one margin
            // before the button. With `cx` 500, the button at x 900, margin 10 and a board 900
            // wide, the fit is 2 * 390 / 900, about 0.87. A tie goes to the place under the
            // button.
            const Place beside{std::min(place.fit, 2 * (r.x - margin - cx) / shown.width), place.at};
            place = under.fit >= beside.fit ? under : beside;
        }
    }
    board->setScale(board->scaleX() * place.fit, board->scaleY() * place.fit);
    Point at = place.at;
    // The place was worked out in screen coordinates, while setPosition() takes those of the
    // parent.
    if (board->parent()) at = board->parent()->globalToLocal(at);
    board->setPosition(at.x, at.y);

    Scope& opening = frame_.openingScope();
    zoomPan_ = std::make_unique<KolamZoomPan>(services_.input(), *board, opening);
    // Has to follow the fitting above: the base is the scale the board finally got, not the one
    // before it was made smaller.
    zoomPan_->setBase(board->scaleX());
    if (bg) zoomPan_->panFrom(*bg);
    if (DisplayObject* gridBg = board->getChildByName("bg")) zoomPan_->panFrom(*gridBg);
    services_.input().setTouchMode(TouchMode::Gesture);
    zoomPan_->listenForZoom();

    opening.read(services_.files(), Root::Install, kModelFile, [this](ReadResult r) { processXML(r); });
}

void KolamArt::processXML(const ReadResult& result) {
    if (!result.ok) {
        log::debug("onError : " + result.error);
        return;
    }
    KolamModelFile file = KolamModelFile::parse(result.text());
    if (!file.ok()) {
        log::debug("onError : " + std::string(kModelFile) + ": " + file.error);
        return;
    }
    // Model numbers in the file start at 1 and the open index at 0, so index 4 asks for model 5.
    const KolamModel* model = file.model(frame_.openModelIndex() + 1);
    if (!model) {
        log::debug("onError : " + std::string(kModelFile) + " has no model for " + frame_.levelnumber() +
                   "; nothing opens");
        return;
    }
    // Reported before the lattice is looked at, so a model with nothing to draw still counts as
    // opened.
    frame_.reportOpened(frame_.levelnumber());
    for (const std::string& problem : model->problems) log::debug("Kolam Art: " + problem);
    if (!model->hasLattice()) return;
    makeGrid(*model);
    // The tracer is null here when makeGrid() found no board or the lattice could not be built;
    // the board was dropped at the start of the opening, so no earlier tracer can be mistaken for
    // it.
    if (!tracer_ || tracer_->walk().totalDots() == 0) {
        log::debug("Kolam Art: " + frame_.levelnumber() + " has nothing to draw");
        return;
    }
    progress_.createIfMissing();
    // The guard ties the callback to this opening, so a late answer does not restore progress onto
    // another model's board.
    progress_.readProgress(frame_.openingScope().guard([this] { processLoadModels(); }));
}

void KolamArt::makeGrid(const KolamModel& model) {
    Container* board = grid();
    if (!board) return;
    lattice_ = std::make_unique<KolamLattice>(*board, services_.symbols(), model.size, model.staggered);
    if (!lattice_->built()) return;
    // The tracer keeps working on the lattice it is given here, so the lattice is made first and
    // dropBoard() lets it go last.
    tracer_ = std::make_unique<KolamTracer>(*lattice_, KolamWalk(model.parts), services_.stage(),
                                            frame_.openingScope(), guard_);
    tracer_->onStrokeAccepted = [this] { frame_.playEffect(std::string(kEffectFile)); };
    // The victory waits until the last stroke's drag is known not to be a pinch.
    tracer_->onModelComplete = [this] { guard_.hold(frame_.openingScope().guard([this] { onGameComplete(); })); };
    // A press on the board's background near the start dot starts the stroke.
    auto isBackground = [this, board, bg = playPart("bg") ? playPart("bg")->weak() : WeakHandle<DisplayObject>(),
                         gridBg = board->getChildByName("bg") ? board->getChildByName("bg")->weak()
                                                              : WeakHandle<DisplayObject>()](const DisplayObject& o) {
        // The backgrounds are held weakly and compared by identity: one that has been removed
        // simply matches nothing.
        return &o == &services_.stage() || bg.refersTo(&o) || gridBg.refersTo(&o);
    };
    reach_ = std::make_unique<PressReach>(services_.input(), isBackground, [this]() -> std::vector<DisplayObject*> {
        // An empty list means no dot attracts the press, which is the case between offers and
        // while a stroke is being drawn.
        if (!tracer_ || !lattice_ || !tracer_->offering() || tracer_->stroking()) return {};
        return {lattice_->dot(tracer_->startDot())};
    });
    ripple_ = std::make_unique<RingRipple>(*lattice_, tracer_->marks(), frame_);
}

void KolamArt::processLoadModels() {
    if (!tracer_) return;
    progressRead_ = true;
    // Restoring comes before playGame(), so the stroke offered follows from what was already
    // drawn.
    tracer_->restore(progress_.progressOf(frame_.openModelIndex()));
    tracer_->playGame();
}

// ---------------------------------------------------------------- victory

void KolamArt::onGameComplete() {
    frame_.modelCompleted();  // the report; back, reset, music and sound buttons and the cover hidden
    frame_.showTitleStrip(false);
    if (auto* stars = dynamic_cast<Clip*>(playPart("starAnim"))) {
        stars->setVisible(true);
        stars->gotoAndPlay(1);
    }
    // Zoom and pan stop before the glide starts, since both would otherwise set the board's scale
    // and position against the tween.
    if (zoomPan_) {
        zoomPan_->stopZoom();
        zoomPan_->stopMove();
    }
    Container* board = grid();
    if (!board) {
        // Without a board there is nothing to move, but the victory still has to be ended, so the
        // last step runs at once.
        glideEnded();
        return;
    }
    // To the screen centre, shown 0.9 of the screen width wide and high.
    const Rect local = board->getBounds(board);
    const double side = kGridWidth * frame_._width();
    Point at{frame_._width() / 2, frame_._height() / 2};
    if (board->parent()) at = board->parent()->globalToLocal(at);
    // The bounds are in the board's own units, so the quotient is the final scale itself, not a
    // factor on the current one. On a screen 1000 wide the side is 900, and a board 600 units wide
    // ends at scale 1.5. Each axis is worked out separately, and an empty one keeps its scale.
    const double sx = local.width > 0 ? side / local.width : board->scaleX();
    const double sy = local.height > 0 ? side / local.height : board->scaleY();
    frame_.openingScope().tween(*board, kGlideMs, {.x = at.x, .y = at.y, .scaleX = sx, .scaleY = sy}, Ease::QuadOut,
                                [this] { glideEnded(); });
}

void KolamArt::glideEnded() {
    if (ripple_) ripple_->makevictory();
    frame_.victoryEnded();  // "RateUs" and the overlay
    // Replay writes 0 for the model at the press, before its handshake's wait.
    Container* overlay = playPart("overlay") ? playPart("overlay")->asContainer() : nullptr;
    if (DisplayObject* replay = overlay ? overlay->findDescendant("replayBtn") : nullptr) {
        frame_.openingScope().listen(*replay, PointerEvents::Tap, [this](Event&) {
            // A tap alone is not enough: zero is written only if the frame is by now waiting for a
            // replay, so a tap it did not take up leaves the stored value alone.
            if (frame_.state() == ActivityFrame::State::Waiting && frame_.reason() == OpenReason::Replay) writeZero();
        });
    }
}

// Next writes 0 for the finished model at once; 500 ms later the next model opens.
void KolamArt::onNext() {
    // Written before the wait, while the open index still points at the finished model.
    writeZero();
    frame_.restartTmr(frame_.settings().next.extraWaitMs, [this] { frame_.runNext(); });
}

void KolamArt::writeZero() {
    const int index = frame_.openModelIndex();
    // With no open model there is no entry to set, and before the progress read has come back the
    // stored values are not known yet.
    if (index < 0 || !progressRead_) return;
    progress_.setProgress(index, 0);
    progress_.write();
}

// ---------------------------------------------------------------- leaving

BucketInput KolamArt::bucketCounters() const {
    BucketInput in;
    in.startValue = 1;
    if (!ready()) {
        // Nothing known of this model yet, or no lattice: nothing done in this visit.
        in.done = 1;
        in.total = 1;
        return in;
    }
    in.done = tracer_->walk().completedDots();
    in.total = tracer_->walk().totalDots();
    return in;
}

void KolamArt::saveProgress() {
    const int index = frame_.openModelIndex();
    // When the board is not ready the stored value is left as it is, so a visit that ends early
    // does not overwrite older progress.
    if (index < 0 || !ready()) return;
    progress_.setProgress(index, tracer_->walk().savedValue());
    progress_.write();
}

void KolamArt::resetProgress() {
    const int index = frame_.openModelIndex();
    if (index >= 0) progress_.resetProgressOf(index);
}

// Stops the helpers but keeps them and the drawing, so the tracer's walk stays available until
// dropBoard(). Clearing `progressRead_` also makes writeZero() do nothing from here on.
void KolamArt::stopBoardInput() {
    if (tracer_) tracer_->stop();
    if (ripple_) ripple_->stop();
    if (zoomPan_) zoomPan_->stop();
    progressRead_ = false;
}

// Users go before what they use: the ripple holds the tracer's marks and the lattice, the press
// reach asks both, and the tracer refers to the lattice. Safe to call with nothing built, as the
// destructor and each opening may do.
void KolamArt::dropBoard() {
    ripple_.reset();
    reach_.reset();
    tracer_.reset();
    zoomPan_.reset();
    if (lattice_) lattice_->remove();
    lattice_.reset();
    progressRead_ = false;
}

void KolamArt::clearBoard() {
    // Goes first so that the lattice takes its own items away before the loop removes whatever
    // else is left on the board.
    dropBoard();
    if (Container* g = grid())
        for (int i = g->numChildren() - 1; i >= 0; --i)
            if (g->getChildAt(i)->name() != "bg") g->removeChildAt(i);
}

void KolamArt::tearDown() {
    clearBoard();
    // Undoes the gesture mode set by startGame(), using the mode that setHome() stored.
    services_.input().setTouchMode(touchModeBefore_);
}

}  // namespace pintalo
