// What a parent sees at a glance on the ten choosers and boards, at four screen shapes (a
// tall phone, a 3:4 tablet, a square window, a small phone), on the real app over the shipped
// assets: no chrome button over another button, the title or the board; the chooser's grid
// as far from the left edge as from the right; every palette swatch clearly apart from the
// strip behind it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "app/driver/ObjectPath.h"
#include "platform/display/Clip.h"
#include "platform/render/Renderer.h"
#include "platform/store/KeyValueStore.h"
#include "soak/SoakApp.h"

namespace pintalo {
namespace {

struct Screen {
    int w, h;
};
constexpr Screen kScreens[] = {{1080, 1920}, {1536, 2048}, {1024, 1024}, {540, 960}};

// A palette: the swatches are the children of `parent` whose names start with `prefix`; the
// colour of one is read in its child `face` (the whole swatch when empty).
struct Palette {
    const char* parent = nullptr;
    const char* prefix = nullptr;
    const char* face = "";
};

struct Look {
    const char* activity;
    const char* firstModel;
    // What of the board the chrome must keep clear of, paths under the activity's clip: the
    // object, or with "/*" each of its children but the backdrop `bg` and the hit area `dummy`;
    // of each, what shows (its hidden parts left out).
    std::vector<const char*> board;
    std::vector<Palette> palettes;
};

const std::vector<Look>& looks() {
    static const std::vector<Look> kLooks = {
        {"DoodleArt", "level1", {"grid"}, {}},
        {"CircuitBoardArt", "level1", {"grid"}, {}},
        {"CopyTheMosaic", "_0", {"outerimage", "answerImage", "panel"}, {{"CopyTheMosaic/panel", "swatch", "Mosaiccol"}}},
        {"PolygonArt", "_0", {}, {{"colorContainer/pallete", "x", ""}}},
        {"Placement3d", "_0", {"box/blocks"}, {{"colorContainer/panel", "block_", ""}}},
        {"KolamArt", "level1", {"grid"}, {}},
        {"StickArt", "level1", {"kite/*"}, {}},
        {"StringArt", "level1", {"kite/*"}, {}},
        {"ConnectTheDots", "level1", {"board/*"}, {}},
        {"DotsArt", "level1", {"board/*"}, {{"colorContainer/colors", "color", "bg"}}},
    };
    return kLooks;
}

const char* const kChrome[] = {"btnBack", "btnHome", "btnMusic", "btnSfx", "btnReset"};
const char* const kTutorialFlags[] = {"doodleArtTut",      "circuitArtTut",          "stickArtTutorial",
                                      "stringArtTutorial", "ConnectTheDotsTutorial", "isoTutorial"};

// The part of two rectangles both cover, less a pixel of anti-aliasing on each side.
bool overlap(const Rect& a, const Rect& b) {
    const Rect both = a.intersected(b);
    return both.width > 1 && both.height > 1;
}

// What of an object shows on the screen: the bounds of its shown drawings, leaving out hidden
// children (a hidden selection box waiting at a palette's corner covers nothing).
Rect shownBounds(const DisplayObject& o) {
    if (!o.visible() || o.alpha() <= 0) return {};
    Rect r = o.matrixToGlobal().applyToRect(o.contentBounds());
    bool any = r.width > 0 && r.height > 0;
    if (const Container* c = o.asContainer())
        for (int i = 0; i < c->numChildren(); ++i) {
            const Rect k = shownBounds(*c->getChildAt(i));
            if (k.width <= 0 || k.height <= 0) continue;
            r = any ? r.united(k) : k;
            any = true;
        }
    return any ? r : Rect{};
}

std::string describe(const Rect& r) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.0f, %.0f, %.0f x %.0f)", r.x, r.y, r.width, r.height);
    return text;
}

// The relative luminance of a pixel (premultiplied, drawn over white where it is not opaque).
double luminance(uint32_t argb) {
    const double a = ((argb >> 24) & 0xFF) / 255.0;
    auto channel = [&](int shift) {
        double c = ((argb >> shift) & 0xFF) / 255.0 + (1 - a);
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(16) + 0.7152 * channel(8) + 0.0722 * channel(0);
}

double contrast(uint32_t a, uint32_t b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The commonest colour of the pixels in `r` outside every rectangle of `leaveOut`.
uint32_t commonestColour(const Image& image, const Rect& r, const std::vector<Rect>& leaveOut = {}) {
    std::map<uint32_t, int> counts;
    const int x0 = std::max(0, int(std::ceil(r.x))), x1 = std::min(image.width(), int(r.right()));
    const int y0 = std::max(0, int(std::ceil(r.y))), y1 = std::min(image.height(), int(r.bottom()));
    for (int y = y0; y < y1; y += 2)
        for (int x = x0; x < x1; x += 2) {
            const bool out = std::any_of(leaveOut.begin(), leaveOut.end(),
                                         [&](const Rect& o) { return o.contains({double(x), double(y)}); });
            if (!out) ++counts[image.pixel(x, y)];
        }
    auto most = std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; });
    return most == counts.end() ? 0 : most->first;
}

// The commonest colour of the band just inside the ellipse that fills `r`: a round swatch's
// ring, a square one's edge.
uint32_t rimColour(const Image& image, const Rect& r) {
    std::map<uint32_t, int> counts;
    const double cx = r.x + r.width / 2, cy = r.y + r.height / 2;
    for (int y = std::max(0, int(r.y)); y < std::min(image.height(), int(r.bottom())); ++y)
        for (int x = std::max(0, int(r.x)); x < std::min(image.width(), int(r.right())); ++x) {
            const double dx = (x - cx) / (r.width / 2), dy = (y - cy) / (r.height / 2);
            const double d = std::sqrt(dx * dx + dy * dy);
            if (d >= 0.8 && d <= 0.95) ++counts[image.pixel(x, y)];
        }
    auto most = std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; });
    return most == counts.end() ? 0 : most->first;
}

class ScreenLook : public ::testing::TestWithParam<std::tuple<Screen, std::size_t>> {
protected:
    ScreenLook() : screen_(std::get<0>(GetParam())), look_(looks()[std::get<1>(GetParam())]), app_(7, screen_.w, screen_.h) {
        // The tutorials are looked at elsewhere: the board comes up at once.
        KeyValueStore sound(app_.platform().stores(), "IsometricSound");
        for (const char* flag : kTutorialFlags) sound.set(flag, false);
        sound.flush();
        app_.coldStart();
    }

    template <class F>
    bool waitFor(F ready, double ms) {
        for (double t = 0; t <= ms; t += 1000.0 / 60) {
            if (ready()) return true;
            app_.host().frame();
        }
        return ready();
    }
    Clip* root() { return dynamic_cast<Clip*>(app_.stage().getChildByName(look_.activity)); }
    bool inView(int view) {
        Clip* c = root();
        return c && c->currentView() == view;
    }
    DisplayObject* part(const std::string& path) { return objectpath::findVisible(app_.stage(), path); }

    void openChooser() {
        ASSERT_TRUE(waitFor([&] { return app_.doc() && app_.doc()->shellView() == MainDoc::MenuScreen; }, 6000));
        ASSERT_TRUE(app_.line(std::string("reveal ") + look_.activity));
        ASSERT_TRUE(app_.line(std::string("tap ") + look_.activity));
        ASSERT_TRUE(waitFor([&] { return inView(1) && part(look_.firstModel); }, 5000)) << "no chooser";
        app_.host().pass(1500);
    }
    void openFirstModel() {
        ASSERT_TRUE(app_.line(std::string("reveal ") + look_.firstModel));
        ASSERT_TRUE(app_.line(std::string("tap ") + look_.firstModel));
        ASSERT_TRUE(waitFor([&] { return inView(2); }, 4000)) << "the first model did not open";
        app_.host().pass(3000);
    }

    std::string where() const {
        return std::string(look_.activity) + " at " + std::to_string(screen_.w) + "x" + std::to_string(screen_.h) + ": ";
    }

    // The chrome buttons shown, by name, with their screen bounds.
    std::vector<std::pair<std::string, Rect>> chrome() {
        std::vector<std::pair<std::string, Rect>> out;
        for (const char* name : kChrome)
            if (DisplayObject* b = app_.stage().getChildByName(name); b && b->visible() && b->alpha() > 0)
                out.emplace_back(name, b->getBounds(nullptr));
        return out;
    }

    // What is wrong with the chrome's place, one line a fault.
    std::vector<std::string> chromeFaults(const std::vector<std::pair<std::string, Rect>>& board) {
        std::vector<std::string> faults;
        const auto buttons = chrome();
        if (buttons.empty()) faults.push_back("no chrome shown");
        DisplayObject* title = part(std::string(look_.activity) + "/topLogo/title");
        if (!title) return {"the title strip has no `title`"};
        const Rect titleBounds = title->getBounds(nullptr);
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            const auto& [name, r] = buttons[i];
            for (std::size_t j = i + 1; j < buttons.size(); ++j)
                if (overlap(r, buttons[j].second)) faults.push_back(name + " overlaps " + buttons[j].first);
            if (overlap(r, titleBounds))
                faults.push_back(name + " " + describe(r) + " overlaps the title " + describe(titleBounds));
            for (const auto& [piece, b] : board)
                if (overlap(r, b)) {
                    faults.push_back(name + " " + describe(r) + " overlaps the board's " + piece + " " + describe(b));
                    break;
                }
        }
        return faults;
    }

    static std::string lines(const std::vector<std::string>& faults) {
        std::string out;
        for (const auto& f : faults) out += "\n  " + f;
        return out;
    }

    std::vector<std::pair<std::string, Rect>> boardPieces() {
        std::vector<std::pair<std::string, Rect>> out;
        for (std::string path : look_.board) {
            const bool children = path.size() > 2 && path.compare(path.size() - 2, 2, "/*") == 0;
            if (children) path.resize(path.size() - 2);
            DisplayObject* o = part(std::string(look_.activity) + "/" + path);
            EXPECT_NE(o, nullptr) << where() << "no board part " << path;
            if (!o) continue;
            Container* c = o->asContainer();
            if (!children || !c) {
                out.emplace_back(path, shownBounds(*o));
                continue;
            }
            for (int i = 0; i < c->numChildren(); ++i) {
                DisplayObject* k = c->getChildAt(i);
                if (k->name() == "bg" || k->name() == "dummy" || !k->visible() || k->alpha() <= 0) continue;
                const Rect b = shownBounds(*k);
                if (b.width > 0 && b.height > 0) out.emplace_back(path + "/" + k->name(), b);
            }
        }
        return out;
    }

    // Swatches too close in colour to the strip behind them.
    void swatchFaults(std::vector<std::string>& faults);

    Screen screen_;
    const Look& look_;
    soak::SoakApp app_;
};

TEST_P(ScreenLook, ChooserGridIsCentredAndItsChromeClear) {
    openChooser();
    Container* sheet = nullptr;
    if (DisplayObject* first = part(look_.firstModel)) sheet = first->parent();
    ASSERT_NE(sheet, nullptr);
    double left = 1e9, right = -1e9;
    for (int i = 0; i < sheet->numChildren(); ++i) {
        DisplayObject* b = sheet->getChildAt(i);
        const std::string& n = b->name();
        const bool model = (n.rfind("level", 0) == 0 && n.size() > 5) || (n.rfind("_", 0) == 0 && n.size() > 1);
        if (!model || !b->visible()) continue;
        const Rect r = b->getBounds(nullptr);
        left = std::min(left, r.x);
        right = std::max(right, r.right());
    }
    const double leftMargin = left, rightMargin = screen_.w - right;
    EXPECT_LE(std::abs(leftMargin - rightMargin), 0.02 * screen_.w)
        << where() << "the grid stands " << leftMargin << " px from the left and " << rightMargin << " from the right";
    const auto faults = chromeFaults({});
    EXPECT_TRUE(faults.empty()) << where() << lines(faults);
}

TEST_P(ScreenLook, BoardChromeClearAndSwatchesApartFromTheirStrip) {
    openChooser();
    openFirstModel();
    std::vector<std::string> faults = chromeFaults(boardPieces());
    if (!look_.palettes.empty()) swatchFaults(faults);
    EXPECT_TRUE(faults.empty()) << where() << lines(faults);
}

void ScreenLook::swatchFaults(std::vector<std::string>& faults) {
    const Image image = Renderer::drawFresh(app_.stage());
    for (const Palette& p : look_.palettes) {
        DisplayObject* parentPart = part(p.parent);
        Container* parent = parentPart ? parentPart->asContainer() : nullptr;
        if (!parent) {
            std::string names;
            for (int i = 0; i < app_.stage().numChildren(); ++i) {
                DisplayObject* c = app_.stage().getChildAt(i);
                names += " " + c->name() + (c->visible() ? "" : "(hidden)");
            }
            faults.push_back(std::string("no palette ") + p.parent + "; on the stage:" + names);
            continue;
        }
        std::vector<std::pair<std::string, Rect>> faces;
        std::vector<Rect> swatches;
        for (int i = 0; i < parent->numChildren(); ++i) {
            DisplayObject* s = parent->getChildAt(i);
            if (s->name().rfind(p.prefix, 0) != 0 || !s->visible() || s->alpha() <= 0) continue;
            const Rect whole = s->getBounds(nullptr);
            if (whole.right() <= 0 || whole.x >= screen_.w) continue;  // scrolled out of the strip's window
            DisplayObject* face = *p.face && s->asContainer() ? s->asContainer()->getChildByName(p.face) : s;
            if (!face) face = s;
            swatches.push_back(whole);
            faces.emplace_back(s->name(), face->getBounds(nullptr));
        }
        if (faces.empty()) {
            faults.push_back(std::string("no swatches in ") + p.parent);
            continue;
        }
        Rect strip = swatches.front();
        for (const Rect& r : swatches) strip = strip.united(r);
        const double pad = 0.2 * swatches.front().height;
        strip = {strip.x - pad, strip.y - pad, strip.width + 2 * pad, strip.height + 2 * pad};
        const uint32_t behind = commonestColour(image, strip, swatches);
        // A swatch stands apart by its face or by the rim around it (a white ring on a
        // darker strip shows a swatch of any colour).
        for (std::size_t i = 0; i < faces.size(); ++i) {
            const auto& [name, r] = faces[i];
            const Rect inner{r.x + 0.3 * r.width, r.y + 0.3 * r.height, 0.4 * r.width, 0.4 * r.height};
            const uint32_t face = commonestColour(image, inner);
            const Rect& s = swatches[i];
            const uint32_t rim = rimColour(image, s);
            if (std::max(contrast(face, behind), contrast(rim, behind)) < 1.5) {
                char text[160];
                std::snprintf(text, sizeof text, "%s (face %08x, rim %08x) on its strip (%08x)", name.c_str(), face, rim, behind);
                faults.push_back(text);
            }
        }
    }
}

std::string lookName(const ::testing::TestParamInfo<ScreenLook::ParamType>& info) {
    const Screen s = std::get<0>(info.param);
    return std::string(looks()[std::get<1>(info.param)].activity) + "_" + std::to_string(s.w) + "x" + std::to_string(s.h);
}

INSTANTIATE_TEST_SUITE_P(TenActivities, ScreenLook,
                         ::testing::Combine(::testing::ValuesIn(kScreens), ::testing::Range<std::size_t>(0, 10)), lookName);

}  // namespace
}  // namespace pintalo
