#pragma once
// The board steps the tracing activities share, around the board `grid` of the play view:
// the play view's layout at an opening, fitting the board to 0.9 x the screen width, its
// pinch zoom and pan, reading the open model from the figure file, the tutorial, the
// victory animation with the board's move home, and clearing the board when it is left.
// An activity owns one, configured by its TracingBoardSettings, and adds its own dressing,
// tracer and rules.
//
// Every opening counts: a figure file (or anything else the activity reads) that arrives
// after the board was left or opened again is dropped by comparing opening().

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "activities/figure_tracing/BoardZoomPan.h"
#include "activities/figure_tracing/FigureFile.h"
#include "activities/figure_tracing/TracingTutorial.h"
#include "platform/anim/Tweens.h"
#include "platform/display/Geometry.h"
#include "platform/display/WeakHandle.h"
#include "platform/scope/Scope.h"

namespace pintalo {

class ActivityFrame;
class Clip;
class Container;
class DisplayObject;
struct ReadResult;

struct TracingBoardSettings {
    std::string activity;    // its name in log lines
    std::string figureFile;  // read from the installation directory
    double boardSize = 0;    // the board's larger side, in figure units: dots beyond its reach are left out
    BoardZoomPan::PanRule panRule = BoardZoomPan::PanRule::ZoomedInOnly;
    TutorialStyle tutorial;
    // The victory's move home: the board's scale at the end, as a fraction of its fitted
    // scale, and the easing.
    double victoryScale = 1;
    Ease victoryEase = Ease::QuadOut;
};

class TracingBoard {
public:
    static constexpr double WidthFraction = 0.9;
    static constexpr double VictoryMoveMs = 1000;

    // The model of the open opening, read from the figure file.
    using ModelRead = std::function<void(const FigureModel&)>;

    TracingBoard(ActivityFrame& frame, TracingBoardSettings settings);
    ~TracingBoard();
    TracingBoard(const TracingBoard&) = delete;
    TracingBoard& operator=(const TracingBoard&) = delete;


    // Opening a model: drops what the last opening left, lays the play view out, starts
    // reading the figure file (`modelRead` gets the model of `levelnumber`), fits the board
    // and gives it its zoom and pan, then shows the tutorial while its flag is set, or lets
    // the board pan and zoom at once. Returns the board, or nothing when the play view has
    // none (logged).
    Container* open(ModelRead modelRead);

    Container* grid() const;
    // The name of the model behind a chooser name, from the figure file as last read (it is
    // read once when the activity starts, and again at every opening); empty while unknown.
    // A Back that comes before an opening's own read names the model with it.
    std::string modelName(const std::string& chooserName) const;
    BoardZoomPan* zoomPan() const { return zoomPan_.get(); }
    TracingTutorial* tutorial() const { return tutorial_.get(); }
    // What this opening of the board started (the figure read, the victory move), inside the
    // frame's opening scope: cleared whenever the board is left, dropped or opened again.
    Scope& opening() { return opening_; }

    // Scales the board to 0.9 x the screen width and records that as its fitted scale.
    void fit();
    double fittedScaleX() const { return fittedX_; }
    double fittedScaleY() const { return fittedY_; }
    // Puts the board's reference point at the screen centre moved by `offset`: its home,
    // where the victory brings it back.
    void placeHome(Point offset);

    // The victory: `victoryAnimation` plays once, `starAnim` stays hidden, and the board
    // moves home in 1 s to its victory scale; then the frame's victory ends and `arrived`
    // runs.
    void celebrate(std::function<void()> arrived = {});
    void cancelVictoryMove() { victoryMove_.cancel(); }

    // Back: the board takes no more input and a read still on its way is dropped; the
    // model is left (`levelnumber` cleared).
    void stopInput();
    // Drops the tutorial, the zoom and pan and the victory move; the next opening counts.
    void drop();
    // Drops as above and removes every drawn item from the board; its own `bg` stays.
    void clear();
    // Teardown: clears the board and lets it go.
    void forget();

private:
    void layOutPlayView(Clip& playView);
    void allowPanAndZoom();
    void figureRead(const ReadResult& result, const ModelRead& modelRead);
    void panOnPress(DisplayObject& background);
    // The bottom of the title strip on screen (0 when it is hidden).
    double titleBottom() const;
    void fitTutorial(DisplayObject& pages);
    void rememberNames(const FigureFile& file);

    ActivityFrame& frame_;
    TracingBoardSettings settings_;
    Scope opening_;
    double fittedX_ = 1;
    double fittedY_ = 1;
    Point home_{};
    std::vector<std::string> names_;  // the models' names, in file order
    WeakHandle<Container> grid_;
    WeakHandle<DisplayObject> pannedBackground_;
    std::unique_ptr<BoardZoomPan> zoomPan_;
    std::unique_ptr<TracingTutorial> tutorial_;
    ScopeHandle victoryMove_;
};

}  // namespace pintalo
