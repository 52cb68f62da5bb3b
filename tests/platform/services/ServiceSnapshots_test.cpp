// Pictures of the service screens at 1080x1920, drawn by the real renderer. Set
// PINTALO_SNAPSHOT_DIR to keep them; otherwise they go to a temporary directory.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "platform/anim/Scheduler.h"
#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/input/InputDispatcher.h"
#include "platform/log/Log.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextEngine.h"
#include "platform/services/ads/DemoAdKit.h"
#include "platform/services/rating/AppRatingPrompt.h"
#include "platform/services/rating/GateCardArt.h"
#include "platform/services/screens/HouseArt.h"
#include "platform/store/StoreDatabase.h"
#include "shell/services/TempDir.h"

using namespace pintalo;

namespace {

// Colours as the renderer stores them may differ from ours by a rounding step.
::testing::AssertionResult near(Color actual, Color expected) {
    auto ch = [](double a, double b) { return std::abs(a - b) * 255 <= 2.5; };
    if (ch(actual.r, expected.r) && ch(actual.g, expected.g) && ch(actual.b, expected.b))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << std::hex << actual.rgb() << " is not " << expected.rgb();
}

class ServiceSnapshots : public ::testing::Test {
protected:
    ServiceSnapshots() : stage(1080, 1920), kit(stage, scheduler) {
        log::setQuiet(true);
        TextEngine::ensureStarted();
        const char* keep = std::getenv("PINTALO_SNAPSHOT_DIR");
        out = keep ? std::filesystem::path(keep) : dir.path();
        std::filesystem::create_directories(out);
        // Something of the app behind the services: the menu's light fill and a few tiles.
        stage.setBackground(Color::fromRgb(0xEEEEEE));
        auto& app = stage.add<Shape>();
        const Color tiles[] = {HouseArt::Berry, HouseArt::Sky, HouseArt::Leaf, HouseArt::Grape};
        for (int i = 0; i < 6; ++i) {
            app.graphics().beginFill(tiles[i % 4]);
            app.graphics().drawRoundRect(40 + (i % 2) * 520, 160 + (i / 2) * 560, 480, 520, 48);
            app.graphics().endFill();
        }
        kit.initialise();
        kit.createPlacement("banner", AdCodes::SizeAutoBanner);
        kit.createPlacement("inter", AdCodes::SizeFullScreen);
        kit.createPlacement("reward", AdCodes::SizeRewarded);
        kit.addToView("banner");
        pass(2100);
    }
    ~ServiceSnapshots() override { log::setQuiet(false); }

    void pass(double ms) {
        double end = now + ms;
        while (now < end) {
            now = std::min(end, now + 1000.0 / 60);
            scheduler.advanceTo(now);
        }
    }
    Image shot(const std::string& name) {
        Image image = Renderer::drawFresh(stage);
        EXPECT_TRUE(image.writePng((out / name).string()));
        return image;
    }

    test::TempDir dir;
    std::filesystem::path out;
    Stage stage;
    Scheduler scheduler;
    DemoAdKit kit;
    double now = 0;
};

TEST_F(ServiceSnapshots, DemoBannerSitsInTheBottomStrip) {
    Image image = shot("demo-banner.png");
    ASSERT_EQ(image.width(), 1080);
    // The strip is the banner's deep sky colour at its edges, the app's drawing above it.
    EXPECT_TRUE(near(image.colorAt(2, 1919), HouseArt::mixWhite(HouseArt::Sky, 0.78)));
    EXPECT_TRUE(near(image.colorAt(540, 1920 - 72), HouseArt::Sky));
    EXPECT_TRUE(near(image.colorAt(2, 1920 - 144 - 2), Color::fromRgb(0xEEEEEE)));
}

TEST_F(ServiceSnapshots, DemoInterstitialCoversTheScreen) {
    ASSERT_TRUE(kit.show("inter"));
    Image image = shot("demo-interstitial.png");
    EXPECT_TRUE(near(image.colorAt(300, 30), HouseArt::mixWhite(HouseArt::Sun, 0.78)));
    // The close button: a Berry face inside a white ring, the white cross at its centre.
    const double cx = 1080 * 0.88, cy = 1920 * 0.09, r = 1080 * 0.07;
    EXPECT_TRUE(near(image.colorAt(int(cx + r * 0.7), int(cy)), HouseArt::Berry));
    EXPECT_TRUE(near(image.colorAt(int(cx + r * 0.95), int(cy)), HouseArt::White));
    EXPECT_TRUE(near(image.colorAt(int(cx), int(cy)), HouseArt::White));
}

TEST_F(ServiceSnapshots, DemoRewardedAdvertCountsDown) {
    ASSERT_TRUE(kit.show("reward"));
    pass(2200);
    Image image = shot("demo-reward.png");
    EXPECT_TRUE(near(image.colorAt(300, 30), HouseArt::mixWhite(HouseArt::Grape, 0.78)));
    pass(3000);
    shot("demo-reward-done.png");
}

// The grown-ups' gate first, then, past its right numeral, the card with the answers.
TEST_F(ServiceSnapshots, GrownUpsGateThenRatingPromptCard) {
    StoreDatabase db(dir.path() / "stores");
    AppRatingPrompt::Options options;
    options.random = [n = uint64_t{0}]() mutable { return n += 0x9E3779B97F4A7C15ull; };
    AppRatingPrompt prompt(stage, scheduler, db.open("RatingPrompt"), options);
    prompt.create({"com.example", "Did you enjoy playing this art game?", "Please Rate Pintalo. It is very helpful!",
                   {"Yes, Rate Now", "No, Give Feedback", "Ask me later"}},
                  {0, 0, 0, 0});
    prompt.appLaunched();
    ASSERT_TRUE(prompt.gateShowing());
    Image gate = shot("grown-ups-gate.png");
    // The screen behind the card is dimmed (the menu fill alone sums to 2.8).
    Color corner = gate.colorAt(2, 2);
    EXPECT_LT(corner.r + corner.g + corner.b, 2.0);
    // Each numeral button has a face of its own colour.
    const Color faces[] = {HouseArt::Berry, HouseArt::Sky, HouseArt::Leaf, HouseArt::Grape};
    for (size_t i = 0; i < GateCardArt::ChoiceNames.size(); ++i) {
        const Rect r = stage.findDescendant(GateCardArt::ChoiceNames[i])->getBounds(nullptr);
        EXPECT_TRUE(near(gate.colorAt(int(r.x + r.width * 0.12), int(r.y + r.height * 0.5)), faces[i])) << i;
    }

    InputDispatcher input(stage);
    const GateQuestion& q = prompt.gateQuestion();
    const auto right = std::find(q.choices.begin(), q.choices.end(), q.answer) - q.choices.begin();
    const Rect r = stage.findDescendant(GateCardArt::ChoiceNames[right])->getBounds(nullptr);
    input.pointerDown(0, r.centre());
    input.pointerUp(0, r.centre());
    ASSERT_TRUE(prompt.answersShowing());
    Image card = shot("rating-prompt.png");
    corner = card.colorAt(2, 2);
    EXPECT_LT(corner.r + corner.g + corner.b, 2.0);
}

}  // namespace
