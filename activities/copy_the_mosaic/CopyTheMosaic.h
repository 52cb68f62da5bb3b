#pragma once
// Copy the Mosaic: the child copies an 11 x 11 mosaic, the model picture, onto a large empty
// grid by picking colours from a palette and tapping or swiping over cells. A cell takes a
// colour only where it is that cell's colour in the model and turns grey otherwise. The
// correctly copied cells of every model are kept in the saved-drawings file.
//
// The activity is made of the shared frame (chrome, chooser with the two-lists locks,
// handshake, overlay, teardown) and is the frame's board.

#include <memory>
#include <optional>
#include <string>

#include "activities/copy_the_mosaic/DrawingFile.h"
#include "activities/copy_the_mosaic/MosaicBoard.h"
#include "activities/copy_the_mosaic/MosaicBoardView.h"
#include "activities/copy_the_mosaic/MosaicModelFile.h"
#include "activities/copy_the_mosaic/MosaicProbe.h"
#include "frame/ActivityFrame.h"
#include "frame/FramedActivity.h"
#include "platform/input/PinchGuard.h"

namespace pintalo {

class CopyTheMosaic : public FramedActivityWithRewards, private FrameBoard {
public:
    explicit CopyTheMosaic(const ActivityServices& services);
    ~CopyTheMosaic() override;

    ActivityFrame& frame() override { return frame_; }
    const ActivityFrame& frame() const override { return frame_; }
    ScriptResult solve(const std::vector<std::string>& args, ScriptHost& host) override;
    const ActivityProbe* probe() const override { return &probe_; }

    // The open model's rules and drawing while its play view is built (else null).
    const mosaic::MosaicBoard* rules() const { return rules_.get(); }
    const mosaic::MosaicBoardView* view() const { return view_.get(); }
    // Whether painting gestures are taken now.
    bool painting() const { return rules_ && view_ && painting_; }
    const std::string& objectName() const { return objectName_; }
    std::optional<uint32_t> currentColour() const { return currentColour_; }
    const mosaic::MosaicModelFile& models() const { return models_; }

private:
    // ---- Entering: the model file. ----
    void prepareChooser(std::function<void()> ready) override;
    void processedXML(const std::string& text, const std::function<void()>& ready);
    std::optional<std::string> analyticsNameOf(const std::string& chooserName) const override;

    // ---- Opening and the play view. ----
    void openModel(const std::string& chooserName, OpenReason reason) override;
    void select_model(int modelIndex, OpenReason reason);
    void startop();
    void processedXML3(const mosaic::SavedDrawings& saved);
    void layOut();

    // ---- Playing. ----
    void fn_setColour(int swatch);
    void fn_down(const Event& e);
    void fn_move(const Event& e);
    void fn_up(const Event& e);
    void fn_drawRect(Point stagePoint);
    void Animation2();

    // ---- Saving, completion and the victory. ----
    void saveDrawing(const std::vector<std::string>& values);
    void completed();
    void wheelAnimation();
    void gameOver();

    // ---- The frame's calls on the board. ----
    void clearBoard() override;
    void stopBoardInput() override;
    void saveProgress() override;
    void saveWhilePlaying() override { saveProgress(); }
    void resetProgress() override;
    BucketInput bucketCounters() const override;
    std::string modelAnalyticsName() const override { return objectName_; }
    void tearDown() override;

    void endGesture();
    Clip* clip() const;

    ActivityServices services_;
    ActivityFrame frame_;
    mosaic::DrawingFile drawings_;
    mosaic::MosaicModelFile models_;
    MosaicProbe probe_{*this};

    int modelIndex_ = -1;
    std::string objectName_;
    std::vector<std::string> colourArr_;
    std::unique_ptr<mosaic::MosaicBoard> rules_;
    std::unique_ptr<mosaic::MosaicBoardView> view_;
    std::optional<uint32_t> currentColour_;
    bool painting_ = false;
    bool finished_ = false;

    // The painting gesture: its pointer, where it was pressed, and its stage-wide move and
    // release handlers (inside the opening's scope).
    std::optional<int> gesturePointer_;
    Point pressPoint_;
    Scope gesture_{frame_.openingScope()};
    PinchGuard guard_{services_.input(), frame_.scope()};  // a pinch paints nothing

    ScopeHandle sparkleTick_;
    ScopeHandle wheelDone_;
};

}  // namespace pintalo
