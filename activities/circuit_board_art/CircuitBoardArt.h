#pragma once
// Circuit Board Art: the figure tracing shared with Doodle Art, dressed as a circuit board.
// Every dot of a figure is a pad, every part a green track, and the child traces the tracks
// segment by segment in a glowing line, from pad to pad. Nothing is stored: every opening
// starts at the first segment. The figure is always centred (the model's `x` and `y` are not
// read), the board pans at any scale and zooms between 0.8 x its fitted scale and 15.
//
// The frame (chooser, chrome, handshake, overlay, reports) is the shared ActivityFrame with
// this activity's settings row; the board steps shared with Doodle Art are a TracingBoard;
// this class adds the pads and the circuit's own steps.

#include <memory>
#include <optional>
#include <string>

#include "activities/circuit_board_art/CircuitDressing.h"
#include "activities/figure_tracing/FigureTracer.h"
#include "activities/figure_tracing/TracingBoard.h"
#include "activities/figure_tracing/TracingProbe.h"
#include "frame/ActivityFrame.h"
#include "frame/FramedActivity.h"
#include "platform/input/PinchGuard.h"

namespace pintalo {

class Container;

class CircuitBoardArt : public FramedActivity, private FrameBoard {
public:
    explicit CircuitBoardArt(const ActivityServices& services);
    ~CircuitBoardArt() override;

    ActivityFrame& frame() override { return frame_; }
    const ActivityFrame& frame() const override { return frame_; }
    ScriptResult solve(const std::vector<std::string>& args, ScriptHost& host) override;
    const ActivityProbe* probe() const override { return &probe_; }

    // What tests and the driver look at.
    FigureTracer* tracer() const { return tracer_.get(); }
    CircuitDressing* dressing() const { return dressing_.get(); }
    TracingTutorial* tutorial() const { return board_.tutorial(); }
    BoardZoomPan* zoomPan() const { return board_.zoomPan(); }
    Container* grid() const { return board_.grid(); }
    const std::string& objectName() const { return objectName_; }

private:
    // The board's part of the frame.
    void openModel(const std::string& chooserName, OpenReason reason) override;
    void clearBoard() override;
    void stopBoardInput() override;
    void saveProgress() override {}  // nothing is stored
    BucketInput bucketCounters() const override;
    // The open model's name; before its figure file has been read, the name the board
    // already knows for it.
    std::string modelAnalyticsName() const override {
        return objectName_.empty() ? board_.modelName(frame_.levelnumber()) : objectName_;
    }
    void tearDown() override;

    void modelRead(const FigureModel& model);
    void buildBoard(const std::vector<FigurePart>& parts);
    void victory();
    void dropBoard();

    ActivityServices services_;
    ActivityFrame frame_;
    TracingBoard board_;
    std::string objectName_;
    std::unique_ptr<CircuitDressing> dressing_;
    PinchGuard guard_{services_.input(), frame_.scope()};  // a pinch traces nothing
    std::unique_ptr<FigureTracer> tracer_;
    TracingProbe probe_{tracer_, objectName_, TracingProbe::Keeps::Nothing};
};

}  // namespace pintalo
