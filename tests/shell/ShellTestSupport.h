/*
 * Builds an assets folder out of links, starts the app on it and gives tests short ways to tap,
 * wait and read what happened. ShellSession owns the backend, whose factory creates the document
 * and a registry holding one activity. Each ShellTestActivity writes to the session's ActivityLog,
 * which outlives the individual activities, so tests can compare calls and counts across several
 * openings. Tests reach the menu with toMenu() before opening the activity from its tile.
 */
#pragma once
// A headless app session running the real MainDoc over the shipped shell packages, with a
// test activity registered under a real tile name.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/driver/ObjectPath.h"
#include "frame/Activity.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/backend/Platform.h"
#include "platform/display/Clip.h"
#include "platform/display/Stage.h"
#include "platform/script/OutputLines.h"
#include "shell/MainDoc.h"

namespace pintalo::testing {

// What every test activity did, in order, across all of them.
struct ActivityLog {
    std::vector<std::string> calls;
    int alive = 0;
    int maxAlive = 0;
    int made = 0;
};

// The smallest activity: it shows its chooser view, places the home button and records
// every call the shell makes.
class ShellTestActivity : public Activity, public RewardedUnlock {
public:
    // The live count is raised before it is compared, so maxAlive includes the new activity.
    // Opening, leaving and opening again gives made 2 and maxAlive 1; an overlap would leave
    // maxAlive at 2 even after one of them is destroyed.
    ShellTestActivity(Platform& platform, ActivityLog& log) : platform_(platform), log_(log) {
        ++log_.made;
        log_.maxAlive = std::max(log_.maxAlive, ++log_.alive);
    }
    ~ShellTestActivity() override { --log_.alive; }

    void setHome(Clip& clip, DisplayObject& home) override {
        log_.calls.push_back("setHome");
        // Held weakly, so the activity does not keep the clip alive.
        clip_ = clip.weakAs<Clip>();
        clip.gotoAndStop(1);
        home.setPosition(60, 60);
    }
    void bt_back() override { log_.calls.push_back("bt_back"); }
    void checkInter(bool loaded) override { log_.calls.push_back(loaded ? "checkInter true" : "checkInter false"); }
    void play_bg_sound() override {
        // Logged before the switch is looked at, so the call is recorded even when no music
        // starts. Stopping the old channel before replacing it keeps a repeated call from playing
        // the music twice over.
        log_.calls.push_back("play_bg_sound");
        if (musicOn) {
            bgSoundChannel_.stop();
            bgSoundChannel_ = platform_.sound().play("Sounds/Bg.mp3");
        }
    }
    void removeAllStuff() override { log_.calls.push_back("removeAllStuff"); }
    SoundChannel& bgSoundChannel() override { return bgSoundChannel_; }
    const std::string& flurryParent() const override { return parent_; }
    const std::string& flurryAction() const override { return action_; }
    void fn_RewardAdCompleted() override { log_.calls.push_back("fn_RewardAdCompleted"); }

    void report(std::string parent, std::string action) {
        // Stored before the dispatch because listeners fetch the values through flurryParent() and
        // flurryAction(), which return references to these members.
        parent_ = std::move(parent);
        action_ = std::move(action);
        platform_.stage().dispatchEvent("FlurryEvent");
    }
    Clip* clip() const { return clip_.get(); }

    bool musicOn = true;

private:
    Platform& platform_;
    ActivityLog& log_;
    WeakHandle<Clip> clip_;
    SoundChannel bgSoundChannel_;
    std::string parent_, action_;
};

// The factory built in start() captures this, so a session has to stay where it was constructed.
class ShellSession {
public:
    explicit ShellSession(const std::filesystem::path& dir, std::string arch = "x86_64", std::string platform = "desktop",
                          int width = 540, int height = 960)
        : out_(sink_), dir_(dir) {
        namespace fs = std::filesystem;
        fs::path assets = dir / "assets";
        fs::create_directories(assets);
        for (const char* shipped : {"Shell.svg", "Chrome.svg", "LoadingScreen.svg", "manifest.xml", "Sounds", "fonts"}) {
            // With an error code a link that cannot be made does not throw, so a second session on
            // the same directory carries on with the links already there.
            std::error_code ec;
            fs::create_symlink(fs::path(PINTALO_ASSETS_DIR) / shipped, assets / shipped, ec);
        }
        std::error_code ec;
        fs::create_symlink(fs::path(PINTALO_TEST_DATA) / "packages/shell/Placement3d.svg", assets / "Placement3d.svg", ec);
        options_.width = width;
        options_.height = height;
        options_.storageDir = dir / "storage";
        options_.assetsDir = assets;
        options_.headless = true;
        options_.seed = 3;
        options_.arch = std::move(arch);
        options_.platform = std::move(platform);
        options_.ads = AdsKind::Script;
        start();
    }

    void start() {
        backend_ = std::make_unique<HeadlessBackend>(options_, [this](Platform& p) -> std::unique_ptr<App> {
            // Built inside the factory because the registry is moved into the document, so each
            // run needs a new one. doc_ and last_ are set here too and only observe: the document
            // and the activity are owned elsewhere.
            ActivityRegistry registry;
            registry.add("Placement3d", [this](Platform& pl) {
                auto a = std::make_unique<ShellTestActivity>(pl, log);
                last_ = a.get();
                return a;
            });
            auto doc = std::make_unique<MainDoc>(p, std::move(registry));
            doc_ = doc.get();
            return doc;
        }, out_);
    }

    HeadlessBackend& backend() { return *backend_; }
    MainDoc& doc() { return *doc_; }
    Stage& stage() { return backend_->platform().stage(); }
    // last_ keeps its value after the activity is destroyed, so it is handed out only while the
    // host reports one running.
    ShellTestActivity* activity() { return doc_->host().running() ? last_ : nullptr; }
    void pass(double ms) { backend_->pass(ms); }
    // Waits through the splash into the menu.
    void toMenu() { pass(2500); }

    // Taps at the centre of the visible part of a drawn object.
    void tapObject(const DisplayObject& o) {
        // Aiming at the visible part matters for a tile scrolled partly out of view, where the
        // centre of the full bounds could lie outside the window.
        Rect r = objectpath::visibleScreenPart(o, stage());
        Point c = r.centre();
        backend_->press(0, c);
        backend_->release(0, c);
        backend_->frame();
    }
    DisplayObject* tile(const std::string& name) { return stage().findDescendant(name); }
    // Opens the test activity from its tile, and lets the package load.
    void openTestActivity() {
        // The tile is dereferenced unchecked, so the menu must be on screen.
        tapObject(*tile("Placement3d"));
        pass(100);
    }

    std::vector<std::string> linesStartingWith(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& l : out_.lines())
            if (l.rfind(prefix, 0) == 0) out.push_back(l);
        return out;
    }

    // Declared before backend_, and so destroyed after it: activities still alive at teardown
    // lower the live count in their destructor. In the same way sink_ comes before out_, which is
    // constructed from it.
    ActivityLog log;

private:
    std::ostringstream sink_;
    OutputLines out_;
    std::filesystem::path dir_;
    PlatformOptions options_;
    std::unique_ptr<HeadlessBackend> backend_;
    MainDoc* doc_ = nullptr;
    ShellTestActivity* last_ = nullptr;
};

}  // namespace pintalo::testing
