// The desktop's own parts of the program: --version and --help from the one option table, the
// pictures folder, the finished pictures kept as PNG files, and a kiosk's close behind the
// grown-ups' gate. (The window itself is tried under a virtual X server by
// tests/window/desktop_window.sh.)

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "app/TestSupport.h"
#include "app/driver/CommandLine.h"
#include "app/driver/Driver.h"
#include "app/driver/Program.h"
#include "app/driver/ShellApp.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/log/Log.h"
#include "platform/render/Image.h"
#include "platform/render/PictureShelf.h"
#include "platform/render/Renderer.h"
#include "platform/script/OutputLines.h"

namespace pintalo {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> pngsIn(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec))
        if (e.path().extension() == ".png") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    return files;
}

TEST(Desktop, VersionAndHelpComeFromTheBuildAndTheOptionTable) {
    std::ostringstream out;
    auto parsed = parseCommandLine({"--version"});
    ASSERT_TRUE(parsed.options) << parsed.error;
    EXPECT_EQ(runProgram(*parsed.options, shellAppFactory(), out), 0);
    EXPECT_EQ(out.str(), std::string("pintalo ") + PINTALO_VERSION + "\n");
    // The manifest the feedback mail reads carries the same version.
    std::ifstream manifest(fs::path(PINTALO_ASSETS_DIR) / "manifest.xml");
    std::stringstream text;
    text << manifest.rdbuf();
    EXPECT_NE(text.str().find(std::string("<versionNumber>") + PINTALO_VERSION + "</versionNumber>"), std::string::npos);

    // One line per option of the table, after the usage line; every option is accepted.
    const std::string help = usageText();
    EXPECT_EQ(std::count(help.begin(), help.end(), '\n'), 1 + static_cast<long>(optionTable().size()));
    for (const OptionInfo& o : optionTable()) {
        SCOPED_TRACE(o.name);
        EXPECT_NE(help.find(std::string("  ") + o.name + (o.value[0] ? std::string(" ") + o.value : "")), std::string::npos);
        std::vector<std::string> args{o.name};
        if (o.value[0]) args.push_back(std::string(o.name) == "--size" ? "10x20" : std::string(o.name) == "--ads" ? "demo"
                                       : std::string(o.name) == "--platform" ? "ios" : std::string(o.name) == "--seed" ? "4" : "x");
        if (std::string(o.name) == "--headless") args = {"--headless", "--script", "-"};
        EXPECT_TRUE(parseCommandLine(args).options) << parseCommandLine(args).error;
    }
    EXPECT_FALSE(parseCommandLine({"--version=2"}).options);
    EXPECT_FALSE(parseCommandLine({"--pictures", "/tmp/p", "--no-pictures"}).options);
    auto kiosk = parseCommandLine({"--kiosk"});
    ASSERT_TRUE(kiosk.options);
    EXPECT_TRUE(kiosk.options->platform.kiosk);
    EXPECT_TRUE(kiosk.options->platform.fullscreen);
}

TEST(Desktop, ThePicturesFolderFollowsTheUsersDirectories) {
    testing::TempDir dir;
    const fs::path config = dir.path() / "config";
    fs::create_directories(config);
    std::ofstream(config / "user-dirs.dirs") << "# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
    const std::string configDir = config.string();
    struct Case {
        const char* what;
        const char* env;
        const char* config;
        fs::path expected;
    };
    const Case cases[] = {
        {"the environment wins", "/data/pics", configDir.c_str(), "/data/pics/Pintalo"},
        {"the user-dirs setting", nullptr, configDir.c_str(), "/home/kid/Bilder/Pintalo"},
        {"a relative value is ignored", "pics", configDir.c_str(), "/home/kid/Bilder/Pintalo"},
        {"else ~/Pictures", nullptr, "/nowhere", "/home/kid/Pictures/Pintalo"},
    };
    for (const Case& c : cases) EXPECT_EQ(defaultPicturesDir(c.env, c.config, "/home/kid"), c.expected) << c.what;
}

// The PNG files never replace one another, and a folder that cannot be written loses the
// picture with a log line and nothing else.
TEST(Desktop, PicturesAreNeverOverwrittenAndAFailureIsOnlyLogged) {
    testing::TempDir dir;
    Stage stage(60, 80);
    testing::box(stage, "b", 10, 10, 20, 20);
    {
        PictureShelf shelf(dir.path() / "pics");
        shelf.keep(stage, "Dots Art - turtle - now");
        shelf.keep(stage, "Dots Art - turtle - now");
        shelf.keep(stage, "../odd/name");
        shelf.flush();
    }
    std::vector<std::string> names;
    for (const auto& f : pngsIn(dir.path() / "pics")) names.push_back(f.filename().string());
    EXPECT_EQ(names, (std::vector<std::string>{"Dots Art - turtle - now (2).png", "Dots Art - turtle - now.png", "_odd_name.png"}));
    Image image = Image::readPng((dir.path() / "pics" / "Dots Art - turtle - now.png").string());
    EXPECT_EQ(image.width(), 60);
    EXPECT_EQ(image.height(), 80);

    // A file where the folder should be.
    std::ofstream(dir.path() / "taken") << "not a folder";
    log::CaptureForTest capture;
    {
        PictureShelf shelf(dir.path() / "taken" / "Pintalo");
        shelf.keep(stage, "x");
        shelf.flush();
    }
    EXPECT_TRUE(capture.contains("pictures: cannot make"));
    std::ifstream kept(dir.path() / "taken");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "not a folder");
}

// A shelf that takes pictures from the window's renderer keeps the frame the child last saw,
// at the window's pixels, rather than drawing the stage again; a stage that renderer has not
// drawn is drawn afresh at its own size.
TEST(Desktop, APictureIsTheScreensLastFrameOfTheStage) {
    testing::TempDir dir;
    Stage stage(60, 80), other(30, 40);
    Container& b = testing::box(stage, "b", 10, 10, 20, 20);
    testing::box(other, "c", 0, 0, 10, 10);
    Renderer screen;
    screen.setScale(2);
    screen.render(stage);
    Image before = screen.frame().copy();
    b.setX(35);  // not drawn yet: the screen still shows the box at 10
    {
        PictureShelf shelf(dir.path() / "pics");
        shelf.takeFrom(&screen);
        shelf.keep(stage, "shown");
        screen.render(stage);  // waits until the worker has its copy of the frame
        shelf.keep(other, "fresh");
        shelf.flush();
    }
    Image shown = Image::readPng((dir.path() / "pics" / "shown.png").string());
    ASSERT_EQ(shown.width(), 120);
    ASSERT_EQ(shown.height(), 160);
    EXPECT_EQ(Image::maxChannelDifference(shown, before), 0);
    Image fresh = Image::readPng((dir.path() / "pics" / "fresh.png").string());
    EXPECT_EQ(fresh.width(), 30);
    EXPECT_EQ(fresh.height(), 40);
}

// Three models finished in a headless run with --pictures: three pictures of the stage's size.
TEST(Desktop, AHeadlessRunKeepsPicturesOnlyWhereItIsTold) {
    testing::TempDir dir;
    const std::string script =
        "wait 4000\nreveal DotsArt\ntap DotsArt\nwait 1500\nreveal level2\ntap level2\nwait 300\n"
        "solve\nwait 2500\nexpect visible overlay\ntap nextBtn\nwait 2000\n"
        "solve\nwait 2500\nexpect visible overlay\ntap nextBtn\nwait 2000\n"
        "solve\nwait 2500\nexpect visible overlay\nquit\n";
    for (bool told : {false, true}) {
        SCOPED_TRACE(told ? "with --pictures" : "without");
        PlatformOptions o = testing::shippedShellOptions(dir.path() / (told ? "s1" : "s2"), 540, 960);
        if (told) o.picturesDir = dir.path() / "pics";
        std::ostringstream sink;
        OutputLines lines(sink);
        {
            HeadlessBackend backend(o, shellAppFactory(), lines);
            Driver driver(backend, lines);
            std::istringstream in(script);
            EXPECT_EQ(driver.run(in), 0) << sink.str();
            backend.exitApp();
        }
        const auto files = pngsIn(dir.path() / "pics");
        ASSERT_EQ(files.size(), told ? 3u : 0u);
        for (const auto& f : files) {
            EXPECT_EQ(f.filename().string().rfind("Dots Art - ", 0), 0u) << f;
            Image image = Image::readPng(f.string());
            EXPECT_EQ(image.width(), 540);
            EXPECT_EQ(image.height(), 960);
        }
    }
}

// Closing a kiosk brings up the grown-ups' gate; a wrong answer keeps the app, the right one
// ends it (with its analytics session).
TEST(Desktop, AKioskQuitsOnlyPastTheGrownUpsGate) {
    testing::TempDir dir;
    PlatformOptions o = testing::shippedShellOptions(dir.path() / "s", 540, 960);
    o.kiosk = true;
    log::CaptureForTest capture;
    std::ostringstream sink;
    OutputLines lines(sink);
    HeadlessBackend backend(o, shellAppFactory(), lines);
    Driver driver(backend, lines);
    auto run = [&](const std::string& text) {
        std::istringstream in(text);
        return driver.run(in);
    };
    run("wait 3500\n");
    ASSERT_TRUE(backend.session().closeRequest());
    EXPECT_EQ(run("prompt gate WRONG\nwait 100\n"), 0) << sink.str();
    EXPECT_TRUE(backend.appRunning());
    ASSERT_TRUE(backend.session().closeRequest());
    EXPECT_TRUE(backend.session().closeRequest()) << "a second request waits on the gate that is up";
    run("prompt gate RIGHT\nwait 100\n");
    EXPECT_FALSE(backend.appRunning());
    EXPECT_TRUE(capture.contains("analytics: session ended"));
}

}  // namespace
}  // namespace pintalo
