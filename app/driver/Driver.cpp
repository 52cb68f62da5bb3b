/*
 * Runs a text script against the app, one command per line, by way of the ScriptHost. run reads
 * the lines, runLine deals with quit and with an app that has exited, and execute finds the code
 * for the command and returns a ScriptResult. A failed command is written out as a FAIL line and
 * counted, and the script goes on with the next line. Gestures are built from press, move and
 * release, with frames passed between the moves so that the app handles them one by one. Objects
 * are named by paths, which are looked up on the stage when the command runs.
 */
#include "app/driver/Driver.h"

#include "platform/backend/StopSignals.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>

#include "app/driver/ObjectPath.h"
#include "app/driver/TreeDump.h"
#include "platform/backend/Platform.h"
#include "platform/display/Clip.h"
#include "platform/log/Log.h"
#include "platform/script/OutputLines.h"

namespace pintalo {
namespace {

// The whole text must be read as a number, so "12ms" gives nothing. strtod also accepts "inf" and
// "nan" and turns "1e999" into infinity; the isfinite test refuses these.
std::optional<double> number(const std::string& text) {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// The limit of 1e9 keeps the cast within the range of int. "20" and "2e1" both give 20, and "2.5"
// gives nothing.
std::optional<int> wholeNumber(const std::string& text) {
    auto v = number(text);
    if (!v || *v != std::floor(*v) || std::fabs(*v) > 1e9) return std::nullopt;
    return static_cast<int>(*v);
}

std::string join(const std::vector<std::string>& words) {
    std::string s;
    for (const auto& w : words) s += (s.empty() ? "" : " ") + w;
    return s;
}

Point lerp(Point a, Point b, double t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

bool within(const Rect& inner, const Rect& outer) {
    constexpr double slack = 0.5;  // rounding of positions that scrolled by fractions
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack && inner.right() <= outer.right() + slack &&
           inner.bottom() <= outer.bottom() + slack;
}

// The nearest ancestor whose clip rectangle is a view port: the scroll view holding `o`.
DisplayObject* viewPortOf(DisplayObject& o) {
    // Starts at the parent, so a clip rectangle on `o` itself does not count. With nested scroll
    // views this gives the innermost one, and null when there is none.
    for (DisplayObject* p = o.parent(); p; p = p->parent())
        if (p->clipRect()) return p;
    return nullptr;
}

// Where a finger can press to move the scroll view by `d` within `area`: a point whose
// topmost object belongs to the scroll view (its container holds it), so the press reaches
// the scroll and not whatever the gaps between its items let through, and from which the
// swipe stays inside the area. Near the middle first.
Point grabPoint(Stage& stage, DisplayObject& port, const Rect& area, Point d) {
    // The port's parent is the wider test: a hit on anything under it counts as a hit on the
    // scroll view. A port without a parent stands for itself.
    const Container* box = port.parent() ? port.parent() : port.asContainer();
    const double fractions[] = {0.5, 0.35, 0.65, 0.2, 0.8, 0.1, 0.9};
    // The fallback when no grid point qualifies. It is set back by half the movement so that the
    // swipe straddles the centre: for a `d` of 100 upwards it starts 50 below the centre and ends
    // 50 above.
    Point middle{area.centre().x - d.x / 2, area.centre().y - d.y / 2};
    // Tries up to 49 points, all seven across the middle row before moving to another row.
    for (double fy : fractions) {
        for (double fx : fractions) {
            Point from{area.x + area.width * fx, area.y + area.height * fy};
            Point to{from.x + d.x, from.y + d.y};
            if (!area.contains(to)) continue;
            DisplayObject* under = stage.objectUnderPoint(from);
            if (under && box && (under == box || box->contains(*under))) return from;
        }
    }
    return middle;
}

// Which commands need the app running.
bool needsApp(const std::string& command) {
    // These four may run after the app has exited; other names, those of added handlers included,
    // are refused then. runLine deals with quit before it asks this.
    return command != "wait" && command != "store" && command != "restart" && command != "quit";
}

const std::map<std::string, std::string>& usages() {
    static const std::map<std::string, std::string> u = {
        {"wait", "wait MS"},
        {"tap", "tap PATH"},
        {"reveal", "reveal PATH"},
        {"tapat", "tapat X Y"},
        {"press", "press X Y"},
        {"move", "move X Y"},
        {"release", "release X Y"},
        {"drag", "drag X1 Y1 X2 Y2 [STEPS]"},
        {"pinch", "pinch CX CY FACTOR [STEPS]"},
        {"key", "key back"},
        {"store", "store NAME KEY"},
        {"shot", "shot FILE"},
        {"dump", "dump [FILE]"},
        {"expect", "expect visible|hidden PATH, or expect view PATH N"},
    };
    return u;
}

// at() throws for a command without an entry above, so activate, deactivate, restart and quit
// write out their usage text themselves.
ScriptResult usage(const std::string& command) { return ScriptResult::fail("usage: " + usages().at(command)); }

ScriptResult tooManySteps() {
    return ScriptResult::fail("at most " + std::to_string(Driver::kMaxSteps) + " steps");
}

}  // namespace

std::vector<std::string> scriptWords(const std::string& line) {
    // A # starts a comment even inside a word, so no argument can contain one: "shot a#1.png"
    // becomes "shot" and "a". Without a #, find returns npos and substr keeps the whole line.
    std::string text = line.substr(0, line.find('#'));
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

Driver::Driver(ScriptHost& host, OutputLines& output) : host_(host), output_(output) {}

void Driver::setHandler(const std::string& command, ScriptHandler handler) {
    // An empty handler removes the entry, after which a built-in command of that name applies
    // again.
    if (handler)
        handlers_[command] = std::move(handler);
    else
        handlers_.erase(command);
}

int Driver::run(std::istream& script) {
    std::string line;
    int number = 0;
    while (std::getline(script, line)) {
        if (stopsignals::stopRequested()) break;  // SIGTERM or SIGINT: the run ends here
        // Blank and comment lines are counted too, so the number in a FAIL line matches the line
        // in the script.
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!runLine(line, number)) break;
    }
    return exitCode();
}

// The result tells whether to read on, not whether the command succeeded: a failure is recorded
// and still returns true. Only quit returns false, and with extra words it is counted as a failure
// but ends the run all the same.
bool Driver::runLine(const std::string& line, int lineNumber) {
    auto words = scriptWords(line);
    if (words.empty()) return true;
    if (words[0] == "quit") {
        if (words.size() != 1) fail(lineNumber, line, "usage: quit");
        return false;
    }
    ScriptResult result = ScriptResult::ok();
    if (needsApp(words[0]) && !host_.appRunning())
        result = ScriptResult::fail("the app has exited");
    else
        result = execute(words);
    if (result.failed()) fail(lineNumber, line, result.why());
    return true;
}

void Driver::fail(int lineNumber, const std::string& line, const std::string& why) {
    ++failures_;
    // Splitting and joining again drops the comment and the extra spaces, so "tap  a  # first" is
    // reported as "tap a".
    std::string text = join(scriptWords(line));
    output_.write({"FAIL", std::to_string(lineNumber), text + ": " + why});
}

// Needs at least one word, which runLine makes sure of. Handlers get the arguments without the
// command's name. Since they are looked up before the built-in commands, a handler under a
// built-in name replaces that command.
ScriptResult Driver::execute(const std::vector<std::string>& w) {
    const std::string& c = w[0];
    const size_t n = w.size() - 1;  // arguments

    // The app's own handlers first, then the ones given to the driver.
    if (const ScriptHandler* h = host_.platform().scriptCommands().find(c))
        return (*h)(std::vector<std::string>(w.begin() + 1, w.end()), host_);
    if (auto it = handlers_.find(c); it != handlers_.end())
        return it->second(std::vector<std::string>(w.begin() + 1, w.end()), host_);

    if (c == "wait") {
        auto ms = n == 1 ? number(w[1]) : std::nullopt;
        if (!ms || *ms < 0) return usage(c);
        if (*ms > kMaxWaitMs) return ScriptResult::fail("at most a day (" + std::to_string(static_cast<long long>(kMaxWaitMs)) + " ms) at a time");
        host_.pass(*ms);
        return ScriptResult::ok();
    }
    if (c == "tap") return n == 1 ? tap(w[1]) : usage(c);
    if (c == "reveal") return n == 1 ? reveal(w[1]) : usage(c);
    if (c == "tapat" || c == "press" || c == "move" || c == "release") {
        auto x = n == 2 ? number(w[1]) : std::nullopt;
        auto y = n == 2 ? number(w[2]) : std::nullopt;
        if (!x || !y) return usage(c);
        Point p{*x, *y};
        // tapat passes both the first and the last test, so it presses and releases with no frame
        // between. press, move and release each do one step with finger 0, which lets a script
        // spread a gesture over several lines with waits between them.
        if (c == "tapat" || c == "press") host_.press(0, p);
        if (c == "move") host_.move(0, p);
        if (c == "tapat" || c == "release") host_.release(0, p);
        return ScriptResult::ok();
    }
    if (c == "drag") {
        if (n != 4 && n != 5) return usage(c);
        auto x1 = number(w[1]), y1 = number(w[2]), x2 = number(w[3]), y2 = number(w[4]);
        auto steps = n == 5 ? wholeNumber(w[5]) : std::optional<int>(kDefaultSteps);
        if (!x1 || !y1 || !x2 || !y2 || !steps || *steps < 1) return usage(c);
        if (*steps > kMaxSteps) return tooManySteps();
        return drag({*x1, *y1}, {*x2, *y2}, *steps);
    }
    if (c == "pinch") {
        if (n != 3 && n != 4) return usage(c);
        auto cx = number(w[1]), cy = number(w[2]), f = number(w[3]);
        auto steps = n == 4 ? wholeNumber(w[4]) : std::optional<int>(kDefaultSteps);
        // A factor of 0 would bring both fingers onto one point, and a negative one would make
        // them cross over.
        if (!cx || !cy || !f || !(*f > 0) || !steps || *steps < 1) return usage(c);
        if (*steps > kMaxSteps) return tooManySteps();
        return pinch({*cx, *cy}, *f, *steps);
    }
    if (c == "key") {
        if (n != 1 || w[1] != "back") return usage(c);
        host_.backKey();
        return ScriptResult::ok();
    }
    if (c == "activate" || c == "deactivate") {
        if (n != 0) return ScriptResult::fail("usage: " + c);
        c == "activate" ? host_.activate() : host_.deactivate();
        return ScriptResult::ok();
    }
    if (c == "store") return n == 2 ? store(w[1], w[2]) : usage(c);
    if (c == "shot") {
        if (n != 1) return usage(c);
        std::string why;
        if (!host_.shot(w[1], why)) return ScriptResult::fail(why);
        return ScriptResult::ok();
    }
    if (c == "dump") return n <= 1 ? dump(w) : usage(c);
    if (c == "expect") return expect(w);
    if (c == "restart") {
        if (n != 0) return ScriptResult::fail("usage: restart");
        host_.restart();
        return ScriptResult::ok();
    }
    // Reached only when no handler has been set for these three names. The separate message tells
    // that case from a misspelt command.
    if (c == "solve" || c == "ad" || c == "prompt") return ScriptResult::fail("not available");
    return ScriptResult::fail("unknown command");
}

ScriptResult Driver::tap(const std::string& path) {
    if (objectpath::split(path).empty()) return ScriptResult::fail("malformed path");
    Stage& stage = host_.platform().stage();
    DisplayObject* o = objectpath::findVisible(stage, path);
    // Null covers two cases, no match at all and matches that are all hidden; findAll tells them
    // apart for the message.
    if (!o) {
        return ScriptResult::fail(objectpath::findAll(stage, path).empty() ? "no object matches " + path
                                                                          : path + " is hidden");
    }
    // The centre of the part that shows is used, not that of the whole object, so an object that
    // is partly off screen can still be tapped: one reaching from x -40 to 60 is tapped at x 30.
    Rect part = objectpath::visibleScreenPart(*o, stage);
    if (part.isEmpty()) return ScriptResult::fail("no part of " + path + " is on screen");
    Point p = part.centre();
    // A finger hits whatever lies on top; say so when that is not the object, since the
    // tap then goes elsewhere.
    DisplayObject* under = stage.objectUnderPoint(p);
    // A hit on something inside the object counts as a hit on it. Any other object on top is only
    // logged, and the tap goes ahead and succeeds.
    Container* asContainer = o->asContainer();
    if (under != o && !(under && asContainer && asContainer->contains(*under)))
        log::debug("driver: tap " + path + " at (" + std::to_string(p.x) + ", " + std::to_string(p.y) +
                   ") lands on " + (under ? "'" + under->name() + "'" : "the stage"));
    host_.press(0, p);
    host_.release(0, p);
    return ScriptResult::ok();
}

// Leaves finger 0 down at `to`; the caller has to release it, which gives reveal the chance to
// hold still first. Each move comes after a frame, and one more frame follows the last. From x 0
// to 100 in 4 steps, the moves go to 25, 50, 75 and 100 over 5 frames.
void Driver::swipe(Point from, Point to, int steps) {
    host_.press(0, from);
    for (int i = 1; i <= steps; ++i) {
        host_.frame();
        host_.move(0, lerp(from, to, double(i) / steps));
    }
    host_.frame();
}

ScriptResult Driver::drag(Point from, Point to, int steps) {
    swipe(from, to, steps);
    host_.release(0, to);
    return ScriptResult::ok();
}

ScriptResult Driver::pinch(Point c, double factor, int steps) {
    // Two fingers on a horizontal line through the centre, spreading or closing.
    double r0 = factor >= 1 ? 60.0 : 150.0;
    // Each finger's distance from the centre changes by exactly the factor: 2 spreads it from 60
    // to 120, and 0.5 closes it from 150 to 75.
    double r1 = r0 * factor;
    auto at = [&](double r, int finger) { return Point{c.x + (finger == 1 ? -r : r), c.y}; };
    // Fingers 1 and 2 are used, so the pinch does not disturb finger 0 of the other pointer
    // commands.
    host_.press(1, at(r0, 1));
    host_.press(2, at(r0, 2));
    for (int i = 1; i <= steps; ++i) {
        host_.frame();
        double r = r0 + (r1 - r0) * double(i) / steps;
        host_.move(1, at(r, 1));
        host_.move(2, at(r, 2));
    }
    host_.frame();
    host_.release(2, at(r1, 2));
    host_.release(1, at(r1, 1));
    return ScriptResult::ok();
}

// Repeats a cycle of measuring, swiping and letting the content settle until the object lies
// wholly within its scroll view and the screen. The stage, the object and its port are looked up
// afresh in each round, because frames pass in between and the app may change the stage or exit.
// Measuring again also corrects a swipe that moved the content more or less than planned.
ScriptResult Driver::reveal(const std::string& path) {
    if (objectpath::split(path).empty()) return ScriptResult::fail("malformed path");
    constexpr int kMaxSwipes = 120;  // a chooser of a hundred models is many view ports long
    constexpr int kSwipeSteps = 20;
    constexpr int kHoldFrames = 8;      // the finger rests before lifting, so nothing flings
    constexpr int kMaxSettleFrames = 180;
    // Coasting content is shown on whole pixels and may sit on one for a few frames while it
    // still moves; a press then stops it instead of tapping. Still this long, it is at rest.
    constexpr int kStillFrames = 12;
    constexpr double kShortSwipe = 40;  // px: well past any scroll view's drag threshold
    for (int attempt = 0; attempt <= kMaxSwipes; ++attempt) {
        if (!host_.appRunning()) return ScriptResult::fail("the app has exited");
        Stage& stage = host_.platform().stage();
        DisplayObject* o = objectpath::findVisible(stage, path);
        if (!o) {
            return ScriptResult::fail(objectpath::findAll(stage, path).empty() ? "no object matches " + path
                                                                              : path + " is hidden");
        }
        Rect target = o->getBounds(nullptr);
        DisplayObject* port = viewPortOf(*o);
        Rect screen{0, 0, double(stage.stageWidth()), double(stage.stageHeight())};
        // What the scroll view shows: its view port, inside every outer port and the screen.
        Rect area = screen;
        for (DisplayObject* p = port; p; p = p->parent())
            if (p->clipRect()) area = area.intersected(p->matrixToGlobal().applyToRect(*p->clipRect()));
        if (within(target, area) && within(target, screen)) return ScriptResult::ok();
        if (!port) return ScriptResult::fail(path + " is off screen and not inside a scroll view");
        // The last round only measures what the final swipe achieved and makes none of its own.
        if (attempt == kMaxSwipes) break;
        if (area.isEmpty()) return ScriptResult::fail("the scroll view holding " + path + " is off screen");

        // How far the content must move; a target larger than the port aligns its top left.
        auto shift = [](double lo, double hi, double portLo, double portHi) {
            // Leaves a gap of up to 4 between the target and the edge, less when the target nearly
            // fills the port and none when it is larger. With a port from 0 to 500, a target from
            // 600 to 700 has to move by 500 - 4 - 700 = -204, while one 498 long gets a gap of 1.
            double margin = std::max(0.0, std::min(4.0, ((portHi - portLo) - (hi - lo)) / 2));
            if (lo < portLo || hi - lo > portHi - portLo) return portLo + margin - lo;
            if (hi > portHi) return portHi - margin - hi;
            return 0.0;
        };
        double dx = shift(target.x, target.right(), area.x, area.right());
        double dy = shift(target.y, target.bottom(), area.y, area.bottom());
        // One swipe covers at most 60% of the area, so that there are places to start from which
        // it also ends inside. In an area 500 high the limit is 300, so a distance of 700 takes
        // about three rounds.
        dx = std::clamp(dx, -0.6 * area.width, 0.6 * area.width);
        dy = std::clamp(dy, -0.6 * area.height, 0.6 * area.height);
        Point from = grabPoint(stage, *port, area, {dx, dy});
        Point to{from.x + dx, from.y + dy};

        Rect before = target;
        // A scroll view follows a finger only once it has gone a little way; a move shorter
        // than that goes past the end point first and comes back to it in the same stroke.
        const double length = std::hypot(dx, dy);
        if (length < kShortSwipe) {
            // Scales the movement so that the overshoot ends 40 from the start. For a movement of
            // 10, `over` is 30 / 10 = 3, so `past` lies 30 beyond `to`; coming back leaves a net
            // movement of 10. The lower bound avoids a division by zero.
            const double over = (kShortSwipe - length) / std::max(length, 1e-9);
            Point past{to.x + dx * over, to.y + dy * over};
            // A movement of nothing has no direction to extend, which happens when a target larger
            // than the port already sits at its top left. The overshoot then goes along y.
            if (length < 1e-9) past = {to.x, to.y + kShortSwipe};
            // Half the steps go out and half come back, so a short stroke has as many moves as a
            // long one. The finger stays down between the two halves.
            swipe(from, past, kSwipeSteps / 2);
            for (int i = 1; i <= kSwipeSteps / 2; ++i) {
                host_.frame();
                host_.move(0, lerp(past, to, double(i) / (kSwipeSteps / 2)));
            }
            host_.frame();
        } else {
            swipe(from, to, kSwipeSteps);
        }
        for (int i = 0; i < kHoldFrames; ++i) host_.frame();
        host_.release(0, to);
        // Let it come to rest: the target's place unchanged over a few frames.
        int still = 0;
        Rect last = before;
        for (int i = 0; i < kMaxSettleFrames && still < kStillFrames; ++i) {
            host_.frame();
            DisplayObject* now = objectpath::findVisible(host_.platform().stage(), path);
            if (!now) break;
            Rect b = now->getBounds(nullptr);
            // Any change sets the count back to zero, so the wait ends after 12 unchanged frames
            // in a row, or after 180 frames in all if the content keeps moving.
            still = (b == last) ? still + 1 : 0;
            last = b;
        }
        // Content that is already at its end, or that springs back, leaves the target where it
        // started. Failing here saves repeating the same swipe up to the limit.
        if (last == before) return ScriptResult::fail("the scroll view holding " + path + " does not move it");
    }
    return ScriptResult::fail("could not bring " + path + " wholly on screen");
}

ScriptResult Driver::expect(const std::vector<std::string>& w) {
    Stage& stage = host_.platform().stage();
    if (w.size() == 3 && (w[1] == "visible" || w[1] == "hidden")) {
        if (objectpath::split(w[2]).empty()) return ScriptResult::fail("malformed path");
        bool visible = objectpath::findVisible(stage, w[2]) != nullptr;
        if (w[1] == "visible" && !visible)
            return ScriptResult::fail(objectpath::findAll(stage, w[2]).empty() ? "no object matches " + w[2]
                                                                              : w[2] + " is hidden");
        // "hidden" also passes when no object matches the path at all, since only a visible match
        // fails it.
        if (w[1] == "hidden" && visible) return ScriptResult::fail(w[2] + " is visible");
        return ScriptResult::ok();
    }
    if (w.size() == 4 && w[1] == "view") {
        auto view = wholeNumber(w[3]);
        if (!view || objectpath::split(w[2]).empty()) return usage("expect");
        DisplayObject* o = objectpath::find(stage, w[2]);
        if (!o) return ScriptResult::fail("no object matches " + w[2]);
        auto* clip = dynamic_cast<Clip*>(o);
        if (!clip) return ScriptResult::fail(w[2] + " is not a clip");
        if (clip->currentView() != *view)
            return ScriptResult::fail(w[2] + " shows view " + std::to_string(clip->currentView()));
        return ScriptResult::ok();
    }
    return usage("expect");
}

ScriptResult Driver::store(const std::string& name, const std::string& key) {
    std::string value = host_.platform().stores().open(name).toJson(key);
    output_.write({"store", name, key, value});
    return ScriptResult::ok();
}

ScriptResult Driver::dump(const std::vector<std::string>& w) {
    std::string json = dumpTreeJson(host_.platform().stage());
    // Without a file name the JSON goes out as one record of the driver's output, like the result
    // of store.
    if (w.size() == 1) {
        output_.write({"dump", json});
        return ScriptResult::ok();
    }
    std::ofstream file(w[1], std::ios::binary | std::ios::trunc);
    if (file) file << json << '\n';
    // One test covers both a file that could not be opened, where the write above is skipped, and
    // a write error seen by this point.
    if (!file) return ScriptResult::fail("cannot write " + w[1]);
    return ScriptResult::ok();
}

}  // namespace pintalo
