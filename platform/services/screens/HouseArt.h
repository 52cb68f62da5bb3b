#pragma once
// The drawing vocabulary of the app's own service screens (house adverts, the rating card),
// after the app's art style: flat rounded shapes whose only depth is a lip in the darker
// shade of their colour, quiet pastel backgrounds with a soft dot pattern, bright colours
// for what can be touched, and lettering in the app's rounded font.

#include <memory>
#include <string>

#include "platform/display/Color.h"
#include "platform/display/Container.h"
#include "platform/display/Graphics.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"

namespace pintalo::HouseArt {

// The palette: faces and their lips (the darker shade drawn under a shape).
inline const Color Berry = Color::fromRgb(0xFF5D73);
inline const Color BerryLip = Color::fromRgb(0xD63A55);
inline const Color Orange = Color::fromRgb(0xFF9F1C);
inline const Color Sun = Color::fromRgb(0xFFD23F);
inline const Color SunLip = Color::fromRgb(0xE3A914);
inline const Color Leaf = Color::fromRgb(0x5ED16A);
inline const Color LeafLip = Color::fromRgb(0x35A548);
inline const Color Sky = Color::fromRgb(0x4FC3F7);
inline const Color SkyLip = Color::fromRgb(0x2A93CF);
inline const Color Grape = Color::fromRgb(0x9B6BF2);
inline const Color GrapeLip = Color::fromRgb(0x7145C9);
inline const Color Mint = Color::fromRgb(0x2EC4B6);
// Neutrals.
inline const Color Ink = Color::fromRgb(0x3D3A5C);     // lettering and dark details
inline const Color Cream = Color::fromRgb(0xFFF8EC);   // paper
inline const Color White = Color::fromRgb(0xFFFFFF);
inline const Color Pebble = Color::fromRgb(0xC9C1B4);
inline const Color Shadow = Color::fromRgb(0xE2D8C8);  // the lip of white and cream cards

// A colour mixed with white: 0.78 gives the pastel of a panel or background.
Color mixWhite(Color c, double white);

// A pastel background with a soft pattern of dots a shade darker.
void drawDottedBackground(Graphics& g, double width, double height, Color pastel, Color dots);
// A five-pointed star, point up.
void drawStar(Graphics& g, double cx, double cy, double outer, double inner, Color fill);
// A circular arc as a stroked polyline (the line style must be set); degrees clockwise
// from 12 o'clock.
void drawArc(Graphics& g, double cx, double cy, double r, double fromDeg, double toDeg);
// A tick mark stroked in the current line style, fitting a box of `size` centred at (cx, cy).
void drawTick(Graphics& g, double cx, double cy, double size);

// A cream card with its top left at (0, 0), corners rounded to `radius`, on its lip drawn
// `lip` lower.
void drawCard(Graphics& g, double width, double height, double radius, double lip);
// A rounded rectangle of `face` filling `box`, over its lip of `shade` `lip` lower: the
// house's cards and buttons stand on one.
void drawOnLip(Graphics& g, const Rect& box, double radius, double lip, Color face, Color shade);
// The badge on a card's top edge, centred at (cx, 0): a white ring round a disc of `face`, on
// its `lip` shade.
void drawBadge(Graphics& g, double cx, double radius, Color face, Color lip);

// The dim over a whole screen of `width` x `height` behind a card: Ink at 60%, on `parent`.
Shape& addDim(Container& parent, double width, double height);

// A card of the grown-ups' screens, added to `view` of a screen `screenWidth` wide: its
// container named `name`, 0.86 of the screen wide and centred across, holding the card's
// shape and then the shape its badge is drawn on; its padding and its badge's radius go with
// the screen's width.
struct Card {
    Container& container;
    Shape& shape;
    Shape& deco;
    double width;
    double pad;
    double badgeR;
};
Card addCard(Container& view, double screenWidth, const std::string& name);

// A text line or block, centred in a box of `boxWidth` starting at x.
TextField& addText(Container& parent, const std::string& text, double size, bool bold, Color color,
                   double x, double y, double boxWidth, bool wrap = false);

// A rounded button with a centred label; its reference point is its top-left corner.
std::unique_ptr<Container> makeButton(const std::string& name, const std::string& label, double width,
                                      double height, Color fill, Color shade, Color textColor);
// The app's "no" button: a Berry face with a white cross in a white ring, on its lip,
// centred on its reference point.
std::unique_ptr<Container> makeCloseButton(const std::string& name, double radius);

}  // namespace pintalo::HouseArt
