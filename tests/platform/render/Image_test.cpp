/*
 * Checks that PNG files written from images and rendered frames read back unchanged, and that
 * failures are reported without an exception. Each test works in a fresh temporary folder and
 * removes it at the end.
 */
#include "platform/render/Image.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/log/Log.h"
#include "platform/render/RenderTestUtil.h"
#include "platform/render/Renderer.h"

namespace pintalo {
namespace {

std::filesystem::path freshDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pintalo-image-XXXXXX").string();
    char* made = ::mkdtemp(pattern.data());
    EXPECT_NE(made, nullptr);
    // mkdtemp has edited the pattern in place, so it now names the created folder. The caller must
    // remove it.
    return pattern;
}

TEST(ImagePng, ExportedFrameReadsBackPixelForPixel) {
    auto dir = freshDir();
    Stage stage(64, 48);
    rendertest::addRect(stage, 8, 8, 20, 10, 0x3366CC);
    auto& faint = rendertest::addRect(stage, 30, 20, 20, 20, 0xFF0000);
    // Half-transparent red over the background gives blended channel values, so the round trip
    // covers more than pure fill colours.
    faint.setAlpha(0.5);
    Renderer r;
    r.render(stage);
    auto file = (dir / "frame.png").string();
    ASSERT_TRUE(r.writePng(file));
    Image back = Image::readPng(file);
    ASSERT_FALSE(back.empty());
    EXPECT_EQ(back.width(), 64);
    EXPECT_EQ(back.height(), 48);
    // PNG is lossless, so no tolerance is allowed.
    EXPECT_EQ(Image::maxChannelDifference(back, r.frame()), 0);
    std::filesystem::remove_all(dir);
}

TEST(ImagePng, UnwritablePathFailsWithOneLogLine) {
    auto dir = freshDir();
    // Must exist before the failing write to catch its message.
    log::CaptureForTest capture;
    Image img(4, 4);
    EXPECT_FALSE(img.writePng((dir / "no-such-folder" / "x.png").string()));
    EXPECT_EQ(capture.count("cannot write"), 1);
    EXPECT_TRUE(Image::readPng((dir / "missing.png").string()).empty());
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace pintalo
