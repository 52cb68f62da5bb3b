#pragma once
// Doodle Art: the child draws a picture by tracing it along thin guides, one straight
// segment at a time, one continuous stroke per part. Five pictures, all free; how far the
// child got in each is kept in SavedData/DoodleArt_SaveState.xml, so leaving a picture in
// the middle and coming back redraws what was drawn and offers the next segment.
//
// The frame (chooser, chrome, handshake, overlay, reports, reset) is the shared
// ActivityFrame with this activity's settings row; the board steps shared with Circuit Board
// Art are a TracingBoard, the tracing the shared FigureTracer in Doodle Art's dress
// (DoodleDressing); this class adds the stored progress and its own steps.

#include <memory>
#include <string>

#include "activities/doodle_art/DoodleDressing.h"
#include "activities/figure_tracing/FigureTracer.h"
#include "activities/figure_tracing/TracingBoard.h"
#include "activities/figure_tracing/TracingProbe.h"
#include "frame/ActivityFrame.h"
#include "frame/FramedActivity.h"
#include "platform/input/PinchGuard.h"
#include "frame/ProgressFile.h"
#include "platform/backend/ScriptCommands.h"

namespace pintalo {

class Container;

class DoodleArt : public FramedActivity, private FrameBoard {
public:
    explicit DoodleArt(const ActivityServices& services);
    ~DoodleArt() override;

    void setHome(Clip& clip, DisplayObject& homeButton) override;
    ActivityFrame& frame() override { return frame_; }
    const ActivityFrame& frame() const override { return frame_; }
    ScriptResult solve(const std::vector<std::string>& args, ScriptHost& host) override;
    const ActivityProbe* probe() const override { return &probe_; }

    // What tests and the driver look at.
    ProgressFile& progress() { return progress_; }
    FigureTracer* tracer() const { return tracer_.get(); }
    DoodleDressing* dressing() const { return dressing_.get(); }
    TracingTutorial* tutorial() const { return board_.tutorial(); }
    BoardZoomPan* zoomPan() const { return board_.zoomPan(); }
    Container* grid() const { return board_.grid(); }
    const std::string& objectName() const { return objectName_; }
    double gridScaleX() const { return board_.fittedScaleX(); }
    int modelCompletedVar() const { return modelCompletedVar_; }

private:
    // The board's part of the frame.
    void prepareChooser(std::function<void()> ready) override;
    std::optional<bool> completedLook(const std::string& chooserName) const override;
    void openModel(const std::string& chooserName, OpenReason reason) override;
    void clearBoard() override;
    void stopBoardInput() override;
    void saveProgress() override;
    void saveWhilePlaying() override;
    void writeDrawn();
    void resetProgress() override;
    BucketInput bucketCounters() const override;
    // The open model's name; before its figure file has been read, the name the board
    // already knows for it.
    std::string modelAnalyticsName() const override {
        return objectName_.empty() ? board_.modelName(frame_.levelnumber()) : objectName_;
    }
    void tearDown() override;

    void modelRead(const FigureModel& model);
    void progressRead();
    void victory();
    void armOverlayClearing();
    void dropBoard();

    ActivityServices services_;
    ActivityFrame frame_;
    ProgressFile progress_;
    TracingBoard board_;
    std::string objectName_;
    double ShiftingX_ = 0;
    double ShiftingY_ = 0;
    int modelCompletedVar_ = 0;
    bool progressReadForOpening_ = false;
    WeakHandle<DisplayObject> clearingOverlay_;
    std::unique_ptr<DoodleDressing> dressing_;
    PinchGuard guard_{services_.input(), frame_.scope()};  // a pinch traces nothing
    std::unique_ptr<FigureTracer> tracer_;
    TracingProbe probe_{tracer_, objectName_, TracingProbe::Keeps::Progress};
};

}  // namespace pintalo
