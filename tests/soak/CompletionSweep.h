#pragma once
// Every shipped model of every built-in activity can be finished at a screen size: the real
// app, from the menu, opens each model from its chooser (a locked one through a rewarded
// advert watched to its end), completes it with the driver's `solve`, waits for the victory's
// overlay, and goes back to the chooser. The monkey soak runs it at its screen before playing,
// and a test runs it at every screen the soak uses.
//
// An activity joins by one row of kSweptActivities: its name, its chooser buttons and, while
// it has them, the screens on which some of its models are known not to be finishable yet
// (the test holds them to failing there, so a fixed screen must leave the list).

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "SoakApp.h"
#include "app/driver/ObjectPath.h"
#include "platform/display/Clip.h"

namespace pintalo::soak {

struct SweptActivity {
    const char* name;    // activity, menu tile and package root
    const char* prefix;  // its model buttons: prefix + number
    int first;           // the first button's number
    int count;           // how many models it ships
    // FIXME: screens ("WxH", space-separated) where some models cannot be finished yet.
    const char* knownFaults = "";
    // The soak's own sweep before it plays takes every n-th model only, for an activity with
    // so many that sweeping them all at every seed would outlast the soak (the sweep test
    // still takes every model at every screen).
    int soakStride = 1;

    bool knownFaultyOn(int w, int h) const {
        const std::string list = std::string(" ") + knownFaults + " ";
        return list.find(" " + std::to_string(w) + "x" + std::to_string(h) + " ") != std::string::npos;
    }
};

inline constexpr SweptActivity kSweptActivities[] = {
    {"DoodleArt", "level", 1, 5},
    {"CircuitBoardArt", "level", 1, 5},
    {"CopyTheMosaic", "_", 0, 10},
    {"PolygonArt", "_", 0, 5},
    {"StickArt", "level", 1, 5},
    {"StringArt", "level", 1, 28},
    {"DotsArt", "level", 1, 10},
    {"KolamArt", "level", 1, 20},
    {"ConnectTheDots", "level", 1, 5},
    {"Placement3d", "_", 0, 109, "", 9},
};

inline const SweptActivity* sweptRow(const std::string& activity) {
    for (const auto& row : kSweptActivities)
        if (activity == row.name) return &row;
    return nullptr;
}

// Opens, solves and leaves every model of the row's activity at the app's screen size; the
// failures, each with the size, the activity and the model's name.
class CompletionSweep {
public:
    explicit CompletionSweep(SoakApp& app) : app_(app) {}

    std::vector<std::string> run(const SweptActivity& row, int stride = 1) {
        failures_.clear();
        row_ = &row;
        if (!toMenu()) return failures_;
        app_.line("ad loaded reward");
        if (!line(std::string("reveal ") + row.name) || !line(std::string("tap ") + row.name)) return failures_;
        if (!waitFor([&] { return chooserReady(); }, 5000))
            return fail(std::to_string(row.first), "the chooser did not come up");
        for (int i = 0; i < row.count; i += std::max(1, stride)) model(row.prefix + std::to_string(row.first + i));
        // Home, for the next activity.
        app_.line("key back");
        waitFor([&] { return onMenu(); }, 3000);
        return failures_;
    }

private:
    void model(const std::string& button) {
        from_ = app_.lines().lines().size();
        if (!line("reveal " + button) || !line("tap " + button)) return (void)fail(button, "its button cannot be tapped");
        app_.host().pass(300);
        if (inView(1) && since("ads\tshow\t", "reward")) {
            // A locked model: the child watches the advert to its end, then taps it again if
            // the activity leaves it in the chooser.
            app_.line("ad reward");
            app_.line("ad dismissed");
            app_.host().pass(300);
            if (inView(1) && (!line("reveal " + button) || !line("tap " + button)))
                return (void)fail(button, "it cannot be tapped after its unlock");
            app_.host().pass(300);
        }
        if (!waitFor([&] { return inView(2); }, 3000)) return (void)fail(button, "it did not open");
        const std::string name = openedName(button);
        const int before = app_.driver().failures();
        app_.line("solve");
        if (app_.driver().failures() != before) fail(name, "solve failed: " + lastFail());
        else if (!waitFor([&] { return overlayShown(); }, 8000)) fail(name, "no overlay after solve");
        // The rating prompt comes after a few finished models, behind its grown-ups' gate; a
        // grown-up passes the gate and answers it.
        if (since("prompt\tgate\tshow", "")) {
            app_.line("prompt gate RIGHT");
            app_.line("prompt never");
        }
        app_.line("key back");
        if (!waitFor([&] { return chooserReady() && !overlayShown(); }, 5000))
            fail(name, "the chooser did not come back");
        app_.host().pass(200);
    }

    std::vector<std::string> fail(const std::string& model, const std::string& why) {
        failures_.push_back(std::to_string(app_.width()) + "x" + std::to_string(app_.height()) + " " + row_->name +
                            " " + model + ": " + why);
        return failures_;
    }

    bool line(const std::string& text) {
        if (app_.line(text)) return true;
        failures_.push_back(std::to_string(app_.width()) + "x" + std::to_string(app_.height()) + " " + row_->name +
                            ": " + text + ": " + lastFail());
        return false;
    }

    std::string lastFail() const {
        const auto& lines = app_.lines().lines();
        for (auto it = lines.rbegin(); it != lines.rend(); ++it)
            if (it->rfind("FAIL\t", 0) == 0) return it->substr(it->find('\t', 5) + 1);
        return "?";
    }

    // The name of the opened model, from its "Model Opened" report (the button's name until then).
    std::string openedName(const std::string& button) {
        waitFor([&] { return since("analytics\t", ": Model Opened\t").has_value(); }, 2000);
        if (auto l = since("analytics\t", ": Model Opened\t")) return l->substr(l->rfind('\t') + 1) + " (" + button + ")";
        return button;
    }

    // The last output line since the model's tap that starts with `start` and holds `part`.
    std::optional<std::string> since(const std::string& start, const std::string& part) {
        const auto& lines = app_.lines().lines();
        for (std::size_t i = lines.size(); i-- > from_;)
            if (lines[i].rfind(start, 0) == 0 && lines[i].find(part) != std::string::npos) return lines[i];
        return std::nullopt;
    }

    Clip* root() {
        if (!app_.running()) return nullptr;
        return app_.stage().childAs<Clip>(row_->name);
    }
    bool inView(int view) {
        Clip* c = root();
        return c && c->currentView() == view && app_.activity();
    }
    // The chooser is up once its buttons are in their scroll view.
    bool chooserReady() {
        if (!inView(1)) return false;
        for (int i = 0; i < row_->count; ++i) {
            DisplayObject* b = objectpath::findVisible(app_.stage(), row_->prefix + std::to_string(row_->first + i));
            for (DisplayObject* p = b ? b->parent() : nullptr; p; p = p->parent())
                if (p->clipRect()) return true;
        }
        return false;
    }
    bool overlayShown() {
        Clip* c = root();
        if (!c) return false;
        DisplayObject* o = objectpath::findVisible(app_.stage(), std::string(row_->name) + "/overlay");
        return o != nullptr;
    }
    bool onMenu() {
        MainDoc* doc = app_.doc();
        return doc && doc->shellView() == MainDoc::MenuScreen;
    }
    bool toMenu() {
        if (waitFor([&] { return onMenu(); }, 6000)) return true;
        failures_.push_back(std::to_string(app_.width()) + "x" + std::to_string(app_.height()) + ": no menu");
        return false;
    }

    template <class F>
    bool waitFor(F ready, double ms) {
        for (double t = 0; t <= ms; t += 1000.0 / 60) {
            if (!app_.running()) return false;
            if (ready()) return true;
            app_.host().frame();
        }
        return ready();
    }

    SoakApp& app_;
    const SweptActivity* row_ = nullptr;
    std::vector<std::string> failures_;
    std::size_t from_ = 0;  // output lines before the current model's tap
};

}  // namespace pintalo::soak
