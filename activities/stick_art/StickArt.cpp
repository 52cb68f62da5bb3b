/*
 * Runs a picture made of sticks, each laid by dragging from one of its two ends to the other.
 * Opening a model reads its file into sticks_, then the stored count, lays that many sticks again
 * and offers the next one. partFinal_ is the index of the stick on offer, start_ the end the drag
 * begins at, and completedDots_ the count that is saved. A drag goes from mcDown through drawLine
 * to layStick, which either offers the next stick or leads to victory. Nothing is written to the
 * progress file until progressRead_ is set, so an early exit cannot overwrite a stored count.
 */
#include "activities/stick_art/StickArt.h"

#include <algorithm>
#include <cmath>

#include "activities/pin_board/PinReach.h"
#include "frame/StageItems.h"
#include "platform/display/Clip.h"
#include "platform/display/Container.h"
#include "platform/display/Stage.h"
#include "platform/files/Files.h"
#include "platform/input/PointerEvents.h"
#include "platform/log/Log.h"

namespace pintalo {

namespace {

using namespace stick;

const Color kStick = Color::fromRgb(kStickColour);
const Color kCleared = Color::fromRgb(kClearedTint);

}  // namespace

StickArt::StickArt(const ActivityServices& services)
    : services_(services),
      frame_(services, stick::settings(), *this),
      progress_(services.files(), kName, frame_.settings().models),
      board_(frame_, PinBoardLayout{kVictoryWidth}),
      stroke_(services.stage(), frame_.openingScope()) {
    stroke_.onMove = [this](Point p) { drawLine(p); };
    stroke_.onRelease = [this] { removeLine(); };
    // Next and Replay store the model as not started at once; the frame's work follows on `tmr`.
    for (auto [name, work] : {std::pair{frame_.settings().next.name, &ActivityFrame::runNext},
                              std::pair{frame_.settings().replay.name, &ActivityFrame::runReplay}}) {
        // The zero is written straight away, and the frame's own work runs kNextWaitMs later. The
        // init capture copies the structured binding, which C++17 does not let a lambda capture by
        // name.
        frame_.addStep(name, [this, work = work] {
            writeZeroForOpenModel();
            frame_.restartTmr(kNextWaitMs, [this, work] { (frame_.*work)(); });
        });
    }
}

// ---------------------------------------------------------------- start of the activity

void StickArt::setHome(Clip& clip, DisplayObject& homeButton) {
    services_.input().setTouchMode(TouchMode::TouchPoint);
    frame_.setHome(clip, homeButton);
}

// The chooser waits for the marks; the buttons keep their first view whatever they say.
void StickArt::prepareChooser(std::function<void()> ready) {
    progress_.createIfMissing();
    progress_.readMarks(std::move(ready));
}

// ---------------------------------------------------------------- opening a model

void StickArt::openModel(const std::string&, OpenReason) {
    // The old model has to go first: processXML appends to sticks_ and takes its size as the next
    // index, so leftovers would shift the indices and the totals.
    dropModel();
    Container* board = board_.open();
    frame_.openingScope().read(services_.files(), Root::Install, kModelFile,
                               [this](ReadResult result) { processXML(result); });
    if (board) zoom_ = std::make_unique<StickZoom>(services_.input(), *board);
}

void StickArt::processXML(const ReadResult& result) {
    if (!board_.board()) return;
    std::optional<PinModel> model = board_.openedModel(result, kModelFile, kBoardSize);
    if (!model) return;
    objectName_ = model->name;
    for (const PinPart& part : model->parts) {
        // A stick needs two ends; pins past the second are not used. Skipped parts take no place
        // in sticks_, so totalDots_ counts usable sticks and not the parts in the file.
        if (part.pins.size() < 2) {
            log::debug("stick art: " + frame_.levelnumber() + " " + part.name + " has no two ends; skipped");
            continue;
        }
        Stick stick;
        for (int end = 0; end < 2; ++end) {
            stick.at[end] = part.pins[end];
            Clip* pin = board_.addPin(part.pins[end], false);
            if (!pin) continue;
            pin->setName("stickEnd");
            stick.ends[end] = pin->weakAs<Clip>();
            // This is the index the stick will have after the push_back below. The listener keeps
            // it so that mcDown can tell the stick on offer from the others.
            const int index = static_cast<int>(sticks_.size());
            frame_.openingScope().listen(*pin, PointerEvents::Press,
                                         [this, index, end](Event& e) { mcDown(index, end, e.pointerId); });
        }
        sticks_.push_back(stick);
    }
    totalDots_ = static_cast<int>(sticks_.size());
    completedDots_ = 0;
    if (totalDots_ == 0) {
        log::debug("onError : " + std::string(kModelFile) + ": " + frame_.levelnumber() + " has no sticks");
        return;
    }
    progress_.readProgress(frame_.openingScope().guard([this] { processLoadModels(); }));
}

void StickArt::processLoadModels() {
    if (sticks_.empty()) return;
    // From here on the write methods may store progress. Before this point completedDots_ is 0
    // just because nothing has been restored, and saving it would wipe the real count.
    progressRead_ = true;
    // A negative stored value counts as no sticks laid.
    int laid = std::max(0, progress_.progressOf(frame_.openModelIndex()));
    if (laid >= totalDots_) {
        // Only a changed model file can store this: the child lays the last stick.
        log::debug("stick art: stored " + std::to_string(laid) + " sticks for " + frame_.levelnumber() + ", which has " +
                   std::to_string(totalDots_) + "; all but the last are laid");
        // With 12 stored for a model of 10 sticks, 9 are laid and the tenth is offered. The result
        // cannot be negative, since sticks_ is not empty here.
        laid = totalDots_ - 1;
    }
    // Sticks 0 to laid - 1 are drawn, so laid is also the index of the next one: with 3 stored,
    // sticks 0, 1 and 2 appear and partFinal_ becomes 3.
    for (int i = 0; i < laid; ++i) board_.laySegment(sticks_[i].at[0], sticks_[i].at[1], kStickWidth, kStick);
    completedDots_ = laid;
    restored_ = laid;
    partFinal_ = laid;
    strtGame();
}

void StickArt::strtGame() {
    // With a tutorial to show, play waits for its callback; the play toggles stay hidden until
    // playGame brings them back.
    if (Clip* pages = board_.tutorialToShow("Tutorial")) {
        frame_.showPlayToggles(false);
        tutorial_ = std::make_unique<StickTutorial>(frame_, *pages, [this] { playGame(); });
        tutorial_->showTutorial();
        return;
    }
    playGame();
}

// ---------------------------------------------------------------- laying a stick

void StickArt::playGame() {
    if (partFinal_ >= totalDots_ || finished_) return;
    frame_.showPlayToggles(true);
    showStick(partFinal_);
    board_.allowPan();
    // partFinal_ is read when the function is called, so the answer follows the stick on offer.
    // The list is empty during a stroke and when no stick can be laid.
    board_.reachFor([this]() -> std::vector<DisplayObject*> {
        if (!playing_ || finished_ || stroke_.live()) return {};
        return {endAt(partFinal_, 0), endAt(partFinal_, 1)};
    });
}

// Each new stick starts with end 0 as the start, even if the child swapped the ends of the one
// before.
void StickArt::showStick(int stick) {
    start_ = 0;
    playing_ = true;
    for (int end : {0, 1}) {
        Clip* pin = endAt(stick, end);
        if (!pin) continue;
        pin->setVisible(true);
        board_.mark(*pin, end == 0 ? PinMark::Start : PinMark::Target, kStick);
    }
}

Clip* StickArt::endAt(int stick, int end) const {
    if (stick < 0 || stick >= static_cast<int>(sticks_.size())) return nullptr;
    return sticks_[stick].ends[end].get();
}

void StickArt::mcDown(int stick, int end, int pointerId) {
    // Ignores pins of other sticks, a second pointer while a stroke is live, and presses that
    // belong to a pinch.
    if (!playing_ || stick != partFinal_ || stroke_.live() || guard_.pinching()) return;
    if (end != start_) start_ = end;  // a press on the target end: the two ends swap roles
    stroke_.begin(pointerId);
}

// The stick is laid as soon as the pointer is over the target, without waiting for the release.
// Until then each move redraws the band from the start end to the pointer.
void StickArt::drawLine(Point stagePoint) {
    Clip* target = endAt(partFinal_, endPoint());
    if (target && frame_._stage() && pointerIsOver(*frame_._stage(), stagePoint, *target)) {
        layStick();
        return;
    }
    board_.drawBand(sticks_[partFinal_].at[start_], stagePoint, kStickWidth, kStick);
}

// Letting go short of the target lays nothing: the band goes and the same stick stays on offer.
void StickArt::removeLine() {
    if (Clip* start = endAt(partFinal_, start_)) board_.raise(*start);
    board_.clearBand();
}

void StickArt::layStick() {
    frame_.playEffect(kEffectFile);
    // The captures are evaluated here, before the segment, the counters and the marks change, so
    // takeBack gets the state from before this stick. Moving this below laySegment would leave the
    // stick in the snapshot.
    guard_.undoable([this, board = board_.snapshot(), stick = partFinal_, start = start_, laid = completedDots_] {
        takeBack(board, stick, start, laid);
    });
    const Stick& laid = sticks_[partFinal_];
    board_.laySegment(laid.at[start_], laid.at[endPoint()], kStickWidth, kStick);
    ++completedDots_;
    if (Clip* start = endAt(partFinal_, start_)) board_.mark(*start, PinMark::Cleared, kCleared);
    // For the last stick partFinal_ does not advance, so victory can still find its two ends. With
    // 5 sticks this happens at partFinal_ 4.
    if (partFinal_ + 1 >= totalDots_) {
        // The victory writes the progress file: it waits until the drag is known not to be a pinch.
        playing_ = false;
        board_.clearBand();
        stroke_.end();
        guard_.hold(frame_.openingScope().guard([this] {
            if (!finished_) victory();
        }));
        return;
    }
    board_.clearBand();
    // The stroke ends before partFinal_ moves on; otherwise the same drag would go on drawing from
    // the next stick.
    stroke_.end();
    // This has to come before the increment, because endAt and endPoint still have to mean the
    // stick just laid. The start pin already has its cleared mark from above.
    for (int end : {0, 1}) {
        Clip* pin = endAt(partFinal_, end);
        if (!pin) continue;
        if (end == endPoint()) board_.mark(*pin, PinMark::Cleared, kCleared);
        pin->setVisible(false);
    }
    ++partFinal_;
    showStick(partFinal_);
}

// Undoes layStick: the board goes back to the snapshot and the indices and count to their captured
// values. playing_ is set again because the last stick turns it off. After the victory nothing is
// taken back, as the completed mark has been stored.
void StickArt::takeBack(const PinBoard::Snapshot& board, int stick, int start, int laid) {
    if (finished_) return;
    stroke_.end();
    board_.restore(board);
    partFinal_ = stick;
    start_ = start;
    completedDots_ = laid;
    playing_ = true;
}

// ---------------------------------------------------------------- victory

void StickArt::victory() {
    // Set first, since it makes takeBack and playGame return at once and makes writeLaid store 0.
    finished_ = true;
    playing_ = false;
    for (int end : {0, 1})
        if (Clip* pin = endAt(partFinal_, end)) pin->setVisible(false);
    IconCompleteChecking();
    frame_.modelCompleted();  // the report; the back, music, sound and reset buttons and the cover hidden
    board_.showVictory(true);
    stroke_.end();
    if (Clip* target = endAt(partFinal_, endPoint())) board_.mark(*target, PinMark::Cleared, kCleared);
    // The frame hears of the end of the victory when the glide is over, not when it starts.
    board_.glide(kVictoryGlideMs, board_.finalScale() / kVictoryShrink, Ease::QuadOut,
                 [this] { frame_.victoryEnded(); });
}

void StickArt::IconCompleteChecking() {
    const int index = frame_.openModelIndex();
    if (index < 0) return;
    progress_.markCompleted(index);
    if (progressRead_) progress_.write();
}

// ---------------------------------------------------------------- leaving

BucketInput StickArt::bucketCounters() const {
    BucketInput in;
    in.startValue = 0;
    in.done = completedDots_;
    in.total = totalDots_;
    return in;
}

void StickArt::saveProgress() {
    // The count is written before the model is forgotten, since writeLaid asks the frame for the
    // open model's index.
    writeLaid();
    frame_.forgetOpenModel();
}

void StickArt::saveWhilePlaying() { writeLaid(); }

void StickArt::writeLaid() {
    const int index = frame_.openModelIndex();
    if (index >= 0 && progressRead_) {
        // A finished picture is stored as 0 so that it opens empty next time. Storing 10 of 10
        // would reopen it with nine sticks laid.
        progress_.setProgress(index, finished_ ? 0 : completedDots_);
        progress_.write();
    }
}

void StickArt::writeZeroForOpenModel() {
    const int index = frame_.openModelIndex();
    if (index < 0 || !progressRead_) return;
    progress_.setProgress(index, 0);
    progress_.write();
}

void StickArt::resetProgress() {
    const int index = frame_.openModelIndex();
    if (index >= 0) progress_.resetProgressOf(index);
}

// Stops the input but keeps the sticks and counters, so progress can still be saved afterwards.
void StickArt::stopBoardInput() {
    stroke_.end();
    playing_ = false;
    if (zoom_) zoom_->end();
    board_.stopInput();
    board_.clearBand();
}

// Returns to the state before a model was opened. Any save has to come earlier: with progressRead_
// cleared, writeLaid does nothing, which also keeps the zeroed count out of the file.
void StickArt::dropModel() {
    stroke_.end();
    // The zoom was built on the board's container, so it is released before the board is cleared.
    zoom_.reset();
    tutorial_.reset();
    board_.clear();
    sticks_.clear();
    objectName_.clear();
    partFinal_ = 0;
    start_ = 0;
    completedDots_ = 0;
    totalDots_ = 0;
    restored_ = 0;
    playing_ = false;
    finished_ = false;
    progressRead_ = false;
}

void StickArt::clearBoard() { dropModel(); }

void StickArt::tearDown() {
    dropModel();
    board_.forget();
}

// ---------------------------------------------------------------- the driver's solve

std::optional<Point> StickArt::endOnScreen(int stick, int end) const {
    Clip* pin = endAt(stick, end);
    if (!pin) return std::nullopt;
    return stageCentreOf(*pin);
}

// A child first goes through the tutorial's pages.
ScriptResult StickArt::passTutorial(ScriptHost& host) {
    return tapThroughTutorial(
        host, [this] { return tutorial_ && tutorial_->showing(); },
        [this, &host](std::string& why) -> std::optional<Point> {
            const int page = tutorial_->page();
            const char* name = page == 1 ? "next1" : page == 2 ? "next2" : "stopTut";
            if (page == 3) host.pass(600);  // the finish button pops in
            DisplayObject* button = tutorial_ ? tutorial_->button(name) : nullptr;
            if (!button) {
                why = std::string("the tutorial has no ") + name;
                return std::nullopt;
            }
            return stageCentreOf(*button);
        });
}

ScriptResult StickArt::solve(const std::vector<std::string>& args, ScriptHost& host) {
    const auto steps = solveSteps(args);
    if (!steps) return ScriptResult::fail("usage: solve [STICKS]");
    if (totalDots_ == 0 || !board_.board()) return ScriptResult::fail("no model is open");
    if (finished_) return ScriptResult::fail("the picture is finished already");
    if (ScriptResult passed = passTutorial(host); passed.failed()) return passed;
    PinReach reach(host, board_);
    for (int laid = 0; !finished_ && laid < *steps; ++laid) {
        if (!playing_) return ScriptResult::fail("no stick is offered");
        // Kept to notice the laying: partFinal_ moves past it, except for the last stick, where
        // finished_ tells instead.
        const int current = partFinal_;
        Clip* from = endAt(current, 0);
        Clip* to = endAt(current, 1);
        if (!from || !to) return ScriptResult::fail("a stick has no ends");
        // Both ends have to be in reach together, because one drag joins them.
        if (!reach.bringIntoReach({from, to})) return ScriptResult::fail("a stick's ends are out of reach");
        auto a = reach.pressPoint(*from), b = reach.pressPoint(*to);
        if (!a || !b) return ScriptResult::fail("a stick's ends are out of reach");
        host.press(0, *a);
        host.frame();
        if (!stroke_.live()) {
            // The pointer is lifted before failing, so that no press is left held down.
            host.release(0, *a);
            return ScriptResult::fail("the stick's end did not take the press");
        }
        // About one move per 24 units, between 3 and 20: a distance of 240 gives 10 moves, 30
        // gives 3 and 1000 gives 20.
        const int moves = std::clamp(static_cast<int>(std::hypot(b->x - a->x, b->y - a->y) / 24), 3, 20);
        Point at = *a;
        // Stops once the stick is laid; at then holds the last point sent, which is where the
        // release happens.
        for (int i = 1; i <= moves && partFinal_ == current && !finished_; ++i) {
            at = {a->x + (b->x - a->x) * i / moves, a->y + (b->y - a->y) * i / moves};
            host.move(0, at);
        }
        host.release(0, at);
        host.frame();
        if (partFinal_ == current && !finished_) return ScriptResult::fail("a stick was not laid");
    }
    return ScriptResult::ok();
}

}  // namespace pintalo
