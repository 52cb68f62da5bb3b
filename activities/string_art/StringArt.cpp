/*
 * Winds the strings of a picture through their pins in order, one drag at a time. Opening a model
 * turns the parts of the pin file into strings with pressable pins, then starts play directly or
 * after the tutorial. A press on the current pin begins a stroke; its moves stretch a loose band
 * or, over the target pin, lay a segment and advance. The state is partFinal_ for the string,
 * current_ for the pin the band leaves from and dotFinal_ for the pin to reach. A press also
 * snapshots the board, so a pinch can undo it.
 */
#include "activities/string_art/StringArt.h"

#include <algorithm>
#include <cmath>

#include "activities/pin_board/PinReach.h"
#include "activities/string_art/StringColour.h"
#include "frame/StageItems.h"
#include "platform/display/Clip.h"
#include "platform/display/Container.h"
#include "platform/display/Stage.h"
#include "platform/files/Files.h"
#include "platform/input/PointerEvents.h"
#include "platform/log/Log.h"

namespace pintalo {

namespace {

using namespace strings;

const Color kStart = Color::fromRgb(kStartTint);
const Color kCleared = Color::fromRgb(kClearedTint);

}  // namespace

StringArt::StringArt(const ActivityServices& services)
    : services_(services),
      frame_(services, strings::settings(), *this),
      board_(frame_, PinBoardLayout{kVictoryWidth}),
      stroke_(services.stage(), frame_.openingScope()) {
    stroke_.onMove = [this](Point p) { drawLine(p); };
    stroke_.onRelease = [this] { removeLine(); };
    // Pinches come as the platform's gestures, heard on the whole stage for the activity's life.
    services_.input().setTouchMode(TouchMode::Gesture);
    frame_.scope().listen(services_.stage(), PointerEvents::Pinch, [this](Event& e) {
        if (e.phase == Event::Phase::Change) onZoom(e.scaleX, e.scaleY);
    });
}

void StringArt::setHome(Clip& clip, DisplayObject& homeButton) { frame_.setHome(clip, homeButton); }

// ---------------------------------------------------------------- opening a model

void StringArt::openModel(const std::string&, OpenReason) {
    dropModel();
    services_.input().setTouchMode(TouchMode::Gesture);
    zoomOn_ = true;
    board_.open();
    frame_.openingScope().read(services_.files(), Root::Install, kModelFile,
                               [this](ReadResult result) { processXML(result); });
}

void StringArt::processXML(const ReadResult& result) {
    if (!board_.board()) return;
    std::optional<PinModel> model = board_.openedModel(result, kModelFile, kBoardSize);
    if (!model) return;
    objectName_ = model->name;
    for (const PinPart& part : model->parts) {
        if (part.pins.empty()) {
            log::debug("string art: " + frame_.levelnumber() + " " + part.name + " has no pins; skipped");
            continue;
        }
        String s;
        if (auto rgb = parseStringColour(part.colour)) {
            s.colour = Color::fromRgb(*rgb);
        } else {
            log::debug("string art: " + frame_.levelnumber() + " " + part.name + " has the colour \"" +
                       part.colour.value_or("") + "\", which does not read; drawn in violet");
            s.colour = Color::fromRgb(kUnreadColour);
        }
        // The index comes from strings_ and not from the part's place in the file, because skipped
        // parts leave no entry. If the first part has no pins, the second becomes string 0, and
        // its listeners must carry 0 to match partFinal_ in mcDown.
        const int index = static_cast<int>(strings_.size());
        for (size_t i = 0; i < part.pins.size(); ++i) {
            Clip* pin = board_.addPin(part.pins[i], true);
            s.at.push_back(part.pins[i]);
            s.pins.push_back(pin ? pin->weakAs<Clip>() : WeakHandle<Clip>());
            if (!pin) continue;
            pin->setName("pin");
            const int at = static_cast<int>(i);
            frame_.openingScope().listen(*pin, PointerEvents::Press,
                                         [this, index, at](Event& e) { mcDown(index, at, e.pointerId); });
        }
        totalDots_ += static_cast<int>(part.pins.size());
        strings_.push_back(std::move(s));
    }
    completedDots_ = 0;
    if (strings_.empty()) {
        log::debug("onError : " + std::string(kModelFile) + ": " + frame_.levelnumber() + " has no strings");
        return;
    }
    strtGame();
}

void StringArt::strtGame() {
    if (Clip* views = board_.tutorialToShow("tutorial")) {
        tutorial_ = std::make_unique<StringTutorial>(frame_, *views, [this] { playGame(); });
        tutorial_->showTutorial();
        return;
    }
    playGame();
}

// ---------------------------------------------------------------- winding

Clip* StringArt::pinAt(int string, int pin) const {
    // Out-of-range indices give null, which lets callers ask for current_ + 1, or pin 1 of a
    // one-pin string, without checking first.
    if (string < 0 || string >= static_cast<int>(strings_.size())) return nullptr;
    const auto& pins = strings_[string].pins;
    if (pin < 0 || pin >= static_cast<int>(pins.size())) return nullptr;
    return pins[pin].get();
}

void StringArt::playGame() {
    if (finished_ || strings_.empty()) return;
    stringcolour_ = strings_[partFinal_].colour;
    if (Clip* pin = pinAt(partFinal_, current_)) board_.mark(*pin, PinMark::Start, kStart);
    // dotFinal_ is still 0 here, so the pin after the current one is shown as the target, although
    // the pressed pin itself has to be reached first.
    if (Clip* next = pinAt(partFinal_, current_ + 1)) board_.mark(*next, PinMark::Target, stringcolour_);
    playing_ = true;
    board_.allowPan();
    board_.reachFor([this]() -> std::vector<DisplayObject*> {
        if (!playing_ || finished_ || stroke_.live()) return {};
        return {pinAt(partFinal_, current_)};
    });
}

void StringArt::mcDown(int string, int pin, int pointerId) {
    if (!playing_ || string != partFinal_ || pin != current_ || stroke_.live() || guard_.pinching()) return;
    // The snapshot is taken before any mark or count changes, so takeBack returns to the state
    // before the press even when the stroke runs on past several pins.
    guard_.undoable([this, before = Wound{board_.snapshot(), stringcolour_, partFinal_, dotFinal_, current_,
                                          completedDots_}] { takeBack(before); });
    if (Clip* start = pinAt(partFinal_, current_)) board_.mark(*start, PinMark::Start, kStart);
    if (dotFinal_ > 0)
        if (Clip* target = pinAt(partFinal_, dotFinal_)) board_.mark(*target, PinMark::Target, stringcolour_);
    stroke_.begin(pointerId);
}

void StringArt::drawLine(Point stagePoint) {
    Clip* target = pinAt(partFinal_, dotFinal_);
    if (target && frame_._stage() && pointerIsOver(*frame_._stage(), stagePoint, *target)) {
        reach();
        // reach may have completed the string or the picture and ended the stroke, and then no
        // band may be drawn. Otherwise current_ has moved on and the band leaves from the new pin.
        if (finished_ || !stroke_.live()) return;
    }
    board_.drawBand(strings_[partFinal_].at[current_], stagePoint, kSegmentWidth, stringcolour_);
}

// Lifting the finger loses only the loose band. The indices and counts stay, so the next press on
// the current pin resumes the string there.
void StringArt::removeLine() {
    if (Clip* pin = pinAt(partFinal_, current_)) board_.raise(*pin);
    board_.clearBand();
}

// A string of three pins calls this three times: at dotFinal_ 0 it counts the pin and lays
// nothing, at 1 it lays segment 0-1, at 2 it lays 1-2 and ends the string. That is three counted
// pins and two segments, which is why completedDots_ is measured against totalDots_, a sum of
// pins.
void StringArt::reach() {
    frame_.playEffect(kEffectFile);
    const String& s = strings_[partFinal_];
    // At the beginning of a string the target is the current pin itself: no segment shows.
    if (dotFinal_ != current_) board_.laySegment(s.at[current_], s.at[dotFinal_], kSegmentWidth, stringcolour_);
    ++completedDots_;
    if (Clip* pin = pinAt(partFinal_, current_)) board_.mark(*pin, PinMark::Cleared, kCleared);

    const bool lastPin = dotFinal_ + 1 >= static_cast<int>(s.pins.size());
    if (lastPin) {
        if (partFinal_ + 1 >= static_cast<int>(strings_.size())) {
            // The victory reports the picture finished: it waits until the drag is known not
            // to be a pinch.
            playing_ = false;
            board_.clearBand();
            stroke_.end();
            // partFinal_ and dotFinal_ are left on the last pin, because victory marks that pin as
            // cleared through them. The finished_ check keeps a second call from reporting the
            // picture twice.
            guard_.hold(frame_.openingScope().guard([this] {
                if (!finished_) victory();
            }));
            return;
        }
        board_.clearBand();
        stroke_.end();
        if (Clip* reached = pinAt(partFinal_, dotFinal_)) board_.mark(*reached, PinMark::Cleared, kCleared);
        // The next string starts with both indices at 0, so its first pin is its own first target.
        // The stroke has ended, so the child must press that pin to go on.
        ++partFinal_;
        dotFinal_ = 0;
        current_ = 0;
        stringcolour_ = strings_[partFinal_].colour;
        if (Clip* first = pinAt(partFinal_, 0)) board_.mark(*first, PinMark::Start, kStart);
        if (Clip* second = pinAt(partFinal_, 1)) board_.mark(*second, PinMark::Target, stringcolour_);
        return;
    }
    current_ = dotFinal_;
    ++dotFinal_;
    if (Clip* pin = pinAt(partFinal_, current_)) board_.mark(*pin, PinMark::Start, kStart);
    if (Clip* target = pinAt(partFinal_, dotFinal_)) board_.mark(*target, PinMark::Target, stringcolour_);
}

// Undoes what the stroke did since its press, including a step to the next string. Once finished_
// is set the victory has begun, so nothing is undone.
void StringArt::takeBack(const Wound& before) {
    if (finished_) return;
    stroke_.end();
    board_.restore(before.board);
    stringcolour_ = before.colour;
    partFinal_ = before.part;
    dotFinal_ = before.dot;
    current_ = before.current;
    completedDots_ = before.done;
    // Reaching the picture's last pin turned playing_ off while the victory was held; it must be
    // on again or the restored pin would refuse presses.
    playing_ = true;
}

// ---------------------------------------------------------------- zoom

void StringArt::onZoom(double fx, double fy) {
    Container* board = board_.board();
    // The pinch listener outlives each opening, so pinches can also arrive with no board, during
    // the victory or outside play, and are ignored then.
    if (!zoomOn_ || !board || frame_.state() != ActivityFrame::State::Playing) return;
    const double next = board->scaleX() * fx;
    // A change whose horizontal result leaves the range is dropped whole, not clamped. Both axes
    // then take the mean factor, which keeps the board's proportions: at scale 1, fx 1.2 and fy
    // 1.0 test 1.2 and apply 1.1.
    if (!(next >= kMinZoom && next <= kMaxZoom)) return;
    const double f = (fx + fy) / 2;
    board->setScale(board->scaleX() * f, board->scaleY() * f);
}

// ---------------------------------------------------------------- victory

void StringArt::victory() {
    finished_ = true;
    playing_ = false;
    zoomOn_ = false;
    frame_.modelCompleted();  // the report; the back, music and sound buttons hidden
    board_.showVictory(false);
    stroke_.end();
    if (Clip* reached = pinAt(partFinal_, dotFinal_)) board_.mark(*reached, PinMark::Cleared, kCleared);
    board_.glide(kVictoryGlideMs, board_.finalScale(), Ease::QuadOut, [this] { frame_.victoryEnded(); });
}

// ---------------------------------------------------------------- leaving

BucketInput StringArt::bucketCounters() const {
    BucketInput in;
    // Every opening begins at zero because no earlier winding is restored, so the pins counted in
    // this opening are the whole progress.
    in.startValue = 0;
    in.done = completedDots_;
    in.total = totalDots_;
    return in;
}

void StringArt::stopBoardInput() {
    stroke_.end();
    playing_ = false;
    board_.stopInput();
    board_.clearBand();
}

// Clears what belongs to one model, for a new opening, a cleared board and leaving alike. zoomOn_
// is left alone: openModel turns it on, victory and tearDown turn it off.
void StringArt::dropModel() {
    stroke_.end();
    tutorial_.reset();
    board_.clear();
    strings_.clear();
    objectName_.clear();
    partFinal_ = dotFinal_ = current_ = 0;
    completedDots_ = totalDots_ = 0;
    playing_ = false;
    finished_ = false;
}

void StringArt::clearBoard() { dropModel(); }

void StringArt::tearDown() {
    dropModel();
    zoomOn_ = false;
    board_.forget();
    services_.input().setTouchMode(TouchMode::None);
}

// ---------------------------------------------------------------- the driver's solve

std::optional<Point> StringArt::pinOnScreen(int string, int pin) const {
    Clip* p = pinAt(string, pin);
    if (!p) return std::nullopt;
    return stageCentreOf(*p);
}

// A child first taps through the tutorial.
ScriptResult StringArt::passTutorial(ScriptHost& host) {
    return tapThroughTutorial(
        host, [this] { return tutorial_ && tutorial_->showing(); },
        [this](std::string&) -> std::optional<Point> {
            Clip* views = tutorial_->views();
            if (!views) return std::nullopt;
            return stageCentreOf(*views);
        });
}

ScriptResult StringArt::solve(const std::vector<std::string>& args, ScriptHost& host) {
    const auto steps = solveSteps(args);
    if (!steps) return ScriptResult::fail("usage: solve [PINS]");
    if (strings_.empty() || !board_.board()) return ScriptResult::fail("no model is open");
    if (finished_) return ScriptResult::fail("the picture is finished already");
    if (ScriptResult passed = passTutorial(host); passed.failed()) return passed;
    PinReach reach(host, board_);
    // Lifts the finger if it is down, brings the current pin and the next into reach, and
    // presses the current pin again.
    auto pressCurrent = [&](std::optional<Point> down) -> std::optional<Point> {
        if (down) {
            host.release(0, *down);
            host.frame();
        }
        Clip* current = pinAt(partFinal_, current_);
        Clip* next = pinAt(partFinal_, dotFinal_);
        if (!current || !next || !reach.bringIntoReach({current, next})) return std::nullopt;
        auto at = reach.pressPoint(*current);
        if (!at) return std::nullopt;
        host.press(0, *at);
        host.frame();
        if (!stroke_.live()) {
            host.release(0, *at);
            return std::nullopt;
        }
        return at;
    };
    int budget = 64 * totalDots_ + 64;
    // With 40 pins and 10 done, 5 steps stop at 15, while a count above 40 means the whole picture
    // and stops at 40.
    const int stopAt = *steps > totalDots_ ? totalDots_ : completedDots_ + *steps;
    while (!finished_ && completedDots_ < stopAt) {
        if (!playing_) return ScriptResult::fail("no pin is offered");
        const int string = partFinal_;
        auto down = pressCurrent(std::nullopt);
        if (!down) return ScriptResult::fail("the current pin did not take the press");
        Point at = *down;
        // Through the string's pins in order, in small steps, without lifting unless a pin is
        // out of reach.
        while (stroke_.live() && partFinal_ == string && !finished_ && completedDots_ < stopAt) {
            const int target = dotFinal_;
            Clip* pin = pinAt(string, target);
            if (!pin) return ScriptResult::fail("a pin of the string is gone");
            auto to = reach.pressPoint(*pin);
            if (!to) {
                // Lifting the finger keeps the progress, so the run can bring both pins into
                // reach, press the current one again and ask afresh where the target now lies.
                auto again = pressCurrent(at);
                if (!again) return ScriptResult::fail("a pin is out of reach");
                at = *again;
                to = reach.pressPoint(*pin);
                if (!to) return ScriptResult::fail("a pin is out of reach");
            }
            // Steps of a pin's width at most: the last one lands on the pin's centre.
            const int steps = std::clamp(static_cast<int>(std::hypot(to->x - at.x, to->y - at.y) / 24), 1, 20);
            // The loop changes at, so the start is kept for the fractions. A pin 100 units away
            // gets 100 / 24, cut to 4 steps, at 25, 50, 75 and 100; one 600 away is held to 20
            // steps of 30.
            const Point from = at;
            for (int i = 1; i <= steps && dotFinal_ == target && partFinal_ == string && stroke_.live(); ++i) {
                at = {from.x + (to->x - from.x) * i / steps, from.y + (to->y - from.y) * i / steps};
                host.move(0, at);
                --budget;
            }
            // A pin on the spot of the one just reached takes a move of its own.
            if (dotFinal_ == target && partFinal_ == string && stroke_.live()) {
                host.move(0, {at.x + 1, at.y});
                host.move(0, at);
            }
            // After the picture's last pin dotFinal_ and partFinal_ do not move, and finished_ may
            // still be false while the victory is held. The ended stroke is then the only sign
            // that the pin was reached.
            if (dotFinal_ == target && partFinal_ == string && !finished_ && stroke_.live()) {
                host.release(0, at);
                return ScriptResult::fail("a pin was not reached");
            }
            if (budget < 0) {
                host.release(0, at);
                return ScriptResult::fail("the picture took too many moves");
            }
        }
        host.release(0, at);
        host.frame();
    }
    return ScriptResult::ok();
}

}  // namespace pintalo
