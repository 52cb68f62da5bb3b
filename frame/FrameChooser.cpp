/*
 * Finds the model buttons by name in the activity's drawing and carries them from setup through
 * looks, placing, scrolling and taps. setUp must run first: it stores the clip and fixes the order
 * that the button passes and nextAfter walk. Buttons are looked up afresh through sheet() rather
 * than kept as pointers, because the sheet moves between the clip, a holder and the scroll
 * container. The scroll position outlives each scroll view, so reopening returns to the same
 * place. Without a clip, before setUp or after tearDown, sheet() gives null and the work on
 * buttons falls away.
 */
#include "frame/FrameChooser.h"

#include <algorithm>

#include "frame/ChooserLayout.h"
#include "frame/ChooserLocks.h"
#include "frame/ChooserNames.h"
#include "frame/FrameBoard.h"
#include "frame/FrameSettings.h"
#include "frame/ScreenMetrics.h"
#include "frame/StageItems.h"
#include "platform/display/Clip.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/input/PointerEvents.h"
#include "platform/log/Log.h"
#include "platform/ui/ScrollController.h"

namespace pintalo {

namespace {

constexpr uint32_t kContainerColour = 0xEEEEEE;

// With a start position of 0, rfind can match only at the very beginning, so the rest of the text
// is not searched.
bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace

// Only references are kept, so every argument must outlive the chooser.
FrameChooser::FrameChooser(InputDispatcher& input, Scheduler& scheduler, const FrameSettings& settings,
                           const ScreenMetrics& screen, const ChooserLocks& locks, const FrameBoard& board,
                           Scope& scope)
    : input_(input),
      scheduler_(scheduler),
      settings_(settings),
      screen_(screen),
      locks_(locks),
      board_(board),
      scope_(scope) {}

// Covers a chooser destroyed while its scroll view is open; after tearDown the controller is
// already gone.
FrameChooser::~FrameChooser() {
    if (scroll) scroll->detach();
}

// Each call starts from the settings' names again, so an earlier shuffle does not carry over, and
// the scroll position goes back to the top.
void FrameChooser::setUp(Clip& mainClip, Stage& stage, std::mt19937_64& random) {
    clip_ = mainClip.weakAs<Clip>();
    stage_ = &stage;
    order = settings_.modelNames();
    if (settings_.order == ChooserOrder::Shuffled) std::shuffle(order.begin(), order.end(), random);
    scrollPos = {0, 0};
}

// ---------------------------------------------------------------- buttons

Container* FrameChooser::sheet() const {
    // The places are tried from the innermost out: the open scroll container, then the holder,
    // then the clip. A container without the named child falls through to the next place, but a
    // holder without it ends the search with null, even if the clip has such a child.
    if (!clip_) return nullptr;
    const char* name = settings_.chooser == ChooserKind::LevelButtons ? "buttons" : "allScroll";
    if (container) {
        if (auto* inside = container->getChildByName(name)) return inside->asContainer();
    }
    if (holder_) {
        auto* held = holder_->getChildByName(name);
        return held ? held->asContainer() : nullptr;
    }
    auto* drawn = clip_->getChildByName(name);
    return drawn ? drawn->asContainer() : nullptr;
}

void FrameChooser::setSheetHolder(Container* holder) {
    holder_ = holder ? holder->weakAs<Container>() : WeakHandle<Container>();
}

DisplayObject* FrameChooser::button(const std::string& chooserName) const {
    Container* s = sheet();
    return s ? s->getChildByName(chooserName) : nullptr;
}

std::vector<TwoListLocks::Button> FrameChooser::lockButtons() const {
    std::vector<TwoListLocks::Button> buttons;
    for (const auto& name : order) {
        // Names with no drawn button are left out, so positions in this list can differ from
        // positions in order. A name that is not of the `_`k form carries the index -1.
        if (DisplayObject* b = button(name)) buttons.push_back({name, indexOfName(name), b->alpha()});
    }
    return buttons;
}

void FrameChooser::fitBackground() {
    if (auto* bg = clip_ ? clip_->getChildByName("bg") : nullptr) {
        scalingwidth(*bg, 1.01, screen_);
        centreOnScreen(*bg, screen_);
    }
}

Container* FrameChooser::fitSheet() {
    Container* s = sheet();
    if (!s) {
        log::debug("frame: " + settings_.activityName + " has no chooser sheet");
        return nullptr;
    }
    scalingwidth(*s, 1, screen_);
    s->setPosition(0, 0);
    return s;
}

void FrameChooser::showLookAndLock(const std::string& chooserName) {
    auto* b = button(chooserName);
    if (!b) return;
    // Only a Clip has views to switch; any other kind of button keeps its drawing but still gets
    // its lock icon below. When the board gives no look, index buttons are put on view 1 and level
    // buttons stay as they are.
    if (auto* clip = dynamic_cast<Clip*>(b)) {
        if (auto look = board_.completedLook(chooserName)) clip->gotoAndStop(*look ? 1 : 2);
        else if (settings_.chooser == ChooserKind::IndexButtons) clip->gotoAndStop(1);
    }
    if (settings_.locks == LockScheme::None) return;
    if (auto* c = b->asContainer()) {
        if (auto* lock = c->getChildByName("rewardBtn")) lock->setVisible(locks_.isLocked(chooserName));
    }
}

void FrameChooser::showLooksAndLocks() {
    for (const auto& name : order) showLookAndLock(name);
}

void FrameChooser::placeButtons() {
    std::vector<DisplayObject*> buttons;
    std::vector<ButtonSize> sizes;
    for (const auto& name : order) {
        // Buttons and sizes grow together, so places[i] below belongs to buttons[i]. A missing
        // button adds to neither and leaves no gap in the columns.
        if (DisplayObject* b = button(name)) {
            buttons.push_back(b);
            sizes.push_back({b->width(), b->height()});
        }
    }
    auto gap = settings_.chooser == ChooserKind::IndexButtons ? ColumnGap::FirstButtonWidth : ColumnGap::OwnWidth;
    std::vector<Point> places = twoColumnLayout(sizes, gap);
    for (std::size_t i = 0; i < buttons.size(); ++i) buttons[i]->setPosition(places[i].x, places[i].y);
}

// ---------------------------------------------------------------- scroll view

bool FrameChooser::openScrollView() {
    Container* s = sheet();
    if (!s || !clip_ || !stage_) return false;
    closeScrollView();
    double logoHeight = 0;
    if (auto* logo = clip_->getChildByName("topLogo")) logoHeight = logo->height();

    auto box = std::make_unique<Container>();
    box->setName("container");
    auto& fill = box->add<Shape>();
    double alpha = settings_.containerFill == ContainerFill::Opaque ? 1.0 : 0.0;
    fill.graphics().beginFill(Color::fromRgb(kContainerColour, alpha));
    // The fill ends with the view port, at 0.9 of the height: the banner's strip below shows
    // the activity's own background, not a blank band, until a banner covers it.
    fill.graphics().drawRect(0, 0, screen_.width, 0.9 * screen_.height - logoHeight);
    fill.graphics().endFill();
    // The fill takes presses, so a drag that starts between two buttons scrolls the sheet;
    // a tap there reaches no button and does nothing.
    box->setPosition(0, logoHeight);
    // The handle is taken before the move below, which leaves box empty; from then on the parent
    // owns the container.
    container = box->weakAs<Container>();
    Container& parent = settings_.containerParent == ContainerParent::Stage ? static_cast<Container&>(*stage_)
                                                                            : static_cast<Container&>(*clip_);
    parent.addChild(std::move(box));
    // The sheet now sits inside the container, so its position counts from the container's corner,
    // which is already below the logo.
    container->addChild(*s);
    s->setPosition(0, 0);

    // The rectangle is in the container's own coordinates and matches the fill. On a screen 1000
    // high with a logo of 120, the container starts at 120 and the port is 780 high, ending at
    // 900.
    viewPort = {0, 0, screen_.width, 0.9 * screen_.height - logoHeight};
    scroll = std::make_unique<ScrollController>(input_, scheduler_, ScrollAxis::Vertical);
    scroll->attach(*s, *container, viewPort);
    // This is the position closeScrollView last saved, or the top after setUp. It is applied after
    // attach, once the controller has its sheet and view port.
    scroll->scrollTo(scrollPos);
    return true;
}

void FrameChooser::closeScrollView() {
    if (scroll) {
        // The position must be read before reset destroys the controller, or the next opening
        // could not return to it.
        scrollPos = scroll->scrollPosition();
        scroll->detach();
        scroll.reset();
    }
    if (container) {
        removeFromParent(container.get());
        container.reset();
    }
}

// ---------------------------------------------------------------- taps

void FrameChooser::wireTaps(Container& s) {
    if (settings_.chooser == ChooserKind::IndexButtons) {
        // One handler per button; a button keeps its handler while it lives.
        std::erase_if(wiredButtons_, [](const WeakHandle<DisplayObject>& h) { return !h; });
        for (const auto& name : order) {
            DisplayObject* b = s.getChildByName(name);
            if (!b) continue;
            // Wired buttons are matched by object, not by name, so a new button under an old name
            // gets its own handler while a surviving one does not report a tap twice.
            bool wired = std::any_of(wiredButtons_.begin(), wiredButtons_.end(),
                                     [b](const WeakHandle<DisplayObject>& h) { return h.refersTo(b); });
            if (wired) continue;
            wiredButtons_.push_back(b->weak());
            // The name is captured by value, so the handler does not depend on order, which a
            // later setUp replaces.
            scope_.listen(*b, PointerEvents::Tap, [this, name](Event&) {
                if (on_tap) on_tap(name);
            });
        }
        return;
    }
    // Level buttons share one handler on the sheet, so calling this again for the same sheet adds
    // nothing.
    if (wiredSheet_.refersTo(&s)) return;
    wiredSheet_ = s.weakAs<Container>();
    scope_.listen(s, PointerEvents::Tap, [this, sheetHandle = s.weakAs<Container>()](Event& e) {
        if (!sheetHandle) return;
        Container* sheetNow = sheetHandle.get();
        // The tapped drawing is the button itself, its lock icon, or (where the activity
        // says so) its thumbnail; any other named drawing on the sheet is no model.
        DisplayObject* tapped = nullptr;
        // The walk climbs from the drawing that was hit to the sheet's direct child, with tapped
        // trailing one step below. For a shape inside `rewardBtn` inside `level3`, tapped ends as
        // `rewardBtn` and on_tap gets `level3`. Tapped is null when the button itself was hit, and
        // an unnamed part also counts as the button. A tap on the bare sheet never enters the
        // loop.
        for (DisplayObject* o = e.target.get(); o && o != sheetNow; o = o->parent()) {
            if (o->parent() == sheetNow) {
                if (!startsWith(o->name(), "level")) return;
                if (tapped && !tapped->name().empty() && tapped->name() != "rewardBtn" &&
                    !(settings_.thumbCountsAsButton && tapped->name() == "thumb"))
                    return;
                if (on_tap) on_tap(o->name());
                return;
            }
            tapped = o;
        }
    });
}

// ---------------------------------------------------------------- order

std::string FrameChooser::nextAfter(const std::string& chooserName) const {
    if (order.empty()) return chooserName;
    auto at = std::find(order.begin(), order.end(), chooserName);
    std::size_t n = order.size();
    // A name not in the order counts as standing at the last place, so the search begins with the
    // first model. With three models and the last one given, the steps try indexes 0, 1 and 2; the
    // final step reaches the given model itself, and if all are locked its name is returned
    // anyway.
    std::size_t from = at == order.end() ? n - 1 : static_cast<std::size_t>(at - order.begin());
    for (std::size_t step = 1; step <= n; ++step) {
        const std::string& candidate = order[(from + step) % n];
        if (!locks_.isLocked(candidate)) return candidate;
    }
    return chooserName;
}

void FrameChooser::tearDown() {
    // Closing comes first, while the container handle is still held; after that, dropping the clip
    // makes sheet() give null.
    closeScrollView();
    clip_.reset();
    holder_.reset();
    stage_ = nullptr;
}

}  // namespace pintalo
