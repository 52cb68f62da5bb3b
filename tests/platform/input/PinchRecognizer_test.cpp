/*
 * Feeds PinchRecognizer with touches, first directly and then through an InputDispatcher, and
 * checks the phases, scale factors and centre it reports. Each Change carries the factor since the
 * previous report, so multiplying the factors gives the ratio of the last finger distance to the
 * first. The helper run() does that multiplication and writes the phases as letters, which makes a
 * whole gesture comparable as one string.
 */
#include "platform/input/PinchRecognizer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/display/Shape.h"
#include "platform/display/Stage.h"

namespace pintalo {
namespace {

struct Step {
    char op;  // 'd'own, 'm'ove, 'u'p
    int id;
    Point p;
};

struct Result {
    std::string phases;  // B, C, E in order
    double product = 1;  // of the Change factors
    Point lastCentre;
};

Result run(PinchRecognizer& r, const std::vector<Step>& steps) {
    Result out;
    r.onPinch = [&](const PinchRecognizer::Update& u) {
        out.phases += u.phase == Event::Phase::Begin ? 'B' : u.phase == Event::Phase::Change ? 'C' : 'E';
        // Starts from 1, so a run without any Change leaves the ratio at 1.
        if (u.phase == Event::Phase::Change) out.product *= u.scale;
        out.lastCentre = u.centre;
    };
    for (const auto& s : steps) {
        if (s.op == 'd') r.touchDown(s.id, s.p);
        if (s.op == 'm') r.touchMove(s.id, s.p);
        if (s.op == 'u') r.touchUp(s.id, s.p);
    }
    return out;
}

TEST(PinchRecognizer, IncrementalFactorsMultiplyToTheWholePinch) {
    struct Case {
        const char* what;
        std::vector<Step> steps;
        std::string phases;
        double wholeRatio;
        Point lastCentre;
    };
    // In the first case the distance goes 100, 150, 200, 250: factors 1.5, 4/3 and 1.25, together
    // 2.5. In the second, the finger lifts at 50 after last moving to 20, so the lift itself gives
    // a third Change, 130 to 100, before the End. When the fingers meet, the distance is 0 and
    // nothing is reported; the next move is measured from the last usable distance, 40 against
    // 100.
    const Case cases[] = {
        {"spread apart in steps",
         {{'d', 0, {100, 100}}, {'d', 1, {200, 100}}, {'m', 1, {250, 100}}, {'m', 0, {50, 100}},
          {'m', 1, {300, 100}}, {'u', 1, {300, 100}}},
         "BCCCE", 250.0 / 100.0, {175, 100}},
        {"pinch in, lifting away from the last move",
         {{'d', 3, {0, 0}}, {'d', 7, {0, 200}}, {'m', 7, {0, 150}}, {'m', 3, {0, 20}}, {'u', 3, {0, 50}}},
         "BCCCE", 100.0 / 200.0, {0, 100}},
        {"one finger never pinches", {{'d', 0, {0, 0}}, {'m', 0, {50, 50}}, {'u', 0, {50, 50}}}, "", 1, {0, 0}},
        {"a third finger is ignored",
         {{'d', 0, {0, 0}}, {'d', 1, {100, 0}}, {'d', 2, {500, 500}}, {'m', 2, {900, 900}}, {'m', 1, {200, 0}},
          {'u', 2, {900, 900}}, {'u', 0, {0, 0}}},
         "BCE", 2, {100, 0}},
        {"fingers meeting hold the step back",
         {{'d', 0, {0, 0}}, {'d', 1, {100, 0}}, {'m', 1, {0, 0}}, {'m', 1, {40, 0}}, {'u', 1, {40, 0}}},
         "BCE", 40.0 / 100.0, {20, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PinchRecognizer r;
        Result got = run(r, c.steps);
        EXPECT_EQ(got.phases, c.phases);
        // Compared with a tolerance, since the product of rounded factors need not equal the ratio
        // exactly.
        EXPECT_NEAR(got.product, c.wholeRatio, 1e-9);
        EXPECT_EQ(got.lastCentre, c.lastCentre);
        EXPECT_FALSE(r.isPinching());
    }
}

TEST(PinchRecognizer, AThirdFingerTakesOverWhenOneOfThePairLifts) {
    PinchRecognizer r;
    Result got = run(r, {{'d', 0, {0, 0}}, {'d', 1, {100, 0}}, {'d', 2, {0, 300}}, {'u', 1, {100, 0}},
                         {'m', 2, {0, 600}}});
    // The first pair ends and a new one begins between fingers 0 and 2. Its starting distance is
    // 300, so moving to 600 gives 2 and nothing carries over from the old 100.
    EXPECT_EQ(got.phases, "BEBC");
    EXPECT_DOUBLE_EQ(got.product, 2.0);
    EXPECT_TRUE(r.isPinching());
}

TEST(PinchRecognizer, FollowsADispatcherOnlyInsideItsArea) {
    Stage stage(400, 400);
    auto& board = stage.add<Container>();
    auto& s = board.add<Shape>();
    s.graphics().beginFill(Color::fromRgb(0));
    s.graphics().drawRect(0, 0, 200, 200);
    s.graphics().endFill();
    InputDispatcher input(stage);
    // Declared outside the block below because the recogniser still reports an End while it is
    // being destroyed.
    std::string phases;
    double product = 1;
    {
        PinchRecognizer r;
        r.onPinch = [&](const PinchRecognizer::Update& u) {
            phases += u.phase == Event::Phase::Begin ? 'B' : u.phase == Event::Phase::Change ? 'C' : 'E';
            if (u.phase == Event::Phase::Change) product *= u.scale;
        };
        r.attach(input, &board);
        input.pointerDown(0, {50, 50});
        input.pointerDown(1, {300, 300});  // outside the board: not part of a pinch
        input.pointerMove(1, {350, 350});
        input.pointerDown(2, {150, 50});
        // Leaves the board, which ends at x = 200, but the touch began on it and stays in the
        // pinch. The distance to finger 0 grows from 100 to 200, hence the factor 2.
        input.pointerMove(2, {250, 50});
        EXPECT_EQ(phases, "BC");
        EXPECT_DOUBLE_EQ(product, 2.0);
    }
    EXPECT_EQ(phases, "BCE") << "destroying the recogniser ends the pinch and detaches it";
    input.pointerMove(2, {350, 50});
    input.pointerUp(2, {350, 50});
    EXPECT_EQ(phases, "BCE");
}

}  // namespace
}  // namespace pintalo
