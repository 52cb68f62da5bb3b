#include "platform/render/Renderer.h"

#include <gtest/gtest.h>

#include <random>

#include "platform/display/Clip.h"
#include "platform/display/TextField.h"
#include "platform/render/RenderTestUtil.h"

namespace pintalo {
namespace {

using rendertest::addRect;
using rendertest::opaque;

TEST(RendererPixels, RectLandsWhereItIsPlaced) {
    Stage stage(100, 80);
    addRect(stage, 10, 20, 30, 10, 0xFF0000);
    Renderer r;
    r.render(stage);
    EXPECT_EQ(r.pixel(10, 20), opaque(0xFF0000));
    EXPECT_EQ(r.pixel(39, 29), opaque(0xFF0000));
    EXPECT_EQ(r.pixel(40, 25), opaque(0xFFFFFF));
    EXPECT_EQ(r.pixel(9, 25), opaque(0xFFFFFF));
    EXPECT_EQ(r.pixel(20, 30), opaque(0xFFFFFF));
}

}  // namespace
}  // namespace pintalo
