/*
 * Plays an open picture through the host with scripted presses, moves and releases. solveDots
 * waits for a picture, then makes up to three passes: bring the unfilled circles into view, then
 * for each number pick its palette button and fill its circles by taps and strokes. The rules are
 * read to choose targets and check picks, and change only through the input sent. Any frame may
 * end the picture, so playing is tested again between steps.
 */
#include "activities/dots_art/DotsSolver.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "activities/dots_art/DotsArt.h"
#include "platform/display/Stage.h"

namespace pintalo {

using namespace dots;

namespace {

// A circle as measured at one moment in stage coordinates. Panning or zooming makes it stale, so
// it must then be measured again.
struct OnScreen {
    int index;
    Point centre;
    double radius;
};

OnScreen placeOf(const DotsPicture& picture, int i, Stage& stage) {
    // The circle must exist; unfilled checks that before calling. Half the shorter side is the
    // radius, so bounds of 40 by 36 give 18.
    const Rect b = picture.circle(i)->getBounds(&stage);
    return {i, b.centre(), std::min(b.width, b.height) / 2};
}

// The whole circle must fit, not just its centre; touching the edge is allowed.
bool inside(const Rect& area, const OnScreen& c) {
    return c.centre.x - c.radius >= area.x && c.centre.x + c.radius <= area.right() &&
           c.centre.y - c.radius >= area.y && c.centre.y + c.radius <= area.bottom();
}

double distanceToSegment(Point p, Point a, Point b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    // t is how far along the segment the nearest point lies, held to its ends. For a (0,0), b
    // (10,0) and p (13,4), t is 1.3, cut to 1, and the distance is 5. A segment of no length uses
    // t 0, which avoids dividing by zero.
    double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// A point of the board's background inside the area, where a press pans.
std::optional<Point> backgroundPoint(DotsArt& activity, Stage& stage, const Rect& area) {
    // Tries 11 by 11 points, row by row, leaving out the area's edges.
    for (int gy = 1; gy < 12; ++gy)
        for (int gx = 1; gx < 12; ++gx) {
            Point p{area.x + area.width * gx / 12, area.y + area.height * gy / 12};
            // Climbs from the object hit towards the board and takes the point once a name on the
            // way contains "dummy".
            for (const DisplayObject* o = stage.objectUnderPoint(p); o && o != activity.board(); o = o->parent())
                if (o->name().find("dummy") != std::string::npos) return p;
        }
    return std::nullopt;
}

class DotsPlayer {
public:
    DotsPlayer(DotsArt& activity, ScriptHost& host) : a_(activity), host_(host), stage_(activity.frame().services().stage()) {}

    bool playing() const { return a_.rules() && a_.picture(); }

    void tap(Point p) {
        host_.press(0, p);
        host_.release(0, p);
        host_.frame();
    }

    // Zooms out and pans until every unfilled circle lies in the reachable area.
    bool bringIntoView() {
        // Each attempt measures afresh, since the pinch and the drag move the circles. The limit
        // of six ends the loop if the view does not settle.
        for (int attempt = 0; attempt < 6 && playing(); ++attempt) {
            const Rect area = a_.reachableArea();
            std::vector<OnScreen> todo = unfilled();
            if (todo.empty() || std::all_of(todo.begin(), todo.end(), [&](const OnScreen& c) { return inside(area, c); }))
                return true;
            // The box starts inside out, so the first circle sets all four sides.
            double x0 = 1e18, y0 = 1e18, x1 = -1e18, y1 = -1e18;
            for (const OnScreen& c : todo) {
                x0 = std::min(x0, c.centre.x - c.radius);
                y0 = std::min(y0, c.centre.y - c.radius);
                x1 = std::max(x1, c.centre.x + c.radius);
                y1 = std::max(y1, c.centre.y + c.radius);
            }
            // The tighter direction decides, with 5 percent to spare. An area of 800 by 600 and a
            // box of 1000 by 600 give 0.8 times 0.95, or 0.76.
            const double fit = std::min(area.width / (x1 - x0), area.height / (y1 - y0)) * 0.95;
            const Point mid{(x0 + x1) / 2, (y0 + y1) / 2};
            if (fit < 1) pinch(area.centre(), fit);
            // then pan the middle of what is left to the middle of the area
            if (!playing()) return false;
            todo = unfilled();
            x0 = y0 = 1e18;
            x1 = y1 = -1e18;
            for (const OnScreen& c : todo) {
                x0 = std::min(x0, c.centre.x);
                y0 = std::min(y0, c.centre.y);
                x1 = std::max(x1, c.centre.x);
                y1 = std::max(y1, c.centre.y);
            }
            (void)mid;
            const Point now{(x0 + x1) / 2, (y0 + y1) / 2};
            const Point want = area.centre();
            // The drag covers the gap between the two middles: circles centred on x 300 in an area
            // centred on x 400 are pulled 100 to the right.
            if (auto from = backgroundPoint(a_, stage_, area)) drag(*from, {from->x + want.x - now.x, from->y + want.y - now.y});
        }
        return false;
    }

    void pinch(Point centre, double factor) {
        // The fingers start 200 apart, so a factor of 0.5 ends with them 100 apart. They are
        // pointers 1 and 2; taps and drags use pointer 0.
        const double d0 = 200, d1 = d0 * factor;
        const int steps = 12;
        host_.press(1, {centre.x - d0 / 2, centre.y});
        host_.press(2, {centre.x + d0 / 2, centre.y});
        for (int i = 1; i <= steps; ++i) {
            const double d = d0 + (d1 - d0) * i / steps;
            host_.move(1, {centre.x - d / 2, centre.y});
            host_.move(2, {centre.x + d / 2, centre.y});
            host_.frame();
        }
        host_.release(1, {centre.x - d1 / 2, centre.y});
        host_.release(2, {centre.x + d1 / 2, centre.y});
        host_.frame();
    }

    void drag(Point from, Point to) {
        host_.press(0, from);
        const int steps = 12;
        for (int i = 1; i <= steps; ++i) {
            // Twelve equal moves with a frame after each, so a drag of 120 advances 10 at a time.
            host_.move(0, {from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps});
            host_.frame();
        }
        host_.release(0, to);
        host_.frame();
    }

    std::vector<OnScreen> unfilled(std::optional<int> number = std::nullopt) const {
        std::vector<OnScreen> out;
        const DotsBoard* rules = a_.rules();
        const DotsPicture* picture = a_.picture();
        if (!rules || !picture) return out;
        for (int i = 0; i < picture->circleCount(); ++i) {
            // Circles marked wrong stay in the list, because they still have to be filled.
            if (rules->state(i) == CircleState::Filled || !picture->circle(i)) continue;
            if (number && rules->numberOf(i) != *number) continue;
            out.push_back(placeOf(*picture, i, stage_));
        }
        return out;
    }

    bool pick(int number) {
        DisplayObject* button = a_.paletteButton(number);
        if (!button) return false;
        if (!a_.strip().swatchInWindow(*button) && a_.strip().reveal(*button, host_).failed()) return false;
        // Read only after reveal, which may have moved the button.
        const Rect b = button->getBounds(&stage_);
        tap(b.centre());
        // The rules confirm the pick, and are fetched again because the tap let a frame pass. With
        // nothing picked the comparison is false.
        return a_.rules() && a_.rules()->picked() == number;
    }

    // Sweeps or taps the circles of the picked number, row by row; returns how many it touched.
    int fill(int number, int budget) {
        // Positions are measured once for the whole call, so the view has to stay still while the
        // circles are filled.
        std::vector<OnScreen> mine = unfilled(number);
        // Unfilled circles of other numbers are obstacles, since a stroke over one would mark it
        // wrong. Filled ones can be crossed, as touching them does nothing.
        const std::vector<OnScreen> others = [&] {
            std::vector<OnScreen> o;
            for (const OnScreen& c : unfilled())
                if (a_.rules()->numberOf(c.index) != number) o.push_back(c);
            return o;
        }();
        std::sort(mine.begin(), mine.end(), [](const OnScreen& p, const OnScreen& q) {
            if (std::fabs(p.centre.y - q.centre.y) > p.radius / 2) return p.centre.y < q.centre.y;
            return p.centre.x < q.centre.x;
        });
        int touched = 0;
        std::size_t i = 0;
        while (i < mine.size() && playing() && (budget < 0 || touched < budget)) {
            std::size_t j = i + 1;
            // Grows a run of circles for one stroke while the budget allows, the next centre is
            // within half a radius of the first one's height, and the way there is clear. With a
            // budget of 3 and 1 already touched, a run stops at 2 circles.
            while (j < mine.size() && (budget < 0 || touched + static_cast<int>(j - i) < budget) &&
                   std::fabs(mine[j].centre.y - mine[i].centre.y) <= mine[i].radius / 2 &&
                   std::none_of(others.begin(), others.end(), [&](const OnScreen& o) {
                       // Two units are added to the radius, so a circle of radius 18 blocks any
                       // path closer than 20 to its centre.
                       return distanceToSegment(o.centre, mine[j - 1].centre, mine[j].centre) < o.radius + 2;
                   }))
                ++j;
            if (j - i == 1) {
                tap(mine[i].centre);
            } else {
                host_.press(0, mine[i].centre);
                for (std::size_t k = i; k < j; ++k) {
                    if (k > i) {
                        const Point a = mine[k - 1].centre, b = mine[k].centre;
                        // A stop halfway splits each stretch into two shorter moves.
                        host_.move(0, {(a.x + b.x) / 2, (a.y + b.y) / 2});
                    }
                    host_.move(0, mine[k].centre);
                }
                host_.release(0, mine[j - 1].centre);
                host_.frame();
            }
            // Counts the circles aimed at, not those the rules report filled; any left over are
            // found again in the next pass.
            touched += static_cast<int>(j - i);
            i = j;
        }
        return touched;
    }

private:
    DotsArt& a_;
    ScriptHost& host_;
    Stage& stage_;
};

}  // namespace

ScriptResult solveDots(DotsArt& activity, ScriptHost& host, const std::vector<std::string>& args) {
    int budget = -1;  // circles still to fill; -1: all of them
    if (!args.empty()) {
        char* end = nullptr;
        long n = std::strtol(args[0].c_str(), &end, 10);
        // strtol leaves end at the start when there are no digits and short of the end on "12x";
        // both are refused. Zero is accepted and fills nothing.
        if (args.size() > 1 || end == args[0].c_str() || *end || n < 0 || n > 100000)
            return ScriptResult::fail("usage: solve [CIRCLES]");
        budget = static_cast<int>(n);
    }
    DotsPlayer player(activity, host);
    // Gives the picture up to 120 frames to appear.
    for (int i = 0; i < 120 && !player.playing(); ++i) host.frame();
    if (!player.playing()) return ScriptResult::fail("no picture is being coloured");
    // Every step lets frames pass; the picture and its rules are looked up afresh each time.
    for (int pass = 0; pass < 3 && player.playing() && budget != 0; ++pass) {
        if (!player.bringIntoView()) return ScriptResult::fail("the picture's circles cannot be brought into view");
        for (int number = 1; player.playing() && number <= activity.rules()->pickableNumbers() && budget != 0; ++number) {
            // A finished number must be skipped, because the rules refuse to pick it and that
            // would count as a failure here.
            if (player.unfilled(number).empty()) continue;
            if (!player.pick(number)) return ScriptResult::fail("palette button " + std::to_string(number) + " does not pick");
            const int touched = player.fill(number, budget);
            // Held at zero, since a negative budget means no limit. An unlimited budget stays at
            // -1.
            if (budget > 0) budget = std::max(0, budget - touched);
        }
    }
    // Without a budget, success means the picture has left play; one still open after the last
    // pass is a failure.
    if (budget >= 0 || !player.playing()) return ScriptResult::ok();
    return ScriptResult::fail("the picture is still not complete");
}

}  // namespace pintalo
