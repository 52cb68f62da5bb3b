// Back in the same moment as the tap that opens a model, before its figure file has been
// read: both tracing activities report the model being opened, with " 0".

#include <gtest/gtest.h>

#include "activities/circuit_board_art/CircuitSession.h"
#include "activities/doodle_art/DoodleSession.h"

namespace pintalo {
namespace {

struct Fixture {
    std::string models;
    std::string file() const { return "<CircuitArt>" + models + "</CircuitArt>"; }
};

// Three one-segment models with their own names.
Fixture threeModels() {
    Fixture f;
    for (const char* name : {"Apple", "Boat", "Cloud"})
        f.models += std::string("<dots name=\"") + name +
                    "\" x=\"0\" y=\"0\"><part1><dot xPos=\"-50\" yPos=\"0\"/><dot xPos=\"50\" yPos=\"0\"/></part1></dots>";
    return f;
}

template <class S, class O>
struct Kind {
    using Session = S;
    using Options = O;
    static const char* prefix();
};
using Doodle = Kind<testing::DoodleSession, testing::DoodleSessionOptions>;
using Circuit = Kind<testing::CircuitSession, testing::CircuitSessionOptions>;
template <>
const char* Doodle::prefix() { return "Doodle Art : Model Percentage Completion"; }
template <>
const char* Circuit::prefix() { return "Circuit Board Art : Model Percentage Completion"; }

template <class K>
class BackBeforeRead : public ::testing::Test {};
using Kinds = ::testing::Types<Doodle, Circuit>;
TYPED_TEST_SUITE(BackBeforeRead, Kinds);

TYPED_TEST(BackBeforeRead, ReportsTheModelBeingOpenedWithNothingDone) {
    typename TypeParam::Options o;
    o.figureFile = threeModels().file();
    typename TypeParam::Session s(o);
    s.enter();
    auto backAtTheTap = [&](const std::string& level) {
        Container* sheet = s.frame().chooserSheet();
        ASSERT_NE(sheet, nullptr);
        DisplayObject* button = sheet->getChildByName(level);
        ASSERT_NE(button, nullptr);
        Point p = stageCentreOf(*button);
        auto mark = s.mark();
        s.backend().press(0, p);
        s.backend().release(0, p);
        ASSERT_EQ(s.clip()->currentView(), 2) << "the tap opened the model";
        ASSERT_EQ(s.tracer(), nullptr) << "the figure has not been read yet";
        s.activity()->bt_back();
        s.pass(1600);
        EXPECT_EQ(s.linesSince(mark, "analytics"),
                  std::vector<std::string>{std::string("analytics\t") + TypeParam::prefix() + "\t" +
                                           (level == "level1" ? "Apple" : "Boat") + " 0"});
        EXPECT_EQ(s.clip()->currentView(), 1);
    };
    // The first opening of the visit, then one after another model was opened and left.
    backAtTheTap("level1");
    s.openModel("level3");
    s.activity()->bt_back();
    s.pass(1600);
    backAtTheTap("level2");
}

}  // namespace
}  // namespace pintalo
