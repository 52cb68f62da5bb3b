#pragma once
// Connect the Dots: the child draws a picture by joining numbered dots, part by part. Each
// part is a chain of dots in its own colour; a tap on the next dot of any part draws the line
// to it from the part's current dot. The board opens zoomed in on a current dot, after a
// two-second zoom from the whole picture, and can be panned and pinch-zoomed. How far every
// part got is kept in SavedData/ConnectTheDotsSaveState.xml, so a picture can be left and
// taken up again; the very first picture ever opened is preceded by a tutorial.
//
// The frame (chooser, chrome, handshake, overlay, reports, reset) is the shared ActivityFrame
// with this activity's settings row; the activity is the frame's board.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "activities/connect_the_dots/ConnectBoardView.h"
#include "activities/connect_the_dots/ConnectModelFile.h"
#include "activities/connect_the_dots/ConnectProbe.h"
#include "activities/connect_the_dots/ConnectRules.h"
#include "activities/connect_the_dots/ConnectSaveFile.h"
#include "activities/connect_the_dots/ConnectZoomPan.h"
#include "frame/ActivityFrame.h"
#include "frame/FramedActivity.h"
#include "platform/input/PinchGuard.h"
#include "platform/input/PressReach.h"
#include "platform/scope/Scope.h"

namespace pintalo {

class ConnectTheDots : public FramedActivity, private FrameBoard {
public:
    // Where the play view is in a model's life.
    enum class Phase { None, Tutorial, Opening, Playing, Flight, Overlay };

    explicit ConnectTheDots(const ActivityServices& services);
    ~ConnectTheDots() override;

    void setHome(Clip& clip, DisplayObject& homeButton) override;
    ActivityFrame& frame() override { return frame_; }
    const ActivityFrame& frame() const override { return frame_; }
    ScriptResult solve(const std::vector<std::string>& args, ScriptHost& host) override;
    const ActivityProbe* probe() const override { return &probe_; }

    // What tests, the driver and the probe look at.
    Phase phase() const { return phase_; }
    const connect::ConnectRules* rules() const { return rules_.get(); }
    const connect::ConnectBoardView* view() const { return view_.get(); }
    connect::ConnectZoomPan* zoomPan() const { return zoom_.get(); }
    const connect::ConnectSaveFile& saveFile() const { return save_; }
    Container* board() const;
    Clip* tutorial() const;
    const std::string& levelname() const { return levelname_; }
    // The screen position of the first current dot when the model was built.
    Point offsetPt() const { return offsetPt_; }
    double finalScalX() const { return finalScalX_; }
    // The lines the opening brought back, per part.
    const std::vector<int>& restoredLines() const { return restoredLines_; }
    bool tutorialTappable() const { return tutorialTappable_; }

    // A tap on dot `dot` (from 0) of part `part` (from 0), as the dot's own handler takes it.
    void mcDown(int part, int dot);

private:
    // ---- The model file and the save file. ----
    void processXML(ReadResult result);
    void processSaveStateXML();

    // ---- Opening. ----
    bool holdsOpening(const std::string& chooserName, OpenReason reason) override;
    void openModel(const std::string& chooserName, OpenReason reason) override;
    void fitPlayView();
    // The rest of the opening, once both files are known.
    void buildModel();
    void startMove();

    // ---- Tutorial. ----
    void showTutorial();
    void tutorialComplete();
    void complTutorial();

    // ---- Completion. ----
    void joinDotComplete();
    void lastFrameReached();

    // ---- Panning and zoom. ----
    void pan(Event& press);
    void panstop();
    void stopOpeningZoom();

    // ---- The frame's calls on the board. ----
    void clearBoard() override;
    void stopBoardInput() override;
    void saveProgress() override;
    void saveWhilePlaying() override { saveProgress(); }
    void resetProgress() override;
    BucketInput bucketCounters() const override;
    std::string modelAnalyticsName() const override { return levelname_; }
    void tearDown() override;

    Clip* clip() const { return frame_._mainMc(); }
    DisplayObject* part(const char* name) const;

    ActivityServices services_;
    ActivityFrame frame_;
    connect::ConnectSaveFile save_;
    connect::ConnectModelFile myXML_;
    bool modelFileRead_ = false;

    Phase phase_ = Phase::None;
    bool buildPending_ = false;
    std::string levelname_;
    int backgroundnum_ = 1;
    double offsetComplete_ = 0;
    double finalScalX_ = 1;
    double finalScalY_ = 1;
    Point offsetPt_;
    bool highlightBlink_ = false;
    std::vector<int> restoredLines_;
    bool tutorialTappable_ = false;

    std::unique_ptr<connect::ConnectRules> rules_;
    std::unique_ptr<connect::ConnectBoardView> view_;
    std::unique_ptr<connect::ConnectZoomPan> zoom_;
    // A pinch's fingers join nothing; a tap on the paper near a next dot joins it.
    PinchGuard guard_{services_.input(), frame_.scope()};
    std::unique_ptr<PressReach> reach_;
    ScopeHandle openingZoom_;
    ConnectProbe probe_{*this};
};

}  // namespace pintalo
