#pragma once
// Stick Art: the child builds a picture out of sticks laid one after another on a large lawn.
// Only the two ends of the current stick show, both pulsing; the child presses either end and
// drags onto the other, and the stick is laid there. Five pictures, all free. How many sticks
// were laid in an unfinished picture, and which pictures were ever finished, are kept in
// SavedData/StickArt_SaveState.xml.
//
// The frame is the shared ActivityFrame with this activity's settings row; the board is the
// PinBoard shared with String Art. This class adds the sticks, their laying, its zoom and
// tutorial, and the progress file.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "activities/pin_board/PinBoard.h"
#include "activities/pin_board/PinModelFile.h"
#include "activities/pin_board/PinStroke.h"
#include "activities/stick_art/StickTutorial.h"
#include "activities/stick_art/StickZoom.h"
#include "frame/ActivityFrame.h"
#include "frame/FramedActivity.h"
#include "frame/ProgressFile.h"
#include "platform/backend/ScriptCommands.h"

namespace pintalo {

class Clip;
class Platform;
struct ReadResult;

class StickArt : public FramedActivity, private FrameBoard {
public:
    static constexpr const char* Name = "StickArt";
    static constexpr const char* ModelFileName = "StickArt.xml";
    static constexpr const char* EffectFile = "Sounds/type1.mp3";
    static constexpr double StickWidth = 7;       // board units
    static constexpr uint32_t StickColour = 0xFBDEA0;
    static constexpr uint32_t ClearedTint = 0x000000;
    static constexpr double VictoryGlideMs = 1000;
    static constexpr double VictoryShrink = 1.1;  // the glide ends at the final scale / 1.1
    static constexpr double VictoryWidth = 2;     // `victoryAnimation`, in screen widths
    static constexpr double NextWaitMs = 500;

    static FrameSettings settings();

    explicit StickArt(Platform& platform);
    ~StickArt() override;

    void setHome(Clip& clip, DisplayObject& homeButton) override;

    // The state of the open model, by the names of the play.
    struct Stick {
        std::array<Point, 2> at;
        std::array<WeakHandle<Clip>, 2> ends;
    };
    int partFinal() const { return partFinal_; }
    int completedDots() const { return completedDots_; }
    int totalDots() const { return totalDots_; }
    const std::string& objectName() const { return objectName_; }
    const std::vector<Stick>& sticks() const { return sticks_; }
    // The end the stroke starts from and the one it must reach (0 or 1) of the current stick.
    int startPoint() const { return start_; }
    int endPoint() const { return 1 - start_; }
    bool stroking() const { return stroke_.live(); }
    bool playing() const { return playing_; }

    // What tests and the driver look at.
    ActivityFrame& activityFrame() { return frame_; }
    ProgressFile& progress() { return progress_; }
    PinBoard& pinBoard() { return board_; }
    StickTutorial* tutorial() const { return tutorial_.get(); }
    StickZoom* zoom() const { return zoom_.get(); }

protected:
    ActivityFrame& frame() override { return frame_; }
    const ActivityFrame& frame() const override { return frame_; }

private:
    // The board's part of the frame.
    void prepareChooser(std::function<void()> ready) override;
    void openModel(const std::string& chooserName, OpenReason reason) override;
    void clearBoard() override;
    void stopBoardInput() override;
    void saveProgress() override;
    void resetProgress() override;
    BucketInput bucketCounters() const override;
    std::string modelAnalyticsName() const override { return objectName_; }
    void tearDown() override;

    int modelIndex() const;  // from 0; -1 when no model is open
    void processXML(const ReadResult& result, uint64_t opening);
    void processLoadModels(uint64_t opening);
    void strtGame();
    void playGame();
    void showStick(int stick);
    void mcDown(int stick, int end, int pointerId);
    void drawLine(Point stagePoint);
    void removeLine();
    void layStick();
    void victory();
    void IconCompleteChecking();
    void writeZeroForOpenModel();
    Clip* endAt(int stick, int end) const;
    void dropModel();
    ScriptResult solve(ScriptHost& host);

    Platform& platform_;
    ActivityFrame frame_;
    ProgressFile progress_;
    PinBoard board_;
    PinStroke stroke_;
    std::unique_ptr<StickZoom> zoom_;
    std::unique_ptr<StickTutorial> tutorial_;

    std::vector<Stick> sticks_;
    std::string objectName_;
    int partFinal_ = 0;
    int start_ = 0;
    int completedDots_ = 0;
    int totalDots_ = 0;
    bool playing_ = false;      // the current stick's ends answer presses
    bool finished_ = false;
    bool progressRead_ = false;  // the progress file was read for this opening
    uint64_t opening_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace pintalo
