#pragma once
// The drawing vocabulary of the app's own service screens (house adverts, the rating card):
// one bright, friendly palette, soft rounded shapes, big round buttons, and text in the
// app's rounded font.

#include <memory>
#include <string>

#include "platform/display/Color.h"
#include "platform/display/Container.h"
#include "platform/display/Graphics.h"
#include "platform/display/TextField.h"

namespace pintalo::HouseArt {

// The palette.
inline const Color Ink = Color::fromRgb(0x3B3461);        // text and outlines
inline const Color Cream = Color::fromRgb(0xFFF8EC);      // cards
inline const Color Sky = Color::fromRgb(0x4FC3F7);
inline const Color SkyDeep = Color::fromRgb(0x2A9FD8);
inline const Color Sun = Color::fromRgb(0xFFD54F);
inline const Color Coral = Color::fromRgb(0xFF7A6B);
inline const Color Mint = Color::fromRgb(0x5ED39C);
inline const Color MintDeep = Color::fromRgb(0x33B27A);
inline const Color Grape = Color::fromRgb(0x9C7BEA);
inline const Color GrapeDeep = Color::fromRgb(0x6F52C8);
inline const Color Cloud = Color::fromRgb(0xE9E4F5);      // quiet buttons
inline const Color White = Color::fromRgb(0xFFFFFF);

// A five-pointed star, point up.
void drawStar(Graphics& g, double cx, double cy, double outer, double inner, Color fill);
// A circular arc as a stroked polyline (the line style must be set); degrees clockwise
// from 12 o'clock.
void drawArc(Graphics& g, double cx, double cy, double r, double fromDeg, double toDeg);
// A tick mark stroked in the current line style, fitting a box of `size` centred at (cx, cy).
void drawTick(Graphics& g, double cx, double cy, double size);

// A text line or block, centred in a box of `boxWidth` starting at x.
TextField& addText(Container& parent, const std::string& text, double size, bool bold, Color color,
                   double x, double y, double boxWidth, bool wrap = false);

// A rounded button with a centred label; its reference point is its top-left corner.
std::unique_ptr<Container> makeButton(const std::string& name, const std::string& label, double width,
                                      double height, Color fill, Color shade, Color textColor);
// A round close button (a cross on white) centred on its reference point.
std::unique_ptr<Container> makeCloseButton(const std::string& name, double radius);

}  // namespace pintalo::HouseArt
