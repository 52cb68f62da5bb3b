#pragma once
// Polygon Art: colour by number on a low-poly picture. The child picks a numbered swatch in
// the palette strip along the bottom, sees the regions of that number lit, and taps them; a
// region of the picked number takes the swatch's colour and keeps it. When every region is
// filled the picture grows to the screen's height, a wheel plays and the overlay comes. The
// picture can be dragged and pinch-zoomed. Nothing of a picture survives leaving it.
//
// The activity is made of the shared frame (chrome, chooser with the two-lists locks,
// handshake, overlay, teardown) and is the frame's board. Everything it starts goes through
// the frame's scopes (the visit, and one opened picture), so nothing of it outlives them.

#include <memory>
#include <optional>
#include <string>

#include "activities/polygon_art/PictureZoomDrag.h"
#include "activities/polygon_art/PlaceholderFile.h"
#include "activities/polygon_art/PolygonBoard.h"
#include "activities/polygon_art/PolygonModelFile.h"
#include "activities/polygon_art/PolygonProbe.h"
#include "activities/polygon_art/PolygonTutorial.h"
#include "frame/ActivityFrame.h"
#include "frame/FramedActivity.h"
#include "platform/input/PinchGuard.h"
#include "platform/scope/Scope.h"
#include "platform/ui/PaletteStrip.h"

namespace pintalo {

class PolygonArt : public FramedActivityWithRewards, private FrameBoard {
public:
    explicit PolygonArt(const ActivityServices& services);
    ~PolygonArt() override;

    ActivityFrame& frame() override { return frame_; }
    const ActivityFrame& frame() const override { return frame_; }
    ScriptResult solve(const std::vector<std::string>& args, ScriptHost& host) override;
    const ActivityProbe* probe() const override { return &probe_; }

    // The open picture's colouring, and whether its regions take taps now.
    const polygon::PolygonBoard& board() const { return board_; }
    bool playing() const { return playing_; }
    int modelIndex() const { return modelIndex_; }
    const std::string& objectName() const { return objectName_; }
    Clip* currentObj() const { return currentObj_.get(); }
    Clip* colorPallete() const { return colorPallete_.get(); }
    DisplayObject* colorBorder() const { return colorBorder_.get(); }
    PaletteStrip& colorContainer() { return strip_; }
    const polygon::PictureZoomDrag& zoom() const { return zoom_; }
    polygon::PictureZoomDrag& zoom() { return zoom_; }
    const polygon::PolygonTutorial& tutorial() const { return tutorial_; }
    const polygon::PolygonModelFile& models() const { return models_; }
    // `count` and `counter`, as the completion bucket reads them.
    int count() const { return count_; }
    int counter() const { return counter_; }

private:
    // ---- Entering: the model file. ----
    void prepareChooser(std::function<void()> ready) override;
    void processedXML(const ReadResult& result, const std::function<void()>& ready);
    bool opensModel(const std::string& chooserName) const override;
    std::optional<std::string> analyticsNameOf(const std::string& chooserName) const override;

    // ---- Opening and the play view. ----
    void openModel(const std::string& chooserName, OpenReason reason) override;
    void select_model(int modelIndex);
    void startop();
    void fitBetweenTitleAndPalette(Clip& picture, double paletteTop);
    void applyingTapOnPallete();
    void setToblack();
    void processedXML3();
    void endTut();

    // ---- Playing. ----
    void selectColor(DisplayObject& swatch);
    void checkAndTransform(std::size_t region);
    void completed();
    void tweenFunction();
    void gameOver();

    // ---- The frame's calls on the board. ----
    void clearBoard() override;
    void stopBoardInput() override;
    void saveProgress() override {}
    BucketInput bucketCounters() const override;
    std::string modelAnalyticsName() const override { return objectName_; }
    void tearDown() override;

    Clip* clip() const;
    DisplayObject* part(const char* name) const;

    ActivityServices services_;
    ActivityFrame frame_;
    polygon::PlaceholderFile saveState_;
    polygon::PolygonModelFile models_;
    polygon::PolygonBoard board_;
    polygon::PictureZoomDrag zoom_;
    polygon::PolygonTutorial tutorial_;
    PaletteStrip strip_;
    polygon::PolygonProbe probe_{*this};

    int modelIndex_ = -1;  // also `tempNo`
    std::string objectName_;
    WeakHandle<Clip> currentObj_;
    WeakHandle<Clip> colorPallete_;
    WeakHandle<DisplayObject> colorBorder_;
    std::vector<ScopeHandle> regionTaps_;
    // A pinch's first finger fills nothing: the second finger takes its tap away.
    PinchGuard guard_{services_.input(), frame_.scope()};
    ScopeHandle wheelDone_;  // the victory wheel reaching its last view
    int count_ = 0;
    int counter_ = 0;
    bool playing_ = false;
};

}  // namespace pintalo
