#pragma once
// Kolam Art: the child traces a kolam, a figure of white lines over a square or staggered
// lattice of dots, stroke by stroke. A pulsing white dot marks where the next stroke starts and
// a pulsing black dot where it ends; the child presses the start dot and drags onto the
// target, and may drag on through the following dots of the same part. The last stroke glides
// the kolam to the centre, the lattice ripples out from its centre dot and the overlay offers
// back, replay and next. How far the child got in each of the twenty kolams is kept in
// SavedData/KolamArt_SaveState.xml (the `completed` list only).
//
// The activity is made of the shared frame (chooser, chrome, handshake, overlay, reports,
// locks, teardown) and is the frame's board. Its board is built from small parts: the lattice
// (KolamLattice), the drawing rule (KolamTracer, over KolamWalk, DotMarks and KolamLines), the
// zoom and pan (KolamZoomPan) and the victory ripple (RingRipple).

#include <memory>
#include <optional>
#include <string>

#include "activities/kolam_art/KolamLattice.h"
#include "activities/kolam_art/KolamModelFile.h"
#include "activities/kolam_art/KolamProbe.h"
#include "activities/kolam_art/KolamTracer.h"
#include "activities/kolam_art/KolamZoomPan.h"
#include "activities/kolam_art/RingRipple.h"
#include "frame/ActivityFrame.h"
#include "frame/ActivityServices.h"
#include "frame/FramedActivity.h"
#include "frame/ProgressFile.h"
#include "platform/input/PinchGuard.h"
#include "platform/input/PointerEvents.h"
#include "platform/input/PressReach.h"

namespace pintalo {

class Container;

class KolamArt : public FramedActivityWithRewards, private FrameBoard {
public:
    explicit KolamArt(const ActivityServices& services);
    ~KolamArt() override;

    void setHome(Clip& clip, DisplayObject& homeButton) override;
    ActivityFrame& frame() override { return frame_; }
    const ActivityFrame& frame() const override { return frame_; }
    ScriptResult solve(const std::vector<std::string>& args, ScriptHost& host) override;
    const ActivityProbe* probe() const override { return &probe_; }

    // What tests, the solver and the probe look at.
    Container* grid() const;
    const KolamLattice* lattice() const { return lattice_.get(); }
    KolamTracer* tracer() const { return tracer_.get(); }
    const KolamZoomPan* zoomPan() const { return zoomPan_.get(); }
    const RingRipple* ripple() const { return ripple_.get(); }
    ProgressFile& progress() { return progress_; }
    // The model is built and its saved steps have been walked in.
    bool ready() const { return progressRead_ && tracer_ != nullptr; }
    // The open model's index from 0, or -1.

private:
    // ---- Opening (the frame has shown the play view and its chrome). ----
    void openModel(const std::string& chooserName, OpenReason reason) override;
    void startGame();
    void processXML(const ReadResult& result);
    void makeGrid(const KolamModel& model);
    void processLoadModels();

    // ---- Victory. ----
    void onGameComplete();
    void glideEnded();
    void onNext();

    // ---- The frame's calls on the board. ----
    void clearBoard() override;
    void stopBoardInput() override;
    void saveProgress() override;
    void saveWhilePlaying() override { saveProgress(); }
    void resetProgress() override;
    BucketInput bucketCounters() const override;
    std::string modelAnalyticsName() const override { return frame_.levelnumber(); }
    std::optional<std::string> analyticsNameOf(const std::string& chooserName) const override { return chooserName; }
    void tearDown() override;

    Clip* clip() const;
    DisplayObject* playPart(const char* name) const;
    void dropBoard();
    void writeZero();

    ActivityServices services_;
    ActivityFrame frame_;
    ProgressFile progress_;
    KolamProbe probe_{*this};
    TouchMode touchModeBefore_ = TouchMode::TouchPoint;

    PinchGuard guard_{services_.input(), frame_.scope()};
    std::unique_ptr<PressReach> reach_;
    std::unique_ptr<KolamLattice> lattice_;
    std::unique_ptr<KolamTracer> tracer_;
    std::unique_ptr<KolamZoomPan> zoomPan_;
    std::unique_ptr<RingRipple> ripple_;
    bool progressRead_ = false;
};

}  // namespace pintalo
