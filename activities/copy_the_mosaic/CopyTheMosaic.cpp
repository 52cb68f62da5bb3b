#include "activities/copy_the_mosaic/CopyTheMosaic.h"

#include <cmath>

#include "activities/copy_the_mosaic/CopyTheMosaicSettings.h"
#include "activities/copy_the_mosaic/MosaicSolver.h"
#include "frame/ChooserNames.h"
#include "platform/input/PointerEvents.h"
#include "platform/log/Log.h"

namespace pintalo {

using namespace mosaic;

CopyTheMosaic::CopyTheMosaic(const ActivityServices& services)
    : services_(services), frame_(services, mosaic::settings(), *this), drawings_(services.files()) {}

ScriptResult CopyTheMosaic::solve(const std::vector<std::string>& args, ScriptHost& host) {
    return solveMosaic(*this, host, args);
}

CopyTheMosaic::~CopyTheMosaic() { clearBoard(); }

Clip* CopyTheMosaic::clip() const { return frame_._mainMc(); }

// ---------------------------------------------------------------- entering

// loadXml: the model file is read once; the chooser waits for it. When it cannot be read the
// chooser is never shown.
void CopyTheMosaic::prepareChooser(std::function<void()> ready) {
    frame_.scope().read(services_.files(), Root::Install, MosaicModelFile::kPath, [this, ready](ReadResult result) {
        if (!result.ok) {
            log::debug("onError : " + result.error);
            return;
        }
        processedXML(std::string(result.text()), ready);
    });
}

void CopyTheMosaic::processedXML(const std::string& text, const std::function<void()>& ready) {
    models_ = MosaicModelFile::parse(text);
    if (!models_.ok()) return;
    ready();
}

std::optional<std::string> CopyTheMosaic::analyticsNameOf(const std::string& chooserName) const {
    int k = indexOfName(chooserName);
    if (k < 0 || k >= static_cast<int>(models_.models().size())) return std::nullopt;
    return models_.models()[k].name;
}

// ---------------------------------------------------------------- opening

void CopyTheMosaic::openModel(const std::string& chooserName, OpenReason reason) {
    select_model(indexOfName(chooserName), reason);
}

void CopyTheMosaic::select_model(int modelIndex, OpenReason reason) {
    clearBoard();
    modelIndex_ = modelIndex;
    if (modelIndex < 0 || modelIndex >= static_cast<int>(models_.models().size())) {
        log::debug("CopyTheMosaic: there is no model " + std::to_string(modelIndex) + "; its board stays empty");
        objectName_.clear();
        colourArr_.assign(kCells, kWhiteText);
    } else {
        const MosaicModel& model = models_.models()[modelIndex];
        objectName_ = model.name;
        colourArr_ = model.colours;
    }
    // Tile taps, Next and Replay report the opening; a reset reports nothing.
    if (reason != OpenReason::Reset) frame_.reportOpened(objectName_);
    startop();
}

// The saved-drawings file is created when missing, then read; the play view is built from it.
void CopyTheMosaic::startop() {
    drawings_.read(frame_.openingScope(), [this](SavedDrawings saved) { processedXML3(saved); });
}

void CopyTheMosaic::processedXML3(const SavedDrawings& saved) {
    Clip* activityClip = clip();
    if (!activityClip) return;
    std::vector<std::string> colorDone;
    if (auto position = models_.positionOf(objectName_)) colorDone = saved.valuesAt(*position);
    rules_ = std::make_unique<MosaicBoard>(colourArr_, colorDone);
    view_ = std::make_unique<MosaicBoardView>(services_.symbols(), *activityClip);
    if (!view_->complete()) return;  // logged: the package lacks its board
    layOut();
    Scope& opening = frame_.openingScope();
    view_->build(*rules_, opening.guard([this](int swatch) { fn_setColour(swatch); }));
    opening.listen(*view_->board(), PointerEvents::Press, [this](Event& e) { fn_down(e); });
    finished_ = false;
    painting_ = true;
}

void CopyTheMosaic::layOut() {
    const double w = frame_._width(), h = frame_._height();
    Container& board = *view_->board();
    frame_.scalingwidth(board, kBoardWidth);
    frame_.placing(board, w * kBoardLeft, h / kBoardTopDivisor);

    // The model picture and the palette stand side by side in the band between the title
    // strip and the board. On a phone they have their full widths there; on a shorter
    // screen (a tablet, a square window) each is made smaller until it fits the band, so
    // that no swatch and no picture cell ever lies under the board.
    double logoBottom = 0;
    if (auto* logo = frame_.titleStrip()) logoBottom = logo->getBounds(clip()).bottom();
    const double top = logoBottom + kMargin * h;
    const double bottom = board.getBounds(clip()).y - kMargin * h;
    auto fitBand = [&](Container& item, double widthFraction, double x) {
        frame_.scalingwidth(item, widthFraction);
        if (bottom > top && item.height() > bottom - top) frame_.scalingheight(item, (bottom - top) / h);
        frame_.placing(item, x, item.y());
        item.setY(item.y() + top - item.getBounds(clip()).y);
    };
    fitBand(*view_->picture(), kPictureWidth, w * kBoardLeft);
    fitBand(*view_->panel(), kPanelWidth, w / 2);

    if (Clip* wheel = view_->wheel()) {
        frame_.scalingwidth(*wheel, kWheelWidth);
        frame_.placing(*wheel, w / 2, h / 2);
        wheel->gotoAndStop(1);
        wheel->setVisible(false);
    }
}

// ---------------------------------------------------------------- playing

void CopyTheMosaic::fn_setColour(int swatch) {
    if (!painting()) return;
    if (auto colour = view_->select(swatch)) currentColour_ = colour;
}

void CopyTheMosaic::fn_down(const Event& e) {
    if (!painting() || gesturePointer_ || guard_.pinching()) return;
    gesturePointer_ = e.pointerId;
    pressPoint_ = e.stagePoint;
    Stage& stage = services_.stage();
    gesture_.listen(stage, PointerEvents::Move, [this](Event& ev) { fn_move(ev); });
    gesture_.listen(stage, PointerEvents::Release, [this](Event& ev) { fn_up(ev); });
    // A pinch took the gesture away: it paints no more.
    gesture_.listen(stage, PointerEvents::Cancel, [this](Event& ev) {
        if (gesturePointer_ && ev.pointerId == *gesturePointer_) endGesture();
    });
}

void CopyTheMosaic::fn_move(const Event& e) {
    if (!gesturePointer_ || e.pointerId != *gesturePointer_) return;
    // The press position stays the reference: once out of the dead zone every move paints.
    if (std::fabs(e.stagePoint.x - pressPoint_.x) > kDeadZonePx || std::fabs(e.stagePoint.y - pressPoint_.y) > kDeadZonePx)
        fn_drawRect(e.stagePoint);
}

void CopyTheMosaic::fn_up(const Event& e) {
    if (!gesturePointer_ || e.pointerId != *gesturePointer_) return;
    endGesture();
    fn_drawRect(e.stagePoint);
}

void CopyTheMosaic::endGesture() {
    gesturePointer_.reset();
    gesture_.clear();
}

void CopyTheMosaic::fn_drawRect(Point stagePoint) {
    if (!painting()) return;
    const Point local = view_->board()->globalToLocal(stagePoint);
    if (auto k = MosaicBoard::cellAt(local)) {
        if (rules_->isPending(*k))
            guard_.undoable([this, k = *k, before = rules_->state(*k)] {
                if (!rules_ || !view_ || finished_) return;
                rules_->restore(k, before);
                view_->drawCell(k, before.look, rules_->modelValue(k));
            });
        const PaintResult result = rules_->paint(*k, currentColour_);
        if (result.reacted) view_->drawCell(*k, result.look, rules_->modelValue(*k));
        if (result.sparkle) {
            view_->addSparkle(*k, rules_->modelValue(*k));
            frame_.playEffect(std::size_t{0});
            if (!sparkleTick_.pending()) sparkleTick_ = frame_.openingScope().every([this](double) { Animation2(); });
        }
    }
    // The completion saves: it waits until the gesture is known not to be a pinch.
    if (rules_->complete())
        guard_.hold(frame_.openingScope().guard([this] {
            if (painting() && rules_->complete()) completed();
        }));
}

void CopyTheMosaic::Animation2() {
    if (!view_ || !view_->pruneSparkles()) sparkleTick_.cancel();
}

// ---------------------------------------------------------------- saving

void CopyTheMosaic::saveDrawing(const std::vector<std::string>& values) {
    auto position = models_.positionOf(objectName_);
    if (!position) {
        log::debug("CopyTheMosaic: model '" + objectName_ + "' is not in the model file; its drawing is not saved");
        return;
    }
    // Every element carries the name of the model saved and its first cell's colour.
    drawings_.save(*position, values, objectName_, colourArr_.empty() ? std::string() : colourArr_[0]);
}

void CopyTheMosaic::saveProgress() {
    // A finished model's drawing was cleared at its completion and stays so.
    if (!rules_ || finished_) return;
    saveDrawing(rules_->savedValues());
}

void CopyTheMosaic::resetProgress() { saveDrawing({}); }

BucketInput CopyTheMosaic::bucketCounters() const {
    BucketInput in;
    if (rules_) {
        in.done = rules_->count();
        in.total = rules_->counter();
    }
    return in;
}

// ---------------------------------------------------------------- completion and victory

void CopyTheMosaic::completed() {
    painting_ = false;
    finished_ = true;
    endGesture();
    rules_->clearColorDoneCounter();
    saveDrawing({});  // the model opens empty next time
    frame_.modelCompleted();
    frame_.showTitleStrip(false);
    view_->pruneSparkles(true);
    sparkleTick_.cancel();
    frame_.openingScope().after(kVictoryDelayMs, [this] { wheelAnimation(); });
}

void CopyTheMosaic::wheelAnimation() {
    if (!view_ || !view_->complete()) return;
    view_->picture()->setVisible(false);
    view_->panel()->setVisible(false);
    if (modelIndex_ >= 0 && modelIndex_ < static_cast<int>(models_.models().size()))
        view_->hideForVictory(*rules_, models_.models()[modelIndex_].bgColor);
    // The grid's middle moves to the middle of the screen.
    Container& board = *view_->board();
    const double half = kMaxSize / 2;
    TweenProps to;
    to.x = frame_._width() / 2 - half * board.scaleX();
    to.y = frame_._height() / 2 - half * board.scaleY();
    // The board goes on moving while a Back's handshake runs; it stops with the board.
    frame_.scope().tween(board, kBoardMoveMs, to, Ease::QuadOut);

    Clip* wheel = view_->wheel();
    if (!wheel) return gameOver();
    wheel->setVisible(true);
    wheelDone_ = frame_.openingScope().listen(*wheel, Clip::LastViewEvent, [this](Event&) { gameOver(); });
    wheel->gotoAndPlay(1);
}

void CopyTheMosaic::gameOver() {
    if (!view_) return;
    if (Clip* wheel = view_->wheel(); wheel && wheelDone_.pending()) wheel->stop();
    wheelDone_.cancel();
    if (DisplayObject* overlay = view_->overlay()) {
        frame_.scalingheight(*overlay, 1);
        Rect b = overlay->getBounds(overlay->parent());
        overlay->setPosition(overlay->x() + (frame_._width() - b.width) / 2 - b.x,
                             overlay->y() + (frame_._height() - b.height) / 2 - b.y);
        if (auto* parent = overlay->parent()) parent->setChildIndex(*overlay, parent->numChildren() - 1);
    }
    frame_.victoryEnded();
}

// ---------------------------------------------------------------- leaving

void CopyTheMosaic::stopBoardInput() {
    painting_ = false;
    endGesture();
    // A read still on its way, the board's handlers, its timers and ticks do nothing from here on.
    frame_.openingScope().clear();
    if (view_) view_->pruneSparkles(true);
}

void CopyTheMosaic::clearBoard() {
    stopBoardInput();
    view_.reset();
    rules_.reset();
    currentColour_.reset();
    finished_ = false;
}

void CopyTheMosaic::tearDown() { clearBoard(); }

}  // namespace pintalo
