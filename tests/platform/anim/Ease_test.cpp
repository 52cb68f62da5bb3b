/*
 * Checks the easing curves as plain functions from progress to eased value, with no clock or
 * animation involved. The tests go from what the listed curves share, exact ends and clamping
 * outside 0..1, to values worked out by hand, and then to shape: overshoot, bounces and steady
 * growth. Shape is checked by sampling, so a flaw narrower than the sample step can slip through.
 */
#include "platform/anim/Ease.h"

#include <gtest/gtest.h>

#include <cmath>

namespace pintalo {
namespace {

// A curve added to the enum gets the end and clamp checks only once it is listed here.
const Ease kAll[] = {Ease::Linear, Ease::SineOut,   Ease::QuadOut, Ease::BounceOut,
                     Ease::SineInOut, Ease::QuadIn, Ease::BackOut};

TEST(Ease, EveryCurveStartsAtZeroEndsAtOneAndClamps) {
    for (Ease e : kAll) {
        SCOPED_TRACE(static_cast<int>(e));
        // The ends are compared exactly: a sum such as 1 - 2.70158 + 1.70158 may leave a rounding
        // remainder, which would keep an animation just off its start.
        EXPECT_EQ(ease(e, 0), 0);
        EXPECT_EQ(ease(e, 1), 1);
        EXPECT_EQ(ease(e, -0.5), 0);
        EXPECT_EQ(ease(e, 1.5), 1);
        EXPECT_EQ(ease(e, std::nan("")), 0);
    }
}

TEST(Ease, KnownValues) {
    struct Case {
        Ease e;
        double t;
        double expected;
    };
    const Case cases[] = {
        {Ease::Linear, 0.25, 0.25},
        {Ease::QuadOut, 0.5, 0.75},
        {Ease::QuadIn, 0.5, 0.25},
        {Ease::SineOut, 0.5, std::sqrt(0.5)},
        {Ease::SineInOut, 0.5, 0.5},
        {Ease::SineInOut, 0.25, (1 - std::sqrt(0.5)) / 2},
        // 1 + 2.70158 * (-0.5)^3 + 1.70158 * (-0.5)^2
        {Ease::BackOut, 0.5, 1 - 2.70158 / 8 + 1.70158 / 4},
        // The bounce: 7.5625 t^2 up to 1/2.75, then arcs of 7.5625 (t - c)^2 + h with
        // (c, h) = (1.5/2.75, 0.75), (2.25/2.75, 0.9375), (2.625/2.75, 0.984375).
        {Ease::BounceOut, 0.2, 7.5625 * 0.04},
        {Ease::BounceOut, 1 / 2.75, 1},            // first landing
        {Ease::BounceOut, 1.5 / 2.75, 0.75},       // top of the first rebound
        {Ease::BounceOut, 0.5, 0.765625},          // 7.5625 * (1/22)^2 + 0.75
        {Ease::BounceOut, 2 / 2.75, 1},            // second landing
        {Ease::BounceOut, 2.25 / 2.75, 0.9375},    // top of the second rebound
        {Ease::BounceOut, 2.5 / 2.75, 1},          // third landing
        {Ease::BounceOut, 2.625 / 2.75, 0.984375}, // top of the last rebound
        {Ease::BounceOut, 0.8, 7.5625 * std::pow(0.8 - 2.25 / 2.75, 2) + 0.9375},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.e) << " at " << c.t);
        // Landings such as 1 / 2.75 lie where two arcs meet, and rounding may pick either; both
        // give 1 there, within the tolerance.
        EXPECT_NEAR(ease(c.e, c.t), c.expected, 1e-12);
    }
}

TEST(Ease, BackOutOvershoots) {
    double peak = 0;
    // The top is about 1.1, near t = 0.58, so steps of 0.01 come close enough for the limits
    // below.
    for (int i = 0; i <= 100; ++i) peak = std::max(peak, ease(Ease::BackOut, i / 100.0));
    EXPECT_GT(peak, 1.09);
    EXPECT_LT(peak, 1.11);
}

TEST(Ease, BounceOutRisesOnEachFallAndDipsOnEachRebound) {
    // Rising up to each landing; falling from each landing to the next rebound top.
    struct Piece {
        double from, to;
        bool rising;
    };
    const Piece pieces[] = {
        {0, 1 / 2.75, true},
        {1 / 2.75, 1.5 / 2.75, false},
        {1.5 / 2.75, 2 / 2.75, true},
        {2 / 2.75, 2.25 / 2.75, false},
        {2.25 / 2.75, 2.5 / 2.75, true},
        {2.5 / 2.75, 2.625 / 2.75, false},
        {2.625 / 2.75, 1, true},
    };
    for (const auto& p : pieces) {
        SCOPED_TRACE(testing::Message() << p.from << " to " << p.to);
        const int n = 50;
        // Samples start just after the piece's edge and end just before it, since rounding at a
        // shared edge could select the neighbouring arc.
        double prev = ease(Ease::BounceOut, p.from + 1e-9);
        for (int i = 1; i <= n; ++i) {
            double t = p.from + (p.to - p.from) * i / n - (i == n ? 1e-9 : 0);
            double v = ease(Ease::BounceOut, t);
            if (p.rising) EXPECT_GE(v, prev - 1e-12); else EXPECT_LE(v, prev + 1e-12);
            EXPECT_GE(v, 0);
            EXPECT_LE(v, 1 + 1e-12);
            prev = v;
        }
    }
}

TEST(Ease, MonotonicCurvesNeverGoBack) {
    // BackOut and BounceOut are left out because they do go back. The comparison is strict, and
    // even a flat stretch such as QuadIn from 0 to 0.01 gains 0.0001.
    for (Ease e : {Ease::Linear, Ease::SineOut, Ease::QuadOut, Ease::SineInOut, Ease::QuadIn}) {
        SCOPED_TRACE(static_cast<int>(e));
        double prev = 0;
        for (int i = 1; i <= 100; ++i) {
            double v = ease(e, i / 100.0);
            EXPECT_GT(v, prev);
            prev = v;
        }
    }
}

}  // namespace
}  // namespace pintalo
