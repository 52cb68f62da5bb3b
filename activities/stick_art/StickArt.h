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
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "activities/pin_board/PinBoard.h"
#include "activities/pin_board/PinModelFile.h"
#include "activities/pin_board/PinStroke.h"
#include "activities/stick_art/StickArtSettings.h"
#include "activities/stick_art/StickProbe.h"
#include "activities/stick_art/StickTutorial.h"
#include "activities/stick_art/StickZoom.h"
#include "frame/ActivityFrame.h"
#include "frame/FramedActivity.h"
#include "frame/ProgressFile.h"
#include "platform/input/PinchGuard.h"

namespace pintalo {

class Clip;
struct ReadResult;

class StickArt : public FramedActivity, private FrameBoard {
public:
    explicit StickArt(const ActivityServices& services);

    void setHome(Clip& clip, DisplayObject& homeButton) override;
    ActivityFrame& frame() override { return frame_; }
    const ActivityFrame& frame() const override { return frame_; }
    ScriptResult solve(const std::vector<std::string>& args, ScriptHost& host) override;
    const ActivityProbe* probe() const override { return &probe_; }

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
    int restoredSticks() const { return restored_; }
    bool stroking() const { return stroke_.live(); }
    bool playing() const { return playing_; }
    bool finished() const { return finished_; }
    // A stage point at the centre of an end of a stick.
    std::optional<Point> endOnScreen(int stick, int end) const;

    // What tests look at.
    ProgressFile& progress() { return progress_; }
    PinBoard& pinBoard() { return board_; }
    StickTutorial* tutorial() const { return tutorial_.get(); }
    StickZoom* zoom() const { return zoom_.get(); }

private:
    // The board's part of the frame.
    void prepareChooser(std::function<void()> ready) override;
    void openModel(const std::string& chooserName, OpenReason reason) override;
    void clearBoard() override;
    void stopBoardInput() override;
    void saveProgress() override;
    void saveWhilePlaying() override;
    void writeLaid();
    void resetProgress() override;
    BucketInput bucketCounters() const override;
    std::string modelAnalyticsName() const override { return objectName_; }
    void tearDown() override;

    void processXML(const ReadResult& result);
    void processLoadModels();
    void strtGame();
    void playGame();
    void showStick(int stick);
    void mcDown(int stick, int end, int pointerId);
    void drawLine(Point stagePoint);
    void removeLine();
    void layStick();
    // A pinch took a laid stick back: the board, the counts and the offered stick as before.
    void takeBack(const PinBoard::Snapshot& board, int stick, int start, int laid);
    void victory();
    void IconCompleteChecking();
    void writeZeroForOpenModel();
    Clip* endAt(int stick, int end) const;
    void dropModel();
    ScriptResult passTutorial(ScriptHost& host);

    ActivityServices services_;
    ActivityFrame frame_;
    ProgressFile progress_;
    PinBoard board_;
    PinStroke stroke_;
    PinchGuard guard_{services_.input(), frame_.scope()};  // a pinch lays no stick
    std::unique_ptr<StickZoom> zoom_;
    std::unique_ptr<StickTutorial> tutorial_;

    std::vector<Stick> sticks_;
    std::string objectName_;
    int partFinal_ = 0;
    int start_ = 0;
    int completedDots_ = 0;
    int totalDots_ = 0;
    int restored_ = 0;           // sticks laid at the opening from the progress file
    bool playing_ = false;       // the current stick's ends answer presses
    bool finished_ = false;
    bool progressRead_ = false;  // the progress file was read for this opening
    StickProbe probe_{*this};
};

}  // namespace pintalo
