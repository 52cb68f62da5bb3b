/*
 * Maps a tween's time progress to value progress. ease settles both ends itself, so the formulas
 * see t strictly between 0 and 1 and the end values are exact, free of rounding.
 */
#include "platform/anim/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pintalo {

namespace {

// Four parabolic arcs of falling heights, touching 1 at 1/2.75, 2/2.75, 2.5/2.75 and 1.
double bounceOut(double t) {
    // k is w squared, which makes the first arc reach exactly 1 at t = 1/w.
    constexpr double k = 7.5625;
    constexpr double w = 2.75;
    if (t < 1 / w) return k * t * t;
    if (t < 2 / w) {
        // Measures t from the arc's lowest point, 1.5/w, where the value is 0.75.
        t -= 1.5 / w;
        return k * t * t + 0.75;
    }
    if (t < 2.5 / w) {
        t -= 2.25 / w;
        return k * t * t + 0.9375;
    }
    t -= 2.625 / w;
    return k * t * t + 0.984375;
}

}  // namespace

double ease(Ease e, double t) {
    if (!(t > 0)) return 0;  // also catches NaN
    if (t >= 1) return 1;
    constexpr double pi = std::numbers::pi;
    switch (e) {
        case Ease::Linear:
            return t;
        case Ease::SineOut:
            return std::sin(t * pi / 2);
        case Ease::QuadOut:
            return t * (2 - t);
        case Ease::BounceOut:
            return bounceOut(t);
        case Ease::SineInOut:
            return (1 - std::cos(pi * t)) / 2;
        case Ease::QuadIn:
            return t * t;
        case Ease::BackOut: {
            constexpr double s = 1.70158;
            double u = t - 1;
            // At t = 0.5, u is -0.5 and the result is about 1.088, past the end value before it
            // settles back to 1.
            return 1 + (s + 1) * u * u * u + s * u * u;
        }
    }
    return t;
}

}  // namespace pintalo
