// Renderer benchmarks at 1080x1920, each reported beside the cost of one full-screen solid
// fill measured in the same run (the memory-bandwidth floor): the counter `x_fill` is the
// time of one frame divided by the time of one fill.

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "platform/display/Shape.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "bench/FillFloor.h"
#include "platform/render/Renderer.h"

namespace pintalo {
namespace {

// Each benchmark builds a stage, or for the plain fill a bare cairo surface, then repeats one kind
// of frame. The scene benchmarks render at least once before measuring, so the first full draw
// stays out of the figures. They then hand measureFrames a closure that changes the scene and
// renders it with the same Renderer, because what a frame repaints depends on what that renderer
// drew before. The busy picture is built by one shared function, so the scaled and the unchanged
// runs draw identical content.
constexpr int kW = 1080;
constexpr int kH = 1920;

using Clock = std::chrono::steady_clock;


// Runs `frame` once per iteration, timing it, and reports its cost in fills.
template <class Frame>
void measureFrames(benchmark::State& state, Renderer& r, Frame frame) {
    // These sums cover every iteration of the loop, so the counters below are means and a single
    // slow frame is diluted.
    double total = 0;
    double damaged = 0;
    long frames = 0;
    for (auto _ : state) {
        // The timed span holds the closure's scene change as well as its render. Reading the stats
        // comes after the clock stops, so it counts in the library's own time column but not in
        // x_fill.
        auto t0 = Clock::now();
        frame();
        total += std::chrono::duration<double>(Clock::now() - t0).count();
        damaged += r.lastStats().damagedArea;
        ++frames;
    }
    // The fill is timed after the loop, outside the library's timing. A mean frame of 6 ms against
    // a fill of 1.5 ms gives 4. With no iterations the counter is 0 instead of a division by zero.
    state.counters["x_fill"] = frames ? total / frames / fillSeconds() : 0;
    state.counters["damaged_px"] = frames ? damaged / frames : 0;
}

void BM_FullScreenFill(benchmark::State& state) {
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kW, kH);
    cairo_t* cr = cairo_create(s);
    int i = 0;
    for (auto _ : state) {
        // SOURCE overwrites the pixels without blending them with what was there, so the cost is
        // that of writing memory.
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        // Green alternates between 0.5 and 0.4, so each fill really changes the pixels left by the
        // one before.
        cairo_set_source_rgb(cr, 0.2, 0.4 + (++i % 2) * 0.1, 0.6);
        cairo_paint(cr);
        cairo_surface_flush(s);
    }
    state.counters["fill_ms"] = fillSeconds() * 1000;
    cairo_destroy(cr);
    cairo_surface_destroy(s);
}
BENCHMARK(BM_FullScreenFill)->Unit(benchmark::kMillisecond);

// (a) A 25x25 lattice of dots; one dot pulses (its scale changes every frame).
void BM_LatticeOneDotPulsing(benchmark::State& state) {
    Stage stage(kW, kH);
    stage.setBackground(Color::fromRgb(0xFFF6E8));
    auto& lattice = stage.add<Container>();
    std::vector<Shape*> dots;
    for (int i = 0; i < 25; ++i)
        for (int j = 0; j < 25; ++j) {
            auto& d = lattice.add<Shape>();
            d.graphics().lineStyle(3, Color::fromRgb(0x5A3E8C));
            d.graphics().beginFill(Color::fromRgb(0xFFB347));
            d.graphics().drawCircle(0, 0, 14);
            d.setPosition(60 + i * 40, 300 + j * 52);
            dots.push_back(&d);
        }
    Renderer r;
    r.render(stage);
    // Dots are stored column by column, so this is column 12, row 12: the middle of the lattice,
    // at x 60 + 480 = 540 and y 300 + 624 = 924.
    Shape& pulsing = *dots[12 * 25 + 12];
    int t = 0;
    measureFrames(state, r, [&] {
        // The scale swings between 0.65 and 1.35. At its largest the dot reaches about 21 px from
        // its centre, short of the next dot's edge at 24.5 px, so the pulse never overlaps a
        // neighbour.
        pulsing.setScale(1 + 0.35 * std::sin(++t * 0.2));
        r.render(stage);
    });
}
BENCHMARK(BM_LatticeOneDotPulsing)->Unit(benchmark::kMillisecond);

// (b) 121 rounded cells with outlines; one cell is repainted every frame.
void BM_CellsOneRepainted(benchmark::State& state) {
    Stage stage(kW, kH);
    auto& board = stage.add<Container>();
    std::vector<Shape*> cells;
    for (int i = 0; i < 11; ++i)
        for (int j = 0; j < 11; ++j) {
            auto& c = board.add<Shape>();
            c.graphics().lineStyle(4, Color::fromRgb(0x444444));
            c.graphics().beginFill(Color::fromRgb(0xEEEEEE));
            c.graphics().drawRoundRect(0, 0, 86, 86, 18);
            c.setPosition(40 + i * 92, 400 + j * 92);
            cells.push_back(&c);
        }
    Renderer r;
    r.render(stage);
    const uint32_t palette[] = {0xFF6B6B, 0xFFD93D, 0x6BCB77, 0x4D96FF, 0xB980F0};
    int t = 0;
    measureFrames(state, r, [&] {
        ++t;
        // 37 shares no factor with 121, so 121 frames visit every cell once before repeating.
        // Frame 1 takes cell 37: column 3, row 4. As 121 leaves 1 when divided by 5, a cell gets
        // the next palette colour on its next visit.
        Shape& c = *cells[(t * 37) % cells.size()];
        // Without the clear, each visit would add another rectangle to the cell and later frames
        // would cost more than earlier ones.
        c.graphics().clear();
        c.graphics().lineStyle(4, Color::fromRgb(0x444444));
        c.graphics().beginFill(Color::fromRgb(palette[t % 5]));
        c.graphics().drawRoundRect(0, 0, 86, 86, 18);
        r.render(stage);
    });
}
BENCHMARK(BM_CellsOneRepainted)->Unit(benchmark::kMillisecond);

// A busy picture: gradient hills, a sun with rays, many flowers with stroked petals, and
// lettering, all under one root that code scales.
Container& buildComplexScene(Stage& stage) {
    auto& root = stage.add<Container>();
    auto gradient = [](Paint::Kind kind, Point p1, Point p2, double radius, uint32_t a, uint32_t b) {
        Paint p;
        p.kind = kind;
        p.p1 = p1;
        p.p2 = p2;
        p.radius = radius;
        p.stops = {{0, Color::fromRgb(a)}, {1, Color::fromRgb(b)}};
        return p;
    };
    auto& sky = root.add<Shape>();
    PathItem bg;
    bg.commands = {{PathCommand::Op::Move, {{0, 0}}}, {PathCommand::Op::Line, {{kW, 0}}},
                   {PathCommand::Op::Line, {{kW, kH}}}, {PathCommand::Op::Line, {{0, kH}}},
                   {PathCommand::Op::Close, {}}};
    bg.fill = gradient(Paint::Kind::Linear, {0, 0}, {0, kH}, 0, 0x8FD3FF, 0xFFF1C9);
    sky.graphics().addItem(bg);
    // Hills are added from the highest to the lowest, y 900 to 1750, so each nearer one covers the
    // foot of the one behind.
    for (int h = 0; h < 6; ++h) {
        auto& hill = root.add<Shape>();
        PathItem item;
        double y = 900 + h * 170;
        item.commands.push_back({PathCommand::Op::Move, {{-50, y + 100}}});
        for (int k = 0; k < 6; ++k) {
            double x0 = -50 + k * 240;
            item.commands.push_back({PathCommand::Op::Cubic, {{x0 + 80, y - 120}, {x0 + 160, y - 120}, {x0 + 240, y + 40 * (k % 2)}}});
        }
        // The curves end at x 1390 and both lower corners lie 50 px outside the screen, which
        // keeps the outline's side edges out of view.
        item.commands.push_back({PathCommand::Op::Line, {{kW + 50, kH}}});
        item.commands.push_back({PathCommand::Op::Line, {{-50, kH}}});
        item.commands.push_back({PathCommand::Op::Close, {}});
        item.fill = gradient(Paint::Kind::Linear, {0, y - 120}, {0, y + 300}, 0, 0x7BC950 + h * 0x0A0A00, 0x2E7D32);
        item.stroke = Paint::solid(Color::fromRgb(0x1B5E20, 0.6));
        item.strokeWidth = 5;
        hill.graphics().addItem(item);
    }
    auto& sun = root.add<Shape>();
    PathItem disc;
    sun.graphics().lineStyle(10, Color::fromRgb(0xFFB300));
    for (int k = 0; k < 24; ++k) {
        double a = k * M_PI / 12;
        sun.graphics().moveTo(820 + std::cos(a) * 130, 300 + std::sin(a) * 130);
        sun.graphics().lineTo(820 + std::cos(a) * 200, 300 + std::sin(a) * 200);
    }
    disc.commands = {{PathCommand::Op::Move, {{920, 300}}}};
    for (int k = 1; k <= 4; ++k) {
        // 0.5523 of the radius is the usual handle length for drawing a quarter circle as one
        // cubic. For k = 1 the curve leaves (920, 300) with handles (920, 355.23) and (875.23,
        // 400) and ends at (820, 400).
        double a0 = (k - 1) * M_PI / 2, a1 = k * M_PI / 2, kk = 0.5523 * 100;
        disc.commands.push_back({PathCommand::Op::Cubic,
                                 {{820 + 100 * std::cos(a0) - kk * std::sin(a0), 300 + 100 * std::sin(a0) + kk * std::cos(a0)},
                                  {820 + 100 * std::cos(a1) + kk * std::sin(a1), 300 + 100 * std::sin(a1) - kk * std::cos(a1)},
                                  {820 + 100 * std::cos(a1), 300 + 100 * std::sin(a1)}}});
    }
    disc.fill = gradient(Paint::Kind::Radial, {820, 300}, {790, 270}, 100, 0xFFF59D, 0xFFB300);
    sun.graphics().addItem(disc);
    for (int f = 0; f < 150; ++f) {
        auto& flower = root.add<Container>();
        // Multiplying and wrapping scatters the flowers without a random generator, so every run
        // draws the same picture. Flower 11 lands at x 40 + 67 = 107 and y 1000 + 583 = 1583.
        flower.setPosition(40 + (f * 97) % 1000, 1000 + (f * 53) % 880);
        flower.setRotation(f * 13);
        auto& stem = flower.add<Shape>();
        stem.graphics().lineStyle(6, Color::fromRgb(0x33691E));
        stem.graphics().moveTo(0, 0);
        stem.graphics().curveTo(10, 40, 0, 80);
        auto& petals = flower.add<Shape>();
        for (int p = 0; p < 6; ++p) {
            petals.graphics().lineStyle(2.5, Color::fromRgb(0x880E4F));
            petals.graphics().beginFill(Color::fromRgb(0xF48FB1 + (f % 5) * 0x000A14));
            double a = p * M_PI / 3;
            petals.graphics().drawEllipse(std::cos(a) * 22, std::sin(a) * 22, 18, 12);
        }
        auto& heart = flower.add<Shape>();
        PathItem centre;
        heart.graphics().beginFill(Color::fromRgb(0xFFEB3B));
        heart.graphics().drawCircle(0, 0, 12);
        (void)centre;
    }
    for (int l = 0; l < 12; ++l) {
        auto& label = root.add<TextField>();
        label.setText(std::to_string(l * 7 + 3));
        label.setFontSize(64);
        label.setBold(true);
        label.setColor(Color::fromRgb(0x4A148C));
        // Four columns by three rows: label 5 reads "38" and sits at x 310, y 650.
        label.setPosition(60 + (l % 4) * 250, 520 + (l / 4) * 130);
    }
    return root;
}

// (c) The whole complex scene scaled every frame, with layers or with every vector drawn anew.
void scaledScene(benchmark::State& state, LayerCache cache) {
    Stage stage(kW, kH);
    Container& root = buildComplexScene(stage);
    Renderer r(cache);
    int t = 0;
    auto step = [&] {
        double s = 1 + 0.08 * std::sin(++t * 0.15);
        root.setScale(s);
        // The shift cancels the growth at the middle of the screen: at s = 1.08, x 540 maps to
        // 583.2 and the shift of -43.2 brings it back to 540.
        root.setPosition(kW / 2.0 * (1 - s), kH / 2.0 * (1 - s));  // about the centre
        r.render(stage);
    };
    r.render(stage);
    // These steps advance t as well, so measuring starts at t = 5 with or without layers and both
    // variants follow the same motion.
    for (int i = 0; i < 4; ++i) step();  // the layer is made once the content is known to stay
    measureFrames(state, r, step);
    // Taken from the last frame alone, unlike the averaged counters.
    state.counters["layers_stretched"] = r.lastStats().layersStretched;
}
void BM_SceneScaledWithLayers(benchmark::State& state) { scaledScene(state, LayerCache::On); }
void BM_SceneScaledDrawnAnew(benchmark::State& state) { scaledScene(state, LayerCache::Off); }
BENCHMARK(BM_SceneScaledWithLayers)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SceneScaledDrawnAnew)->Unit(benchmark::kMillisecond);

// (d) A frame in which nothing changed.
void BM_NoChange(benchmark::State& state) {
    Stage stage(kW, kH);
    buildComplexScene(stage);
    Renderer r;
    r.render(stage);
    r.render(stage);
    size_t rects = 0;
    measureFrames(state, r, [&] { rects += r.render(stage).size(); });
    // A total over all iterations, so it grows with their number unless every frame reports no
    // rectangles.
    state.counters["damaged_rects"] = static_cast<double>(rects);
    state.counters["leaves_drawn"] = r.lastStats().leavesDrawn;
}
BENCHMARK(BM_NoChange)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pintalo

// The macro defines main, so it has to stand outside the namespaces. It runs the benchmarks
// registered above and accepts the library's flags, such as --benchmark_filter to pick some by
// name.
BENCHMARK_MAIN();
