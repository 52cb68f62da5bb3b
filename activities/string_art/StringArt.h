#pragma once
// String Art: the child winds coloured strings from pin to pin on a large wooden board until a
// picture emerges. Every pin shows from the start; the current pin is marked grey and the next
// in the string's colour, and one drag from the current pin runs through the whole string.
// 28 pictures, shuffled at every entry, the last seven locked until a rewarded advert; nothing
// of a picture is kept when it is left.
//
// The frame is the shared ActivityFrame with this activity's settings row; the board is the
// PinBoard shared with Stick Art. This class adds the strings, the winding, its zoom and
// tutorial.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "activities/pin_board/PinBoard.h"
#include "activities/pin_board/PinModelFile.h"
#include "activities/pin_board/PinStroke.h"
#include "activities/string_art/StringArtSettings.h"
#include "activities/string_art/StringProbe.h"
#include "activities/string_art/StringTutorial.h"
#include "frame/ActivityFrame.h"
#include "frame/FramedActivity.h"
#include "platform/input/PinchGuard.h"

namespace pintalo {

class Clip;
struct ReadResult;

class StringArt : public FramedActivityWithRewards, private FrameBoard {
public:
    explicit StringArt(const ActivityServices& services);

    void setHome(Clip& clip, DisplayObject& homeButton) override;
    ActivityFrame& frame() override { return frame_; }
    const ActivityFrame& frame() const override { return frame_; }
    ScriptResult solve(const std::vector<std::string>& args, ScriptHost& host) override;
    const ActivityProbe* probe() const override { return &probe_; }

    struct String {
        Color colour;
        std::vector<Point> at;
        std::vector<WeakHandle<Clip>> pins;
    };
    const std::vector<String>& strings() const { return strings_; }
    int partFinal() const { return partFinal_; }
    int dotFinal() const { return dotFinal_; }
    int completedDots() const { return completedDots_; }
    int totalDots() const { return totalDots_; }
    const std::string& objectName() const { return objectName_; }
    Color stringcolour() const { return stringcolour_; }
    // The current pin (where the band starts, the one that answers presses) and the target.
    int currentPin() const { return current_; }
    int targetPin() const { return dotFinal_; }
    bool stroking() const { return stroke_.live(); }
    bool playing() const { return playing_; }
    bool finished() const { return finished_; }
    bool zoomOn() const { return zoomOn_; }
    std::optional<Point> pinOnScreen(int string, int pin) const;

    PinBoard& pinBoard() { return board_; }
    StringTutorial* tutorial() const { return tutorial_.get(); }

    // One pinch event of horizontal and vertical factors fx and fy.
    void onZoom(double fx, double fy);

private:
    // The board's part of the frame.
    void openModel(const std::string& chooserName, OpenReason reason) override;
    void clearBoard() override;
    void stopBoardInput() override;
    void saveProgress() override {}
    BucketInput bucketCounters() const override;
    std::string modelAnalyticsName() const override { return objectName_; }
    void tearDown() override;

    void processXML(const ReadResult& result);
    void strtGame();
    void playGame();
    void mcDown(int string, int pin, int pointerId);
    void drawLine(Point stagePoint);
    void removeLine();
    void reach();
    // What a pinch takes back: the wound pins and the counts as they were at the press.
    struct Wound {
        PinBoard::Snapshot board;
        Color colour;
        int part = 0, dot = 0, current = 0, done = 0;
    };
    void takeBack(const Wound& before);
    void victory();
    Clip* pinAt(int string, int pin) const;
    void dropModel();
    ScriptResult passTutorial(ScriptHost& host);

    ActivityServices services_;
    ActivityFrame frame_;
    PinBoard board_;
    PinStroke stroke_;
    PinchGuard guard_{services_.input(), frame_.scope()};  // a pinch winds nothing
    std::unique_ptr<StringTutorial> tutorial_;

    std::vector<String> strings_;
    std::string objectName_;
    Color stringcolour_;
    int partFinal_ = 0;
    int dotFinal_ = 0;   // 0 until the string's first pin is reached, then the target's index
    int current_ = 0;    // index of the current pin in the current string
    int completedDots_ = 0;
    int totalDots_ = 0;
    bool playing_ = false;  // the current pin answers presses
    bool finished_ = false;
    bool zoomOn_ = false;
    StringProbe probe_{*this};
};

}  // namespace pintalo
