// The soak's lost-work check on purpose-made runs of the real app: half a model done, Back,
// a restart, the model opened again. The work must come back, and the watch must notice
// when it does not.

#include <gtest/gtest.h>

#include <fstream>

#include "Monkey.h"
#include "activities/copy_the_mosaic/CopyTheMosaic.h"
#include "activities/doodle_art/DoodleArt.h"
#include "activities/figure_tracing/TracingTutorial.h"

namespace pintalo::soak {
namespace {

class HalfDone : public ::testing::Test {
protected:
    HalfDone() : app(11) { toMenu(); }

    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            app.backend().frame();
            if (auto f = watch.observe(app)) failures.push_back(*f);
        }
    }
    void toMenu() {
        for (int i = 0; i < 600 && !(app.doc() && app.doc()->shellView() == MainDoc::MenuScreen); ++i) frames(1);
        ASSERT_EQ(app.doc()->shellView(), MainDoc::MenuScreen);
    }
    void restart() {
        watch.forgetBoard();
        app.line("restart");
        toMenu();
    }
    // Into the activity, then the model from the chooser, until its board is up.
    void open(const std::string& activity, const std::string& model, const std::function<bool()>& built) {
        app.doc()->host().loadAndCall(activity);
        // The chooser's scroll view opens once the activity has read what the chooser needs.
        for (int i = 0; i < 120 && !objectpath::findVisible(app.stage(), "container"); ++i) frames(1);
        ASSERT_NE(app.frame(), nullptr);
        app.frame()->tapModel(model);
        // Through a tutorial, as a child would.
        for (int i = 0; i < 600 && !built(); ++i) {
            frames(1);
            if (TracingTutorial* t = tutorial()) {
                if (t->page() < TracingTutorial::Pages) {
                    app.line("tap next1");
                } else {
                    frames(60);
                    app.line("tap okStart");
                }
            }
        }
        ASSERT_TRUE(built());
    }
    // The two activities these runs play.
    CopyTheMosaic* mosaic() { return dynamic_cast<CopyTheMosaic*>(app.activity()); }
    DoodleArt* doodle() { return dynamic_cast<DoodleArt*>(app.activity()); }
    TracingTutorial* tutorial() {
        TracingTutorial* t = doodle() ? doodle()->tutorial() : nullptr;
        return t && t->showing() ? t : nullptr;
    }
    bool mosaicUp() { return mosaic() && mosaic()->painting(); }
    bool doodleUp() {
        FigureTracer* t = doodle() ? doodle()->tracer() : nullptr;
        return t && t->offering() && !tutorial();
    }
    void back() {
        app.line("key back");
        frames(120);
    }
    // Traces the offered segment along its line.
    void traceOne() {
        FigureTracer& t = *doodle()->tracer();
        Container& board = t.board();
        Point a = board.localToGlobal(t.segmentStart()), b = board.localToGlobal(t.segmentEnd());
        app.backend().press(0, a);
        frames(1);
        for (double f : {0.25, 0.5, 0.75, 1.0, 1.1, 1.2}) app.backend().move(0, {a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f});
        frames(1);
        app.backend().release(0, {a.x + (b.x - a.x) * 1.2, a.y + (b.y - a.y) * 1.2});
        frames(2);
    }

    SoakApp app;
    ProgressWatch watch;
    std::vector<std::string> failures;
};

TEST_F(HalfDone, MosaicDrawingComesBackAfterBackAndRestart) {
    open("CopyTheMosaic", "_0", [this] { return mosaicUp(); });
    ASSERT_TRUE(app.line("solve 5"));
    frames(1);
    const std::string key = "CopyTheMosaic/" + mosaic()->objectName();
    back();
    ASSERT_EQ(watch.saved().at(key).size(), 5u);
    restart();
    open("CopyTheMosaic", "_0", [this] { return mosaicUp(); });
    EXPECT_EQ(failures, std::vector<std::string>());
    int restored = 0;
    for (int k = 0; k < mosaic::kCells; ++k) restored += mosaic()->rules()->isRestored(k);
    EXPECT_EQ(restored, 5);
}

TEST_F(HalfDone, WatchReportsAMosaicDrawingLostBeforeTheRestart) {
    open("CopyTheMosaic", "_0", [this] { return mosaicUp(); });
    ASSERT_TRUE(app.line("solve 3"));
    frames(1);
    back();
    // The saved drawings vanish while the app is away.
    std::ofstream(app.storage() / mosaic::SavedDrawings::kPath, std::ios::trunc) << mosaic::SavedDrawings::kPlaceholder;
    restart();
    open("CopyTheMosaic", "_0", [this] { return mosaicUp(); });
    ASSERT_FALSE(failures.empty());
    EXPECT_NE(failures.front().find("restored {} but {"), std::string::npos) << failures.front();
}

TEST_F(HalfDone, DoodleSegmentsComeBackAfterBackAndRestart) {
    open("DoodleArt", "level1", [this] { return doodleUp(); });
    traceOne();
    traceOne();
    ASSERT_EQ(doodle()->tracer()->drawnSegments().size(), 2u);
    const std::string key = "DoodleArt/" + doodle()->objectName();
    back();
    ASSERT_EQ(watch.saved().at(key).size(), 2u);
    restart();
    open("DoodleArt", "level1", [this] { return doodleUp(); });
    EXPECT_EQ(failures, std::vector<std::string>());
    EXPECT_EQ(doodle()->tracer()->drawnSegments().size(), 2u);
}

}  // namespace
}  // namespace pintalo::soak
