#pragma once
// The large board shared by the pin-board activities: the play view's clip `kite` with its
// background `bg`. At every opening the board is scaled to 3.5 x the screen width (the final
// scale, where the victory brings it) and then to 3 x (the play scale), centred on the screen.
//
// On it: pins made from the symbol `dots`, each 0.009 of the board's own width; segments
// stacked upward from directly above the board's bottom child, so they lie beneath every pin;
// the rubber band on top; the three marks of a pin (start, target, cleared) with the tints the
// activity gives; the pan of a press on `bg`, the board's origin kept between W - w/6 and w/6
// across and H - h/8 and h/8 down; and the victory glide to the screen centre.
//
// What differs between the activities (which pins show, how a stroke plays, the zoom, the
// colours) is theirs; this class knows none of it. Its listeners and the glide live in the
// frame's opening scope, so they end whenever the board is left.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "activities/pin_board/PinModelFile.h"
#include "platform/anim/Ease.h"
#include "platform/anim/Tweens.h"
#include "platform/display/Color.h"
#include "platform/display/EventListeners.h"
#include "platform/display/Geometry.h"
#include "platform/display/WeakHandle.h"
#include "platform/input/PressReach.h"
#include "platform/scope/Scope.h"

namespace pintalo {

class ActivityFrame;
class Clip;
class Container;
class DisplayObject;
class Shape;
class Stage;
struct ReadResult;

// How a play view is laid out around the board at an opening.
struct PinBoardLayout {
    double victoryWidth = 1.01;  // `victoryAnimation`, as a fraction of the screen width
};

enum class PinMark { Start, Target, Cleared };

class PinBoard {
public:
    static constexpr double FinalWidth = 3.5;   // fractions of the screen width
    static constexpr double PlayWidth = 3.0;
    static constexpr double PinFraction = 0.009;  // of the board's own width

    PinBoard(ActivityFrame& frame, PinBoardLayout layout);
    PinBoard(const PinBoard&) = delete;
    PinBoard& operator=(const PinBoard&) = delete;

    // An opening: lays the play view out (overlay, victory and star animations fitted and
    // hidden, the view's `bg` fitted), then sizes the board. Null when the play view has no
    // `kite` (logged).
    Container* open();
    Container* board() const;
    double finalScale() const { return finalScale_; }
    double playScale() const { return playScale_; }
    double ownWidth() const { return ownWidth_; }

    // A pin at a board point, on top of the board, on its first view, shown or hidden.
    // Null when the package has no `dots` (logged).
    Clip* addPin(Point at, bool visible);
    // A segment between two board points, stacked just above the previous one (the first
    // just above the board's bottom child); it takes no input.
    Shape* laySegment(Point from, Point to, double width, Color colour);
    const std::vector<WeakHandle<DisplayObject>>& segments() const { return segments_; }
    // The rubber band from a board point to a stage point, on top of the board.
    void drawBand(Point from, Point toStage, double width, Color colour);
    void clearBand();
    Shape* band() const;

    // start, target: tinted, raised to the top, the symbol's animation played from its first
    // view. Cleared: tinted, lowered to just below the topmost child, stopped on its first view.
    void mark(Clip& pin, PinMark kind, Color tint);
    // Raises an object of the board to its top.
    void raise(DisplayObject& item);

    // The pins' looks and the segments laid, as they are now, for a pinch to take back.
    struct Snapshot {
        struct Pin {
            WeakHandle<Clip> pin;
            std::optional<Color> tint;
            int index = 0;
            int view = 1;
            bool visible = true;
            bool playing = false;
        };
        std::vector<Pin> pins;
        std::size_t segments = 0;
    };
    Snapshot snapshot() const;
    // Back to a snapshot: the segments laid since are taken off, the band cleared, every pin
    // looks and stacks as it did.
    void restore(const Snapshot& before);

    // Presses on the board's `bg` start a pan from now on, until stopInput().
    void allowPan();
    // Presses on `bg` (or on nothing) near one of the targets go to it, until stopInput().
    void reachFor(PressReach::Targets targets);
    bool panning() const;
    // The range of the board's origin, in its parent's coordinates.
    Rect panBounds() const;

    // The opening's model out of the read of the model file `file` (its coordinates within reach
    // of a board `boardSize` wide), its name reported to the frame; nothing (logged) when the file
    // could not be read or holds no model of the open button.
    std::optional<PinModel> openedModel(const ReadResult& result, const char* file, double boardSize);
    // Play starts: the banner hidden; on the first visit the tutorial is marked seen and the
    // play view's tutorial clip `name` returned for the activity to show (else null).
    Clip* tutorialToShow(const char* name);
    // The victory's picture: `victoryAnimation` shown (played from its first view when
    // `replay`), `starAnim` shown, the title strip hidden and the band cleared.
    void showVictory(bool replay);

    // Glides the board to the screen centre at `scale` in `ms`; `arrived` runs at the end.
    void glide(double ms, double scale, Ease ease, std::function<void()> arrived);

    // Ends the pan and the glide; presses on `bg` no longer pan.
    void stopInput();
    // Removes every pin, segment and the band; the board's `bg` stays.
    void clear();
    // Teardown: clears and lets the board go.
    void forget();

private:
    void layOut(Clip& playView);
    void startPan();
    void stopPan();

    ActivityFrame& frame_;
    PinBoardLayout layout_;
    Scope pan_;
    std::unique_ptr<PressReach> reach_;
    WeakHandle<Container> board_;
    WeakHandle<DisplayObject> background_;
    WeakHandle<DisplayObject> band_;
    std::vector<WeakHandle<DisplayObject>> segments_;
    double finalScale_ = 1;
    double playScale_ = 1;
    double ownWidth_ = 0;
    bool dragging_ = false;
    ScopeHandle glide_;
};

// Whether the topmost object that takes input at a stage point is `target` or lies inside it.
bool pointerIsOver(Stage& stage, Point stagePoint, const DisplayObject& target);

}  // namespace pintalo
