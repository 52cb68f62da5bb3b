#pragma once
// A seeded "monkey": plays the real app as a small child would, for a long virtual time, and
// checks after every frame and every action that nothing has gone wrong.
//
// Actions (weighted, from one seeded engine): taps on visible objects that take taps (more
// often on buttons, tiles, overlay and cover buttons), taps anywhere, drags and swipes,
// tracing the offered segment (well, sloppily or not at all), painting cells, pinches,
// several fingers at once, scrolling the menu to a built activity's tile, the back key, losing and regaining the foreground, advert notices, the prompt's answers,
// `solve` (whole or a few cells), long waits, restarts, and now and then a fresh backend.
//
// Invariants: at most one activity object; the shell's root view is 1, 2 or 3; an activity
// runs only on the activity screen and never on the menu; no screen is left blank; the app
// ends only when the back key asked it to; after every restart the menu comes back; the saved
// files (SavedData/*.xml) always read as XML (or an activity's placeholder word); a restart
// never changes them; and a model's saved progress is what the child had when leaving it
// (the ProgressWatch).

#include <algorithm>
#include <cctype>
#include <cmath>
#include <deque>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "CompletionSweep.h"
#include "SoakApp.h"
#include "app/driver/ObjectPath.h"
#include "platform/display/Container.h"
#include "platform/files/Xml.h"
#include "platform/input/PointerEvents.h"

namespace pintalo::soak {

// What a model's saved progress is, as the child would see it: the mosaic's correct cells,
// or the number of segments drawn in a tracing picture (none ever for Circuit Board Art,
// which keeps nothing).
using Progress = std::set<int>;

// Follows every model's saved progress from what the child did (the soak starts on empty
// storage, so everything starts empty): Back from an unfinished model saves what was on the
// board; completing or resetting a model clears it; nothing else changes it, least of all a
// restart. Whenever a model's board is up, what it restored must be the saved progress.
class ProgressWatch {
public:
    // Looks at the app now; a failure message when a board restored something else.
    std::optional<std::string> observe(SoakApp& app) {
        std::optional<Board> now = boardOf(app);
        std::optional<std::string> failure;
        // A reset opening (built or still reading) starts from nothing.
        if (now && now->reset && now->opening && !now->key.empty()) {
            saved_[now->key].clear();
            pendingClears_.erase(now->key);
            kept_.erase(now->key);
        }
        if (now && now->playing) {
            auto& expected = saved_[now->key];
            if (now->restored != expected)
                failure = now->key + " (opened by " + now->reason + ") restored " + describe(now->restored) +
                          " but " + describe(expected) + " was saved";
        }
        if (now && now->completed) {
            saved_[now->key].clear();
            pendingClears_.erase(now->key);
            kept_.erase(now->key);
        }
        // Back from an unfinished model: the frame went from playing to waiting or the chooser.
        if (last_ && last_->playing && !last_->keepsNothing && now && !now->playing && !now->completed &&
            now->activity == last_->activity && now->leftByBack) {
            saved_[last_->key] = last_->progress;
            pendingClears_.erase(last_->key);
            kept_.erase(last_->key);
            if (!last_->progress.empty()) ++halfDoneBacks_;
        }
        // Left some other way: what was kept while it was up is what the file holds.
        if (last_ && last_->playing && !(now && now->playing)) applyKept(last_->key);
        if (now && now->playing && !now->restored.empty() && !(last_ && last_->playing)) ++restoredOpenings_;
        if (!now || now->playing || now->completed) last_ = now;
        else last_.reset();
        return failure;
    }
    // The app went to the background or is about to exit: it keeps the work of the model
    // being played as Back would store it. The board still up keeps what it restored; the
    // kept work counts once the board is left without a Back (a restart, say).
    void workKept(SoakApp& app) {
        std::optional<Board> now = boardOf(app);
        if (!now || !now->playing || now->keepsNothing) return;
        kept_[now->key] = now->progress;
        pendingClears_.erase(now->key);
    }
    // A restart or a new activity: whatever was on the board was not saved, beyond what the
    // app kept of it.
    void forgetBoard() {
        last_.reset();
        for (const auto& [key, progress] : kept_) saved_[key] = progress;
        kept_.clear();
        for (const auto& key : pendingClears_) saved_[key].clear();
        pendingClears_.clear();
    }
    // A confirmed reset seen on disk before its reopening: the board still up keeps what it
    // restored, the next opening (after a restart, say, that came before the reopening)
    // brings nothing back. A Back before then saves the board again.
    void noteCleared(const std::string& key) {
        pendingClears_.insert(key);
        kept_.erase(key);
    }
    const std::map<std::string, Progress>& saved() const { return saved_; }
    // Backs from a model with something done, and openings that brought something back.
    int halfDoneBacks() const { return halfDoneBacks_; }
    int restoredOpenings() const { return restoredOpenings_; }

    static std::string describe(const Progress& p) {
        std::string s = "{";
        for (int k : p) s += (s.size() > 1 ? "," : "") + std::to_string(k);
        return s + "}";
    }

private:
    struct Board {
        const void* activity = nullptr;
        std::string key;       // activity and model name
        bool playing = false;  // built, and the frame in its playing state
        bool completed = false;
        bool reset = false;    // opened by a confirmed reset
        bool opening = false;  // the frame in its playing state, the board built or not
        std::string reason;
        bool leftByBack = false;
        bool keepsNothing = false;  // every opening starts afresh (Circuit Board Art)
        Progress restored;     // what the opening brought back
        Progress progress;     // what the child has now
    };

    static Progress count(int n) {
        Progress p;
        for (int i = 0; i < n; ++i) p.insert(i);
        return p;
    }

    static std::optional<Board> boardOf(SoakApp& app) {
        ActivityFrame* frame = app.frame();
        if (!frame) return std::nullopt;
        Board b;
        b.activity = app.activity();
        const auto state = frame->state();
        b.reset = frame->reason() == OpenReason::Reset;
        static const char* reasons[] = {"icon tap", "replay", "next", "reset", "reward"};
        b.reason = reasons[static_cast<int>(frame->reason())];
        b.completed = state == ActivityFrame::State::Completed;
        b.leftByBack = state == ActivityFrame::State::Waiting || state == ActivityFrame::State::Chooser;
        b.opening = state == ActivityFrame::State::Playing;
        // A board still being read: only its name may be known (a reset reopens the same model).
        auto unbuilt = [&](const std::string& prefix, const std::string& name) -> std::optional<Board> {
            if (!name.empty()) b.key = prefix + name;
            if (b.leftByBack || (b.reset && b.opening)) return b;
            return std::nullopt;
        };
        const ActivityProbe* probe = app.probe();
        if (!probe) return std::nullopt;
        const std::string prefix = frame->settings().activityName + "/";
        const BoardReading board = probe->board();
        if (!board.built) return unbuilt(prefix, board.model);
        b.key = prefix + board.model;
        b.keepsNothing = probe->keepsNothing();
        b.playing = board.playable && state == ActivityFrame::State::Playing;
        b.restored = board.restored;
        b.progress = board.progress;
        return b;
        return std::nullopt;
    }

    void applyKept(const std::string& key) {
        auto it = kept_.find(key);
        if (it == kept_.end()) return;
        saved_[key] = it->second;
        kept_.erase(it);
    }

    std::map<std::string, Progress> saved_;
    std::map<std::string, Progress> kept_;  // kept on going away while the board stayed up
    std::set<std::string> pendingClears_;
    std::optional<Board> last_;
    int halfDoneBacks_ = 0;
    int restoredOpenings_ = 0;
};

struct SoakResult {
    double virtualMs = 0;
    int actions = 0;
    int restarts = 0;
    int completions = 0;
    int halfDoneBacks = 0;     // Backs from a model with something done
    int restoredOpenings = 0;  // openings that brought saved work back
    int rewardOpenings = 0;    // locked models opened by a rewarded advert
    std::map<std::string, double> msIn;  // virtual time in each activity (and the menu)
    std::map<std::string, int> entries;  // how often each activity was entered
    std::string failure;  // empty: every invariant held
};

class Monkey {
public:
    // Screens the seeds take in turn: the phone the app is drawn for, a big phone, 3:4
    // tablets, a 10:16 tablet, a tall 9:21 phone and a square screen.
    static constexpr int kScreens[][2] = {{540, 960},   {1080, 1920}, {768, 1024},  {800, 1280},
                                          {1536, 2048}, {1080, 2520}, {1024, 1024}, {2048, 2732}};
    static constexpr int kScreenCount = sizeof(kScreens) / sizeof(kScreens[0]);

    Monkey(uint64_t seed, double virtualMs)
        : seed_(seed),
          budgetMs_(virtualMs),
          rng_(seed * 0x9E3779B97F4A7C15ull + 1),
          app_(seed, kScreens[seed % kScreenCount][0], kScreens[seed % kScreenCount][1]) {
        app_.setObserver([this] { observeBoard(); });
    }

    SoakResult run() {
        // Every shipped model can be finished on this screen, on storage of its own.
        if (!sweepModels()) return result_;
        if (!waitForMenu("the first start")) return result_;
        preloadAdverts();
        while (result_.virtualMs < budgetMs_ && result_.failure.empty()) {
            step();
            ++result_.actions;
        }
        result_.rewardOpenings += app_.countLines("Opened By Reward Ad");
        result_.halfDoneBacks = watch_.halfDoneBacks();
        result_.restoredOpenings = watch_.restoredOpenings();
        return result_;
    }

private:
    // ---------------------------------------------------------------- helpers

    double uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng_); }
    int below(int n) { return n <= 0 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(rng_); }
    bool chance(double p) { return uniform(0, 1) < p; }
    Point anywhere() { return {uniform(0, app_.width()), uniform(0, app_.height())}; }
    static std::string at(Point p) { return std::to_string(static_cast<int>(p.x)) + " " + std::to_string(static_cast<int>(p.y)); }

    void note(const std::string& what) {
        std::ostringstream s;
        s << "#" << result_.actions << " t=" << static_cast<long long>(elapsed()) << "ms " << what;
        trail_.push_back(s.str());
        if (trail_.size() > 40) trail_.pop_front();
    }

    void fail(const std::string& why) {
        if (!result_.failure.empty()) return;
        std::ostringstream s;
        s << "seed " << seed_ << ", action " << result_.actions << ", at " << static_cast<long long>(elapsed())
          << " virtual ms: " << why << "\nlast actions:\n";
        for (const auto& t : trail_) s << "  " << t << "\n";
        result_.failure = s.str();
    }

    // One frame of the app, then the frame-by-frame checks.
    void frame() {
        app_.host().frame();
        checkFrame();
    }
    // After every input event and frame (the host tells): the watch looks at the board.
    void observeBoard() {
        if (!result_.failure.empty() || !app_.running()) return;
        if (running() != lastActivity_) {
            if (running()) ++result_.entries[app_.doc()->host().gameName()];
            watch_.forgetBoard();
            lastActivity_ = running();
        }
        if (auto f = watch_.observe(app_)) fail("lost work: " + *f);
    }
    Activity* running() { return app_.activity(); }
    // Virtual time over every session so far.
    double elapsed() { return result_.virtualMs = earlierSessionsMs_ + app_.backend().now(); }
    void pass(double ms) {
        const double end = app_.backend().now() + ms;
        while (app_.backend().now() + 1e-6 < end && result_.failure.empty()) frame();
    }

    bool waitForMenu(const std::string& after) {
        for (int i = 0; i < 600; ++i) {
            MainDoc* doc = app_.doc();
            if (doc && doc->shellView() == MainDoc::MenuScreen) return true;
            frame();
            if (!result_.failure.empty()) return false;
        }
        fail("the menu did not come back within 10 s after " + after);
        return false;
    }

    bool sweepModels() {
        SoakApp fresh(seed_, app_.width(), app_.height());
        CompletionSweep sweep(fresh);
        const ActivityRegistry builtIn = ActivityRegistry::builtIn();
        for (const auto& row : kSweptActivities) {
            if (!builtIn.has(row.name) || row.knownFaultyOn(app_.width(), app_.height())) continue;
            auto failures = sweep.run(row, row.soakStride);
            if (!failures.empty()) {
                fail("a shipped model cannot be finished: " + failures.front());
                return false;
            }
        }
        return true;
    }

    // ---------------------------------------------------------------- checks

    void checkFrame() {
        if (!result_.failure.empty() || !app_.running()) return;
        MainDoc* doc = app_.doc();
        if (!doc) return fail("the running app is not the shell");
        if (app_.count().alive > 1 || app_.count().most > 1)
            return fail(std::to_string(app_.count().most) + " activity objects alive at once");
        const int view = doc->shellView();
        if (view < 1 || view > 3) return fail("the shell's root view is " + std::to_string(view));
        Activity* running = doc->host().running();
        result_.msIn[view == MainDoc::ActivityScreen ? doc->host().gameName() : view == MainDoc::MenuScreen ? "menu" : "splash"] +=
            1000.0 / 60;
        if (running && view != MainDoc::ActivityScreen)
            return fail("an activity runs while the shell shows view " + std::to_string(view));
        if (view == MainDoc::MenuScreen && (running || doc->host().loading()))
            return fail("the menu shows while an activity runs or loads");
        // A blank activity screen: neither an activity nor a package on its way.
        blankFrames_ = (view == MainDoc::ActivityScreen && !running && !doc->host().loading()) ? blankFrames_ + 1 : 0;
        if (blankFrames_ > 300) return fail("the activity screen stayed blank for 5 s");
        splashFrames_ = view == MainDoc::SplashScreen ? splashFrames_ + 1 : 0;
        if (splashFrames_ > 900) return fail("the splash stayed up for 15 s");
        if (ActivityFrame* fr = app_.frame()) {
            bool completed = fr->state() == ActivityFrame::State::Completed;
            if (completed && !wasCompleted_) ++result_.completions;
            wasCompleted_ = completed;
        }
    }

    // Every saved file reads as XML, or is the placeholder its activity writes there.
    void checkSavedFiles() {
        if (const ActivityProbe* probe = app_.probe())
            if (auto placeholder = probe->savedPlaceholder())
                placeholders_[std::filesystem::path(placeholder->first).filename().string()] = placeholder->second;
        for (const auto& [name, text] : app_.savedFiles()) {
            if (auto it = placeholders_.find(name); it != placeholders_.end() && text == it->second) continue;
            XmlDocument doc = XmlDocument::parse(text);
            if (!doc.ok() || !doc.root())
                return fail("SavedData/" + name + " does not read as XML (" + doc.error() + "): " + text.substr(0, 200));
        }
    }

    // Whether the app asked for a rewarded advert since the last look.
    bool rewardAdShown() {
        const auto& lines = app_.lines().lines();
        bool shown = false;
        for (; scannedLines_ < lines.size(); ++scannedLines_) {
            const std::string& l = lines[scannedLines_];
            if (l.rfind("ads\tshow\t", 0) == 0 && l.find("reward") != std::string::npos) shown = true;
        }
        return shown;
    }

    // A rewarded advert is up: mostly watched to its end, sometimes closed early, sometimes
    // left alone.
    void watchRewardAd() {
        const double r = uniform(0, 1);
        if (r < 0.6) {
            note("ad reward, then dismissed");
            app_.line("ad reward");
            if (app_.running()) pass(uniform(100, 1500));
            if (app_.running()) app_.line("ad dismissed");
        } else if (r < 0.8) {
            note("ad dismissed early");
            app_.line("ad dismissed");
        } else {
            note("ad left alone");
        }
        if (app_.running()) frame();
    }

    // Adverts are mostly loaded in the background soon after a start.
    void preloadAdverts() {
        if (!app_.running() || !chance(0.7)) return;
        note("ad loaded reward, interstitial");
        app_.line("ad loaded reward");
        app_.line("ad loaded interstitial");
    }

    // The model being played while its reset cover is up, or nothing.
    std::string modelUnderResetCover() {
        const ActivityProbe* probe = app_.probe();
        if (!probe || !objectpath::findVisible(app_.stage(), "resetCover")) return {};
        const BoardReading board = probe->board();
        return board.built && board.playable ? board.model : std::string();
    }

    // A `yes` on the reset cover clears the stored work at once and reopens the model a
    // moment later; when the reopening does not come (a restart first), the watch learns of
    // the reset from the storage.
    void noteReset(const std::string& model) {
        const ActivityProbe* probe = app_.probe();
        ActivityFrame* frame = app_.frame();
        if (probe && frame && probe->storedAsNothing(model))
            watch_.noteCleared(frame->settings().activityName + "/" + model);
    }

    // ---------------------------------------------------------------- restarts

    void restart(bool cold) {
        note(cold ? "cold start (a new backend)" : "restart");
        // The app keeps the open model's work as it exits; what it writes then is kept here
        // first, so that the files must not change across the restart itself.
        if (MainDoc* doc = app_.doc()) {
            doc->host().keepWork();
            watch_.workKept(app_);
        }
        auto before = app_.savedFiles();
        earlierSessionsMs_ += app_.backend().now();
        idleMenu_.reset();
        watch_.forgetBoard();
        lastActivity_ = nullptr;
        if (cold) {
            result_.rewardOpenings += app_.countLines("Opened By Reward Ad");
            app_.coldStart();
        }
        else app_.line("restart");
        ++result_.restarts;
        if (!app_.running()) return fail("the app did not start again");
        if (cold) scannedLines_ = 0;
        // An impatient child taps the splash, or presses back on it (which ends the app).
        if (chance(0.3)) fiddleWithSplash();
        if (app_.running()) {
            if (!waitForMenu(cold ? "a cold start" : "a restart")) return;
            if (app_.activity()) return fail("an activity runs on the menu after a restart");
            preloadAdverts();
        }
        auto after = app_.savedFiles();
        for (const auto& [name, text] : before) {
            auto it = after.find(name);
            if (it == after.end()) return fail("SavedData/" + name + " is gone after a restart");
            if (it->second != text)
                return fail("SavedData/" + name + " changed across a restart:\nbefore: " + text.substr(0, 300) +
                            "\nafter:  " + it->second.substr(0, 300));
        }
    }

    void fiddleWithSplash() {
        for (int n = 2 + below(5); n > 0 && app_.running(); --n) {
            MainDoc* doc = app_.doc();
            if (!doc || doc->shellView() != MainDoc::SplashScreen) return;
            if (chance(0.15)) {
                note("back key on the splash");
                exitAllowed_ = true;
                app_.line("key back");
            } else {
                tapAnywhere();
            }
            if (app_.running()) pass(uniform(50, 600));
        }
    }

    // ---------------------------------------------------------------- actions

    void step() {
        elapsed();
        if (!app_.running()) {
            if (!exitAllowed_) return fail("the app ended without being asked to");
            exitAllowed_ = false;
            restart(false);
            return;
        }
        if (result_.virtualMs >= nextColdStartMs_) {
            nextColdStartMs_ = result_.virtualMs + kColdStartEveryMs;
            restart(true);
            return;
        }
        exitAllowed_ = false;
        if (rewardAdShown()) return watchRewardAd();
        struct Choice {
            double weight;
            void (Monkey::*act)();
        };
        static const Choice choices[] = {
            {28, &Monkey::tapObject}, {8, &Monkey::tapAnywhere}, {8, &Monkey::drag},      {5, &Monkey::swipeList},
            {12, &Monkey::trace},     {12, &Monkey::paint},      {4, &Monkey::pinch},     {5, &Monkey::backKey},
            {3, &Monkey::lifecycle},  {5, &Monkey::advert},      {1, &Monkey::prompt},    {2.5, &Monkey::solve},
            {3, &Monkey::longWait},   {1.2, &Monkey::restartNow}, {4, &Monkey::seekTile},  {4, &Monkey::fingers},
        };
        double total = 0;
        for (const auto& c : choices) total += c.weight;
        double r = uniform(0, total);
        const Choice* pick = &choices[0];
        for (const auto& c : choices) {
            if (r < c.weight) {
                pick = &c;
                break;
            }
            r -= c.weight;
        }
        const std::string resetting = modelUnderResetCover();
        (this->*(pick->act))();
        if (!result_.failure.empty()) return;
        if (!resetting.empty()) noteReset(resetting);
        checkFrame();
        checkSavedFiles();
        if (!result_.failure.empty() || !app_.running()) return;
        // A child's pause between two things; none at all while mashing the screen.
        if (burst_ > 0) {
            --burst_;
        } else if (chance(0.04)) {
            burst_ = 3 + below(8);
        } else {
            double r2 = uniform(0, 1);
            pass(r2 < 0.7 ? uniform(16, 300) : r2 < 0.95 ? uniform(300, 1500) : uniform(1500, 4000));
        }
        checkSavedFiles();
        elapsed();
    }

    // Whatever a finger can press now, with buttons, tiles and the like counted more.
    struct Target {
        DisplayObject* object;
        Point centre;
        double weight;
    };
    static bool buttonLike(const std::string& n) {
        auto starts = [&](const char* p) { return n.rfind(p, 0) == 0; };
        auto ends = [&](const char* s) {
            std::string t(s);
            return n.size() >= t.size() && n.compare(n.size() - t.size(), t.size(), t) == 0;
        };
        return starts("level") || starts("btn") || starts("bt_") || (n.size() > 1 && n[0] == '_' && std::isdigit(static_cast<unsigned char>(n[1]))) ||
               ends("Btn") || ends("btn") || n == "yes" || n == "no" || n == "next1" || n == "okStart" ||
               starts("reward") || starts("music") || starts("sfx") || starts("reset");
    }
    void collect(DisplayObject& o, std::vector<Target>& out) {
        if (!o.visible() || o.alpha() <= 0) return;
        if (o.parent()) {
            bool listens = o.hasEventListener(PointerEvents::Tap) || o.hasEventListener(PointerEvents::Press);
            bool button = buttonLike(o.name());
            if (listens || button) {
                Rect part = objectpath::visibleScreenPart(o, app_.stage());
                // The tiles of the activities built in are tapped more, so play gets somewhere.
                double weight = (button ? 4.0 : 0.0) + (listens ? 1.5 : 0.0);
                if (builtIn_.has(o.name())) weight *= 4;
                if (!part.isEmpty()) out.push_back({&o, part.centre(), weight});
            }
        }
        if (auto* c = o.asContainer())
            for (const auto& child : c->children()) collect(*child, out);
    }

    void tapAt(Point p) {
        app_.host().press(0, p);
        if (chance(0.3)) frame();  // a slower finger
        app_.host().release(0, p);
        frame();
    }

    void tapObject() {
        std::vector<Target> targets;
        collect(app_.stage(), targets);
        if (targets.empty()) return tapAnywhere();
        double total = 0;
        for (const auto& t : targets) total += t.weight;
        double r = uniform(0, total);
        const Target* pick = &targets.back();
        for (const auto& t : targets) {
            if (r < t.weight) {
                pick = &t;
                break;
            }
            r -= t.weight;
        }
        Point p{pick->centre.x + uniform(-3, 3), pick->centre.y + uniform(-3, 3)};
        note("tap " + pick->object->name() + " at " + at(p));
        tapAt(p);
    }

    void tapAnywhere() {
        Point p = anywhere();
        note("tap at " + at(p));
        tapAt(p);
    }

    void dragLine(Point from, Point to, int steps, const std::string& what) {
        note(what + " " + at(from) + " -> " + at(to) + " in " + std::to_string(steps));
        app_.line("drag " + at(from) + " " + at(to) + " " + std::to_string(steps));
        frame();
    }

    void drag() {
        Point from = anywhere();
        Point to = chance(0.5) ? anywhere() : Point{from.x + uniform(-60, 60), from.y + uniform(-60, 60)};
        dragLine(from, to, 1 + below(25), "drag");
    }

    void swipeList() {
        // Up or down through the middle of the screen, as on the menu and the chooser.
        const double w = app_.width(), h = app_.height();
        double x = uniform(0.1 * w, 0.9 * w);
        double y0 = uniform(0.25 * h, 0.85 * h);
        double y1 = std::clamp(y0 + (chance(0.5) ? -1 : 1) * uniform(0.1, 0.5) * h, 0.0, h - 1);
        dragLine({x, y0}, {x, y1}, 2 + below(12), "swipe");
    }

    // On the menu: scrolls to the tile of an activity that is built in, and mostly taps it.
    void seekTile() {
        MainDoc* doc = app_.doc();
        if (!doc || doc->shellView() != MainDoc::MenuScreen) return swipeList();
        std::vector<std::string> built;
        for (const auto& name : ActivityRegistry::activityNames())
            if (builtIn_.has(name)) built.push_back(name);
        if (built.empty()) return swipeList();
        // Mostly the one entered least so far, so that every activity gets played.
        std::string name = built[below(static_cast<int>(built.size()))];
        if (chance(0.7))
            name = *std::min_element(built.begin(), built.end(), [&](const std::string& a, const std::string& b) {
                return result_.entries[a] < result_.entries[b];
            });
        note("reveal " + name);
        app_.line("reveal " + name);
        if (app_.running() && chance(0.7)) {
            note("tap " + name);
            app_.line("tap " + name);
        }
        if (app_.running()) frame();
    }

    // Traces the offered segment: mostly along it with a shaky finger, sometimes giving up
    // half way or wandering off.
    void trace() {
        const ActivityProbe* probe = app_.probe();
        auto stroke = probe ? probe->invitedStroke() : std::nullopt;
        if (!stroke) return drag();
        const Point a = stroke->first, b = stroke->second;
        const double r = uniform(0, 1);
        const double reach = r < 0.75 ? uniform(1.0, 1.3) : r < 0.9 ? uniform(0.2, 0.8) : 1.0;
        const Point end = r < 0.9 ? Point{a.x + (b.x - a.x) * reach, a.y + (b.y - a.y) * reach} : anywhere();
        const double shake = uniform(0, 6);
        const int steps = std::clamp(static_cast<int>(std::hypot(end.x - a.x, end.y - a.y) / 12), 3, 40);
        note("trace " + at(a) + " -> " + at(end) + " shake " + std::to_string(static_cast<int>(shake)));
        app_.host().press(0, a);
        frame();
        Point p = a;
        for (int i = 1; i <= steps; ++i) {
            double f = static_cast<double>(i) / steps;
            p = {a.x + (end.x - a.x) * f + uniform(-shake, shake), a.y + (end.y - a.y) * f + uniform(-shake, shake)};
            app_.host().move(0, p);
            if (i % 2 == 0) frame();
            if (!app_.running()) return;
        }
        frame();
        app_.host().release(0, p);
        frame();
    }

    // Picks a colour (or tool) now and then and taps or swipes over the board's places,
    // mostly ones that want it.
    void paint() {
        const ActivityProbe* probe = nullptr;
        // Looked up afresh after every tap: a tap can end the activity or rebuild its board.
        auto playing = [&] {
            probe = app_.probe();
            return probe && probe->spotCount() > 0 && probe->board().playable;
        };
        if (!playing()) return tapObject();
        if (chance(0.35) || !probe->picked()) {
            int picker = below(std::max(1, probe->pickerCount()));
            if (auto p = probe->pickerOnScreen(picker)) {
                note("swatch " + std::to_string(picker));
                tapAt(*p);
            }
            if (!playing()) return;
        }
        const std::vector<int> wanted = probe->wantedSpots();
        const int spots = probe->spotCount();
        auto spot = [&]() { return !wanted.empty() && chance(0.7) ? wanted[below(static_cast<int>(wanted.size()))] : below(spots); };
        const int k1 = spot();
        auto p1 = probe->spotOnScreen(k1);
        if (!p1) return;
        if (chance(0.6)) {
            note("paint cell " + std::to_string(k1));
            tapAt(*p1);
            return;
        }
        auto p2 = probe->spotOnScreen(spot());
        if (!p2) return;
        dragLine(*p1, *p2, 2 + below(12), "paint swipe");
    }

    // Several fingers at once, moving about and lifting in any order; now and then the back
    // key or a trip to the background while they are down.
    void fingers() {
        const int n = 2 + below(2);
        std::vector<Point> pts(n);
        std::string what = "fingers";
        for (int i = 0; i < n; ++i) {
            pts[i] = anywhere();
            what += " " + at(pts[i]);
        }
        const double r = uniform(0, 1);
        note(what + (r < 0.1 ? " + back key" : r < 0.2 ? " + background" : ""));
        for (int i = 0; i < n; ++i) {
            app_.host().press(i + 1, pts[i]);
            if (chance(0.5)) frame();
        }
        for (int step = below(20); step > 0 && app_.running(); --step) {
            int i = below(n);
            pts[i] = {pts[i].x + uniform(-40, 40), pts[i].y + uniform(-40, 40)};
            app_.host().move(i + 1, pts[i]);
            if (chance(0.5)) frame();
        }
        if (!app_.running()) return;
        if (r < 0.1) {
            MainDoc* doc = app_.doc();
            exitAllowed_ = doc && doc->shellView() != MainDoc::ActivityScreen;
            app_.line("key back");
        } else if (r < 0.2) {
            app_.line("deactivate");
            watch_.workKept(app_);
            pass(uniform(16, 500));
            if (app_.running()) app_.line("activate");
        }
        if (!app_.running()) return;
        std::vector<int> order(n);
        for (int i = 0; i < n; ++i) order[i] = i;
        std::shuffle(order.begin(), order.end(), rng_);
        for (int i : order) {
            app_.host().release(i + 1, pts[i]);
            if (chance(0.5)) frame();
        }
        frame();
    }

    void pinch() {
        Point c{uniform(0.2, 0.8) * app_.width(), uniform(0.2, 0.8) * app_.height()};
        double f = chance(0.5) ? uniform(1.1, 3.0) : uniform(0.3, 0.9);
        note("pinch at " + at(c) + " by " + std::to_string(f));
        app_.line("pinch " + at(c) + " " + std::to_string(f) + " " + std::to_string(2 + below(12)));
        frame();
    }

    void backKey() {
        MainDoc* doc = app_.doc();
        // In the menu or the splash the back key ends the app, which the child then opens again.
        exitAllowed_ = doc && doc->shellView() != MainDoc::ActivityScreen;
        note("back key");
        app_.line("key back");
        if (app_.running()) frame();
    }

    // To the background and back; now and then the system ends the app while it is away,
    // and the child opens it again.
    void lifecycle() {
        const bool killed = chance(0.3);
        note(killed ? "deactivate, then ended in the background" : "deactivate, then activate");
        app_.line("deactivate");
        watch_.workKept(app_);
        pass(uniform(16, 3000));
        if (!app_.running()) return;
        if (killed) return restart(false);
        app_.line("activate");
        frame();
    }

    void advert() {
        static const char* lines[] = {"ad loaded interstitial", "ad loaded reward", "ad loaded banner", "ad reward",
                                      "ad dismissed"};
        const char* line = lines[below(5)];
        note(line);
        app_.line(line);
        if (app_.running()) frame();
    }

    void prompt() {
        static const char* answers[] = {"prompt rate", "prompt later", "prompt never", "prompt gate RIGHT",
                                        "prompt gate WRONG"};
        const char* line = answers[below(5)];
        note(line);
        app_.line(line);
        if (app_.running()) frame();
    }

    void solve() {
        const ActivityProbe* probe = app_.probe();
        std::string line = probe && probe->solvesInSteps() && chance(0.6) ? "solve " + std::to_string(1 + below(12)) : "solve";
        note(line);
        app_.line(line);
        if (app_.running()) frame();
    }

    void longWait() {
        double ms = uniform(2000, 8000);
        note("wait " + std::to_string(static_cast<int>(ms)));
        pass(ms);
        checkIdleMenu();
    }

    static int objectCount(const DisplayObject& o) {
        int n = 1;
        if (auto* c = o.asContainer())
            for (const auto& child : c->children()) n += objectCount(*child);
        return n;
    }

    // The menu at rest, after a long wait: no more display objects than the first time in
    // this session (leftovers of the activities visited pile up otherwise), nothing asking
    // for frames unless something did the first time (a tick or tween left running), and
    // touches delivered as they were then (an activity that switched to gestures switched back).
    void checkIdleMenu() {
        MainDoc* doc = app_.doc();
        if (!doc || doc->shellView() != MainDoc::MenuScreen || doc->host().running() || doc->host().loading()) return;
        const int objects = objectCount(app_.stage());
        const bool ticking = app_.platform().scheduler().hasFrameTicks() || app_.platform().tweens().active();
        const TouchMode touch = app_.platform().input().touchMode();
        if (!idleMenu_) {
            idleMenu_ = IdleMenu{objects, ticking, touch};
            return;
        }
        if (touch != idleMenu_->touch) return fail("the idle menu takes touches in another mode than the first time");
        if (objects > idleMenu_->objects + 10)
            return fail("the idle menu holds " + std::to_string(objects) + " display objects, " +
                        std::to_string(idleMenu_->objects) + " the first time");
        if (ticking && !idleMenu_->ticking) fail("something keeps asking for frames on the idle menu");
    }

    void restartNow() { restart(false); }

    static constexpr double kColdStartEveryMs = 5 * 60 * 1000;

    uint64_t seed_;
    double budgetMs_;
    std::mt19937_64 rng_;
    SoakApp app_;
    ProgressWatch watch_;
    const ActivityRegistry builtIn_ = ActivityRegistry::builtIn();
    SoakResult result_;
    std::deque<std::string> trail_;
    Activity* lastActivity_ = nullptr;
    bool exitAllowed_ = false;
    bool wasCompleted_ = false;
    int burst_ = 0;  // actions still to come without a pause
    struct IdleMenu {
        int objects;
        bool ticking;
        TouchMode touch;
    };
    std::optional<IdleMenu> idleMenu_;                     // the menu at rest the first time in this session
    std::map<std::string, std::string> placeholders_;       // saved files' non-XML texts, by file name
    std::size_t scannedLines_ = 0;                         // output lines looked at for advert requests
    int blankFrames_ = 0;
    int splashFrames_ = 0;
    double nextColdStartMs_ = kColdStartEveryMs;
    double earlierSessionsMs_ = 0;
};

}  // namespace pintalo::soak
