#pragma once
// Dots Art: colour by number on circles. A picture is made of numbered circles; the child
// picks a colour in the palette strip along the bottom and taps, or sweeps a finger over, the
// circles of its number to fill them. A circle of another number that is touched is marked
// wrong until it is filled. The board pans from its background and pinch-zooms. Nothing of a
// picture's colouring is kept: leaving it discards it.
//
// The activity is made of the shared frame (chrome, chooser, handshake, overlay, teardown)
// and is the frame's board.

#include <memory>
#include <optional>
#include <string>

#include "activities/dots_art/DotsArtProbe.h"
#include "activities/dots_art/DotsBoard.h"
#include "activities/dots_art/DotsModelFile.h"
#include "activities/dots_art/DotsPicture.h"
#include "frame/ActivityFrame.h"
#include "frame/ActivityServices.h"
#include "frame/FramedActivity.h"
#include "platform/anim/Drag.h"
#include "platform/input/PinchGuard.h"
#include "platform/input/PinchRecognizer.h"
#include "platform/scope/Scope.h"
#include "platform/ui/PaletteStrip.h"

namespace pintalo {

class DotsArt : public FramedActivity, private FrameBoard {
public:
    explicit DotsArt(const ActivityServices& services);
    ~DotsArt() override;

    ActivityFrame& frame() override { return frame_; }
    const ActivityFrame& frame() const override { return frame_; }
    ScriptResult solve(const std::vector<std::string>& args, ScriptHost& host) override;
    const ActivityProbe* probe() const override { return &probe_; }

    // The open picture while it can be coloured (else null), for the solver and tests.
    const dots::DotsBoard* rules() const { return playing_ ? rules_.get() : nullptr; }
    const dots::DotsPicture* picture() const { return playing_ ? picture_.get() : nullptr; }
    // The palette button of number n while the palette shows (else null).
    DisplayObject* paletteButton(int number) const;
    PaletteStrip& strip() { return strip_; }
    const PaletteStrip& strip() const { return strip_; }
    Container* board() const;
    bool modelFileRead() const { return models_.has_value(); }
    const std::string& modelName() const { return levelname_; }
    // The part of the screen where the board can be touched: below the title strip, above
    // the palette strip, in stage pixels.
    Rect reachableArea() const;

private:
    // ---- Entering: the model file. ----
    void processXML(ReadResult result);
    void prepareChooser(std::function<void()> ready) override;

    // ---- Opening. ----
    void openModel(const std::string& chooserName, OpenReason reason) override;
    void buildModel(const std::string& chooserName);
    void fitPlayView();
    void buildPalette();

    // ---- Playing. ----
    void selectcolor(int number);
    void colorCircle(Event& e);
    void mouseDown(Event& e);
    void mouseMove(Event& e);
    void mouseUp(Event& e);
    void applyCircleRule(int circle);
    // A pinch took a touch back.
    void takeBack(int circle, dots::CircleState before, bool numberDone);
    void zoomSettings();
    void onGesture(const PinchRecognizer::Update& update);

    // ---- Completion. ----
    void coloringComplete();

    // ---- The frame's calls on the board. ----
    void clearBoard() override;
    void stopBoardInput() override;
    void saveProgress() override {}
    BucketInput bucketCounters() const override;
    std::string modelAnalyticsName() const override { return levelname_; }
    void tearDown() override;

    Clip* clip() const;
    DisplayObject* playPart(const char* name) const;
    void listenForPresses();

    ActivityServices services_;
    ActivityFrame frame_;
    Scope gesture_;    // a press's moves and release, inside the opening's scope
    PinchGuard guard_{services_.input(), frame_.scope()};
    dots::DotsArtProbe probe_{*this};
    std::optional<dots::DotsModelFile> models_;
    bool musicWaits_ = false;  // the model file came before set-up
    bool modelFileFailed_ = false;
    // A model opened before the model file has come in opens when it does.
    std::optional<std::string> pendingOpen_;

    std::string levelname_;
    std::unique_ptr<dots::DotsBoard> rules_;
    std::unique_ptr<dots::DotsPicture> picture_;
    PaletteStrip strip_;
    Drag drag_;
    PinchRecognizer pinch_;
    double attachScale_ = 1;   // the board's scale when the zoom was attached
    double finalScalX_ = 1, finalScalY_ = 1;
    bool playing_ = false;
    bool panning_ = false;
    std::optional<int> gesturePointer_;
};

}  // namespace pintalo
