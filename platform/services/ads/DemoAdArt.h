#pragma once
// The pictures of the demo kit's house adverts, drawn in the app's style. Each builder returns
// a container whose reference point is its top-left corner.

#include <memory>
#include <string>

#include "platform/display/Container.h"

namespace pintalo {

class Shape;
class TextField;

namespace DemoAdArt {

struct Texts {
    std::string appName;
    std::string line;
};

// The banner's frame is width x height; the advert sits in it by the content gravity.
std::unique_ptr<Container> banner(double width, double height, int gravity, const Texts& texts);
// Full-screen cards for a screen of width x height. Each has a close button named
// `closeName` and a call-to-action button named "btnAdAction".
std::unique_ptr<Container> interstitial(double width, double height, const Texts& texts,
                                        const std::string& closeName);
std::unique_ptr<Container> reward(double width, double height, const Texts& texts,
                                  const std::string& closeName);

// The rewarded card's moving parts: the countdown ring (a shape named "adRing"), the number
// in it ("adCountdown") and the line under it ("adLine").
void drawRing(Shape& ring, double radius, double progress, bool done);
double ringRadius(double screenWidth);

}  // namespace DemoAdArt
}  // namespace pintalo
