#pragma once
// Doodle Art: the child draws a picture by tracing it along thin guides, one straight
// segment at a time, one continuous stroke per part. Five pictures, all free; how far the
// child got in each is kept in SavedData/DoodleArt_SaveState.xml, so leaving a picture in
// the middle and coming back redraws what was drawn and offers the next segment.
//
// The frame (chooser, chrome, handshake, overlay, reports, reset) is the shared
// ActivityFrame with this activity's settings row; the tracing is the shared FigureTracer
// in Doodle Art's dress (DoodleDressing); this class is the board and its own steps.

#include <memory>
#include <string>

#include "activities/doodle_art/DoodleDressing.h"
#include "activities/doodle_art/DoodleTutorial.h"
#include "activities/figure_tracing/BoardZoomPan.h"
#include "activities/figure_tracing/FigureTracer.h"
#include "frame/ActivityFrame.h"
#include "frame/FramedActivity.h"
#include "frame/ProgressFile.h"
#include "platform/anim/Tweens.h"
#include "platform/backend/ScriptCommands.h"

namespace pintalo {

class Container;
class Platform;
struct ReadResult;

class DoodleArt : public FramedActivity, private FrameBoard {
public:
    static constexpr const char* Name = "DoodleArt";
    static constexpr const char* FigureFileName = "DoodleArt.xml";
    static constexpr const char* EffectFile = "Sounds/type1.mp3";
    static constexpr double BoardWidthFraction = 0.9;
    static constexpr double ShiftFactor = 0.7;
    static constexpr double VictoryMoveMs = 1000;

    static FrameSettings settings();

    explicit DoodleArt(Platform& platform);
    ~DoodleArt() override;

    void setHome(Clip& clip, DisplayObject& homeButton) override;

    // What tests and the driver look at.
    ActivityFrame& activityFrame() { return frame_; }
    ProgressFile& progress() { return progress_; }
    FigureTracer* tracer() const { return tracer_.get(); }
    DoodleDressing* dressing() const { return dressing_.get(); }
    DoodleTutorial* tutorial() const { return tutorial_.get(); }
    BoardZoomPan* zoomPan() const { return zoomPan_.get(); }
    Container* grid() const;
    const std::string& objectName() const { return objectName_; }
    double gridScaleX() const { return gridScaleX_; }
    int modelCompletedVar() const { return modelCompletedVar_; }

protected:
    ActivityFrame& frame() override { return frame_; }
    const ActivityFrame& frame() const override { return frame_; }

private:
    // The board's part of the frame.
    void prepareChooser(std::function<void()> ready) override;
    std::optional<bool> completedLook(const std::string& chooserName) const override;
    void openModel(const std::string& chooserName, OpenReason reason) override;
    void clearBoard() override;
    void stopBoardInput() override;
    void saveProgress() override;
    void resetProgress() override;
    BucketInput bucketCounters() const override;
    std::string modelAnalyticsName() const override { return objectName_; }
    void tearDown() override;

    int modelIndex() const;  // from 0; -1 when no model is open
    void layOutPlayView();
    void fitBoard();
    void allowBoardPanAndZoom();
    void figureRead(const ReadResult& result, uint64_t opening);
    void progressRead(uint64_t opening);
    void victory();
    void armOverlayClearing();
    void dropBoard();
    ScriptResult solve(ScriptHost& host);

    Platform& platform_;
    ActivityFrame frame_;
    ProgressFile progress_;
    std::string objectName_;
    double ShiftingX_ = 0;
    double ShiftingY_ = 0;
    double gridScaleX_ = 1;
    double gridScaleY_ = 1;
    int modelCompletedVar_ = 0;
    bool progressReadForOpening_ = false;
    uint64_t opening_ = 0;  // tells a late read from the current opening
    WeakHandle<Container> grid_;
    WeakHandle<DisplayObject> pannedBackground_;
    WeakHandle<DisplayObject> clearingOverlay_;
    std::unique_ptr<BoardZoomPan> zoomPan_;
    std::unique_ptr<DoodleDressing> dressing_;
    std::unique_ptr<FigureTracer> tracer_;
    std::unique_ptr<DoodleTutorial> tutorial_;
    TweenHandle victoryMove_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace pintalo
