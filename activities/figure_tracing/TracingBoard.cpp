#include "activities/figure_tracing/TracingBoard.h"

#include "frame/ActivityFrame.h"
#include "frame/ChooserNames.h"
#include "platform/display/Clip.h"
#include "platform/display/Container.h"
#include "platform/input/PointerEvents.h"
#include "platform/log/Log.h"

namespace pintalo {

namespace {

constexpr double kOverlayHeight = 1.01;  // fraction of the screen height
constexpr double kCoverWidth = 1.01;     // fraction of the screen width
constexpr double kMargin = 0.01;         // fraction of the screen height

}  // namespace

TracingBoard::TracingBoard(ActivityFrame& frame, TracingBoardSettings settings)
    : frame_(frame), settings_(std::move(settings)), opening_(frame.openingScope()) {
    // The models' names are known from the start, so that a Back before an opening's own
    // read still reports the model being opened.
    frame_.scope().read(frame_.services().files(), Root::Install, settings_.figureFile, [this](ReadResult result) {
        if (!result.ok) return;  // the opening's read logs it
        FigureFile file = FigureFile::parse(result.text(), settings_.boardSize);
        if (file.ok()) rememberNames(file);
    });
}

void TracingBoard::rememberNames(const FigureFile& file) {
    names_.clear();
    for (const auto& model : file.models) names_.push_back(model.name);
}

std::string TracingBoard::modelName(const std::string& chooserName) const {
    const int k = levelNumber(chooserName);
    return k >= 1 && k <= static_cast<int>(names_.size()) ? names_[k - 1] : std::string();
}

TracingBoard::~TracingBoard() = default;

Container* TracingBoard::grid() const { return grid_.get(); }

// ---------------------------------------------------------------- opening

Container* TracingBoard::open(ModelRead modelRead) {
    drop();
    Clip* clip = frame_._mainMc();
    if (!clip) return nullptr;
    auto* board = clip->childAs<Container>("grid");
    grid_ = board ? board->weakAs<Container>() : WeakHandle<Container>();
    if (!board) log::debug(settings_.activity + ": the play view has no grid");

    layOutPlayView(*clip);

    opening_.read(frame_.services().files(), Root::Install, settings_.figureFile,
                  [this, modelRead = std::move(modelRead)](ReadResult result) { figureRead(result, modelRead); });

    if (board) {
        zoomPan_ = std::make_unique<BoardZoomPan>(frame_.services().input(), *board, settings_.panRule);
        fit();
    }

    auto* pages = clip->childAs<Clip>("onBoarding");
    if (frame_.isTutorial() && pages) {
        tutorial_ = std::make_unique<TracingTutorial>(frame_, *pages, settings_.activity, settings_.tutorial,
                                                      [this] { allowPanAndZoom(); });
        tutorial_->show();
    } else {
        allowPanAndZoom();
    }
    return board;
}

void TracingBoard::layOutPlayView(Clip& clip) {
    const double cx = frame_._width() / 2, cy = frame_._height() / 2;
    if (DisplayObject* overlay = clip.getChildByName("overlay")) {
        frame_.scalingheight(*overlay, kOverlayHeight);
        frame_.placing(*overlay, cx, cy);
        overlay->setVisible(false);
    }
    for (const char* name : {"onBoarding", "victoryAnimation", "starAnim"}) {
        DisplayObject* item = clip.getChildByName(name);
        if (!item) continue;
        if (auto* anim = dynamic_cast<Clip*>(item); anim && std::string(name) == "victoryAnimation") anim->gotoAndStop(1);
        frame_.scalingwidth(*item, kCoverWidth);
        // The victory's drawing is a phone-shaped frame: on a wider screen it is fitted to the
        // height, so its stars stay where they are drawn, between the title and the board.
        // (The tutorial's dimmer is drawn taller than any screen on purpose.)
        if (std::string(name) != "onBoarding" && item->height() > kCoverWidth * frame_._height())
            frame_.scalingheight(*item, kCoverWidth);
        frame_.placing(*item, cx, cy);
        if (std::string(name) == "onBoarding") fitTutorial(*item);
        item->setVisible(false);
    }
    if (DisplayObject* bg = clip.getChildByName("bg")) {
        frame_.scalingwidth(*bg, kCoverWidth);
        frame_.placing(*bg, cx, cy);
        // The play background lives as long as the play view: one listener for all openings.
        if (!pannedBackground_.refersTo(bg)) {
            pannedBackground_ = bg->weak();
            panOnPress(*bg);
        }
    }
}

double TracingBoard::titleBottom() const {
    DisplayObject* logo = frame_.titleStrip();
    return logo && logo->visible() ? logo->getBounds(nullptr).bottom() : 0;
}

// The tutorial's card, fitted to the width, is made smaller on a short screen until it
// clears the title strip (and the chrome in it) above and below; its dimmer (`dim`) keeps
// its size, so it still covers the whole screen.
void TracingBoard::fitTutorial(DisplayObject& pages) {
    Container* c = pages.asContainer();
    if (!c) return;
    Rect content;
    bool any = false;
    for (const auto& child : c->children()) {
        if (child->name() == "dim" || !child->visible()) continue;
        Rect b = child->getBounds(nullptr);
        content = any ? content.united(b) : b;
        any = true;
    }
    const double room = frame_._height() - 2 * (titleBottom() + kMargin * frame_._height());
    const double centre = pages.localToGlobal({0, 0}).y;
    const double extent = 2 * std::max(centre - content.y, content.bottom() - centre);
    if (!any || room <= 0 || extent <= room) return;
    const double f = room / extent;
    pages.setScale(pages.scaleX() * f, pages.scaleY() * f);
    if (DisplayObject* dim = c->getChildByName("dim")) dim->setScale(dim->scaleX() / f, dim->scaleY() / f);
}

void TracingBoard::panOnPress(DisplayObject& background) {
    frame_.scope().listen(background, PointerEvents::Press, [this](Event&) {
        if (zoomPan_) zoomPan_->pressToPan();
    });
}

void TracingBoard::allowPanAndZoom() {
    Container* board = grid();
    if (!board || !zoomPan_) return;
    if (DisplayObject* bg = board->getChildByName("bg")) panOnPress(*bg);
    zoomPan_->attachPinch();
}

void TracingBoard::fit() {
    Container* board = grid();
    if (!board) return;
    frame_.scalingwidth(*board, WidthFraction);
    // On a screen too short for that (tablets, a square window) the board, centred on the
    // screen, is made smaller until it clears the title strip above and the edge below.
    const double room = frame_._height() - 2 * (titleBottom() + kMargin * frame_._height());
    if (room > 0 && board->height() > room) {
        const double s = room / board->height();
        board->setScale(board->scaleX() * s, board->scaleY() * s);
    }
    fittedX_ = board->scaleX();
    fittedY_ = board->scaleY();
    if (zoomPan_) zoomPan_->setFittedScale(fittedX_);
}

void TracingBoard::placeHome(Point offset) {
    home_ = offset;
    Container* board = grid();
    if (!board) return;
    Point at{frame_._width() / 2 + offset.x, frame_._height() / 2 + offset.y};
    if (board->parent()) at = board->parent()->globalToLocal(at);
    board->setPosition(at.x, at.y);
}

void TracingBoard::figureRead(const ReadResult& result, const ModelRead& modelRead) {
    if (!grid()) return;
    const std::string& fileName = settings_.figureFile;
    if (!result.ok) {
        log::debug("onError : " + result.error);
        return;
    }
    FigureFile file = FigureFile::parse(result.text(), settings_.boardSize);
    if (!file.ok()) {
        log::debug("onError : " + fileName + ": " + file.error);
        return;
    }
    rememberNames(file);
    const int k = levelNumber(frame_.levelnumber());
    if (k < 1 || k > static_cast<int>(file.models.size())) {
        log::debug("onError : " + fileName + " has no model for " + frame_.levelnumber());
        return;
    }
    if (modelRead) modelRead(file.models[k - 1]);
}

// ---------------------------------------------------------------- victory

void TracingBoard::celebrate(std::function<void()> arrived) {
    if (Clip* clip = frame_._mainMc()) {
        if (auto* anim = clip->childAs<Clip>("victoryAnimation")) {
            anim->setVisible(true);
            anim->gotoAndPlay(1);
        }
        if (DisplayObject* stars = clip->getChildByName("starAnim")) stars->setVisible(false);
    }
    Container* board = grid();
    if (!board) {
        frame_.victoryEnded();
        return;
    }
    Point at{frame_._width() / 2 + home_.x, frame_._height() / 2 + home_.y};
    if (board->parent()) at = board->parent()->globalToLocal(at);
    const double scale = settings_.victoryScale;
    victoryMove_ = opening_.tween(*board, VictoryMoveMs, {at.x, at.y, fittedX_ * scale, fittedY_ * scale},
                                  settings_.victoryEase, [this, arrived = std::move(arrived)] {
                                      frame_.victoryEnded();
                                      if (arrived) arrived();
                                  });
}

// ---------------------------------------------------------------- leaving

void TracingBoard::stopInput() {
    opening_.clear();  // a figure file still on its way is not built any more, nor the move home
    if (zoomPan_) zoomPan_->detachPinch();
    frame_.forgetOpenModel();
}

void TracingBoard::drop() {
    opening_.clear();
    tutorial_.reset();
    zoomPan_.reset();
    home_ = {};
}

void TracingBoard::clear() {
    Container* board = grid();
    drop();
    if (!board) return;
    for (int i = board->numChildren() - 1; i >= 0; --i) {
        DisplayObject* child = board->getChildAt(i);
        if (child && child->name() != "bg") board->removeChildAt(i);
    }
}

void TracingBoard::forget() {
    clear();
    grid_.reset();
}

}  // namespace pintalo
