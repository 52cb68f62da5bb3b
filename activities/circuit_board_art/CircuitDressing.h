#pragma once
// The circuit-board look around the shared figure tracing: a pad on every dot of the figure
// and a track guide under every segment of a part once the part is offered.
//
// Pads are `cDot` markers, 20 x 20 board units, tinted solid 0x50FDBD. The first and last pad
// of a part are opaque and shown from the moment the part is offered, and stay; the pads in
// between are transparent and show only while they start the offered segment. Guides are
// 1.5-unit lines in 0x00B672 just above the board's own background, and stay until the
// board is cleared.

#include <cstdint>
#include <vector>

#include "activities/figure_tracing/FigureFile.h"
#include "activities/figure_tracing/FigureTracer.h"
#include "platform/display/WeakHandle.h"

namespace pintalo {

class Container;
class DisplayObject;
class Shape;
class SymbolLibrary;

class CircuitDressing : public TracingDressing {
public:
    static constexpr double PadSize = 20;
    static constexpr uint32_t PadColour = 0x50FDBD;
    static constexpr double GuideWidth = 1.5;
    static constexpr uint32_t GuideColour = 0x00B672;

    CircuitDressing(Container& board, const SymbolLibrary& symbols);

    // Puts a pad, in its drawn look, on every dot of the traceable parts.
    void placePads(const std::vector<FigurePart>& parts);
    // Tints every pad, makes the inner ones transparent and the end ones opaque, hides all.
    void dressPads();
    // The scale of a pad as made: the rest scale of the start marker's pulse.
    double restScale() const { return restScale_; }

    DisplayObject* pad(int part, int dot) const;
    int padCount() const;
    const std::vector<WeakHandle<DisplayObject>>& guides() const { return guides_; }

    void drawPartGuide(int part) override;
    DisplayObject& startMarker(int part, int dot) override;
    DisplayObject& endMarker(int part, int dot) override;
    void segmentAccepted(int part, int dot) override;
    void takenBack(int part, int dot) override;

private:
    bool isEnd(int part, int dot) const;
    DisplayObject& padOrNew(int part, int dot);
    std::unique_ptr<DisplayObject> makePad() const;
    // Index of the first child above the board's own background.
    int aboveBackground() const;
    void secondFromTop(DisplayObject& item);

    Container& board_;
    const SymbolLibrary& symbols_;
    std::vector<FigurePart> parts_;
    std::vector<std::vector<WeakHandle<DisplayObject>>> pads_;
    std::vector<WeakHandle<DisplayObject>> guides_;  // (dots - 1) tracks per part shown, in part order
    double restScale_ = 1;
};

}  // namespace pintalo
