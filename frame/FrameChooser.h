#pragma once
// The chooser view of an activity: the model buttons on their sheet (`buttons` or
// `allScroll`), in the chooser order, with their completed looks and lock icons, laid out in
// two columns inside a scroll view under the title strip; and the taps on them. What a tap
// on a model means is the frame's: it calls on_tap with the button's name.

#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/scope/Scope.h"
#include "frame/ModelLocks.h"
#include "platform/display/Geometry.h"
#include "platform/display/WeakHandle.h"

namespace pintalo {

class ChooserLocks;
class Clip;
class Container;
class DisplayObject;
class FrameBoard;
class InputDispatcher;
class Scheduler;
class ScrollController;
class Stage;
struct FrameSettings;
struct ScreenMetrics;

class FrameChooser {
public:
    FrameChooser(InputDispatcher& input, Scheduler& scheduler, const FrameSettings& settings, const ScreenMetrics& screen,
                 const ChooserLocks& locks, const FrameBoard& board, Scope& scope);
    ~FrameChooser();
    FrameChooser(const FrameChooser&) = delete;
    FrameChooser& operator=(const FrameChooser&) = delete;

    // The chooser of the activity's clip: the order by number or shuffled, scrolled to the top.
    void setUp(Clip& mainClip, Stage& stage, std::mt19937_64& random);

    // The sheet (inside the scroll view while it is open), a model's button, and the buttons
    // in chooser order as the two-lists locks see them.
    Container* sheet() const;
    // The sheet is looked for here, when the scroll view does not hold it, instead of in the
    // clip (null: the clip again).
    void setSheetHolder(Container* holder);
    DisplayObject* button(const std::string& chooserName) const;
    std::vector<TwoListLocks::Button> lockButtons() const;

    // The background fills the screen, centred.
    void fitBackground();
    // The sheet fitted to the screen's width at the top left; null (logged) when there is none.
    Container* fitSheet();
    // A button's completed or not-completed look, and its lock icon where there are locks.
    void showLookAndLock(const std::string& chooserName);
    void showLooksAndLocks();
    void placeButtons();
    // The scroll view: a container under the title strip holding the sheet, at the scroll
    // position it had when it was last closed. False when there is no sheet to scroll.
    bool openScrollView();
    void closeScrollView();
    // Tap handlers on the sheet (level buttons) or on each button (`_k` buttons), made once.
    void wireTaps(Container& sheet);

    // The model after this one in the chooser order, wrapping and skipping locked ones; the
    // same name when there is none.
    std::string nextAfter(const std::string& chooserName) const;

    // Teardown: the scroll view is closed and the clip forgotten.
    void tearDown();

    std::function<void(const std::string&)> on_tap;

    // The frame shows these under their product names (`objArr`, `container`...).
    std::vector<std::string> order;
    WeakHandle<Container> container;
    Rect viewPort;
    std::unique_ptr<ScrollController> scroll;
    Point scrollPos;

private:
    InputDispatcher& input_;
    Scheduler& scheduler_;
    const FrameSettings& settings_;
    const ScreenMetrics& screen_;
    const ChooserLocks& locks_;
    const FrameBoard& board_;
    Scope& scope_;  // the activity's life: its handlers end at teardown
    WeakHandle<Clip> clip_;
    Stage* stage_ = nullptr;
    WeakHandle<Container> wiredSheet_;
    WeakHandle<Container> holder_;
    std::vector<WeakHandle<DisplayObject>> wiredButtons_;
};

}  // namespace pintalo
