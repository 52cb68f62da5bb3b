// Runs the package viewer on a small package and checks the picture it writes.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/render/Image.h"

namespace pintalo {
namespace {

// The symbol is drawn around its own origin, from -10 to 10, with a red circle in view 1 and a
// blue square in view 2. It sits in defs, so the root picture shows only the green left half.
constexpr const char* kPackage = R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100" viewBox="0 0 200 100">
  <defs>
    <symbol id="cDot" data-views="2" overflow="visible">
      <circle r="10" fill="#ff0000" data-views="1"/>
      <rect x="-10" y="-10" width="20" height="20" fill="#0000ff" data-views="2"/>
    </symbol>
  </defs>
  <rect x="0" y="0" width="100" height="100" fill="#00ff00"/>
</svg>
)";

// Gives each test a directory of its own holding the package. The viewer runs as a separate
// process and writes its picture there, and the test reads it back, so only exit statuses and
// files are compared.
class AssetsViewer : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "pintalo-viewer-XXXXXX").string();
        // mkdtemp replaces the X's inside the string itself, so the path is taken from it only
        // afterwards.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        std::ofstream(dir_ / "Test.svg") << kPackage;
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Runs the viewer with these arguments after the package; returns its exit status.
    int run(const std::string& args) {
        // Paths are in single quotes for the shell, but args goes in as it is: file names in it
        // must come quoted from out().
        std::string cmd = std::string("'") + PINTALO_ASSETS_VIEWER + "' '" + (dir_ / "Test.svg").string() + "' " + args +
                          " 2>'" + (dir_ / "err.txt").string() + "'";
        int status = std::system(cmd.c_str());
        // A run that did not exit normally gives -1, which matches no status the tests expect.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string out(const char* name) const { return "'" + (dir_ / name).string() + "'"; }
    Image picture(const char* name) const { return Image::readPng((dir_ / name).string()); }

    std::filesystem::path dir_;
};

TEST_F(AssetsViewer, RendersTheRootFittedToItsDocument) {
    ASSERT_EQ(run("--size 400x400 --png " + out("root.png")), 0);
    Image img = picture("root.png");
    ASSERT_EQ(img.width(), 400);
    ASSERT_EQ(img.height(), 400);
    // The 200x100 document fills the width, centred: its green left half starts at y = 100.
    EXPECT_EQ(img.pixel(100, 200), 0xFF00FF00u);
    // At scale 2, x = 300 is document x = 150, beyond the green rectangle's edge at 100.
    EXPECT_EQ(img.pixel(300, 200), 0xFFFFFFFFu);
    EXPECT_EQ(img.pixel(100, 90), 0xFFFFFFFFu);
}

TEST_F(AssetsViewer, RendersASymbolAtAViewCentred) {
    ASSERT_EQ(run("--symbol cDot --size 100x100 --png " + out("one.png")), 0);
    ASSERT_EQ(run("--symbol cDot --view 2 --size 100x100 --png " + out("two.png")), 0);
    Image one = picture("one.png"), two = picture("two.png");
    EXPECT_EQ(one.pixel(50, 50), 0xFFFF0000u);
    // This pixel is about 59 from the centre, more than the 50 a circle fitted to the picture can
    // reach.
    EXPECT_EQ(one.pixel(8, 8), 0xFFFFFFFFu);  // a circle leaves the corners empty
    EXPECT_EQ(two.pixel(50, 50), 0xFF0000FFu);
    EXPECT_EQ(two.pixel(8, 8), 0xFF0000FFu);  // the square fills them
}

TEST_F(AssetsViewer, RefusesWhatItCannotShow) {
    EXPECT_EQ(run("--symbol nothing --png " + out("x.png")), 1);
    EXPECT_FALSE(std::filesystem::exists(dir_ / "x.png"));
    // Status 2 answers unusable arguments, here a zero width and then no arguments at all; status
    // 1 answers a package that can't give the picture.
    EXPECT_EQ(run("--size 0x10 --png " + out("x.png")), 2);
    EXPECT_EQ(run(""), 2);
    // Opening the stream truncates the package, so nothing of the valid SVG remains.
    std::ofstream(dir_ / "Test.svg") << "not a package";
    EXPECT_EQ(run("--png " + out("x.png")), 1);
}

}  // namespace
}  // namespace pintalo
