/*
 * Checks what DeviceInfo reports from three sources: the manifest in the directory it is given,
 * overrides that stand in for a real device, and the machine itself when there are none. The
 * static parsers for command line values and locale variables are called directly with strings, so
 * the results don't depend on the environment of the test run.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/backend/DeviceInfo.h"
#include "platform/log/Log.h"

namespace fs = std::filesystem;
using namespace pintalo;

namespace {

// The process id keeps test runs going on at the same time apart. The caller removes the
// directory.
fs::path tempDir(const std::string& tag) {
    auto dir = fs::temp_directory_path() / ("pintalo-device-" + std::to_string(::getpid()) + "-" + tag);
    fs::create_directories(dir);
    return dir;
}

}  // namespace

TEST(DeviceInfoTest, ShippedManifestGivesTheVersion) {
    DeviceInfo device(PINTALO_ASSETS_DIR);
    EXPECT_EQ(device.appVersion(), "1.0.0");
}

// Covers a byte order mark with spaces around the number, a bare element without a parent, an
// empty element and a file cut off in the middle. A version that can't be found comes back empty,
// never as a partial value such as the 1.0 of the cut-off file.
TEST(DeviceInfoTest, ManifestVariantsAndFaults) {
    const fs::path dir = tempDir("manifest");
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"\xEF\xBB\xBF<application>\n  <id>x</id>\n  <versionNumber> 2.4.1 </versionNumber>\n</application>", "2.4.1"},
        {"<versionNumber>3.0</versionNumber>", "3.0"},
        {"<application><versionNumber/></application>", ""},
        {"<application><versionNumber>1.0", ""},
    };
    for (const auto& [text, version] : cases) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // DeviceInfo reads it.
        std::ofstream(dir / "manifest.xml", std::ios::binary) << text;
        log::CaptureForTest capture;
        EXPECT_EQ(DeviceInfo(dir).appVersion(), version) << text;
        // A fault is logged exactly once and a good manifest not at all. The capture is new in
        // each round, so lines don't add up.
        EXPECT_EQ(capture.lines().size(), version.empty() ? 1u : 0u) << text;
    }
    fs::remove(dir / "manifest.xml");
    log::CaptureForTest capture;
    EXPECT_EQ(DeviceInfo(dir).appVersion(), "");
    EXPECT_TRUE(capture.contains("no app manifest"));
    fs::remove_all(dir);
}

TEST(DeviceInfoTest, OverridesAnswerForTheDevice) {
    DeviceOverrides android;
    android.platform = DevicePlatform::Android;
    android.architecture = "armv7l";
    android.screen = ScreenSize{800, 480};
    DeviceInfo phone(PINTALO_ASSETS_DIR, android);
    EXPECT_EQ(phone.platform(), DevicePlatform::Android);
    EXPECT_TRUE(phone.isArm());
    EXPECT_EQ(phone.screenResolution(), (ScreenSize{800, 480}));
    // With no immersive size of its own, an overridden device answers with its overridden screen.
    // The device without overrides below has no immersive size at all.
    EXPECT_EQ(phone.immersiveSize(), (ScreenSize{800, 480}));
    android.immersive = ScreenSize{480, 780};
    EXPECT_EQ(DeviceInfo(PINTALO_ASSETS_DIR, android).immersiveSize(), (ScreenSize{480, 780}));

    DeviceInfo real(PINTALO_ASSETS_DIR);
    EXPECT_EQ(real.platform(), DevicePlatform::Desktop);
    EXPECT_FALSE(real.immersiveSize());
    EXPECT_FALSE(real.architecture().empty());
    EXPECT_EQ(real.screenResolution(), DeviceInfo::kDefaultScreen);  // no video: the default
    EXPECT_EQ(real.idleMode(), IdleMode::Normal);
    real.setIdleMode(IdleMode::KeepAwake);
    EXPECT_EQ(real.idleMode(), IdleMode::KeepAwake);

    // Both the 64-bit names and the arm names with a version count, so a comparison with a single
    // name wouldn't do.
    for (const std::string arch : {"aarch64", "arm64", "armv8l"}) {
        DeviceOverrides o;
        o.architecture = arch;
        EXPECT_TRUE(DeviceInfo(PINTALO_ASSETS_DIR, o).isArm()) << arch;
    }
    DeviceOverrides intel;
    intel.architecture = "x86_64";
    EXPECT_FALSE(DeviceInfo(PINTALO_ASSETS_DIR, intel).isArm());
}

TEST(DeviceInfoTest, CommandLineValues) {
    EXPECT_EQ(DeviceInfo::parsePlatform("ios"), DevicePlatform::Ios);
    // Platform names must match in case, while a size may be written with either x or X.
    EXPECT_EQ(DeviceInfo::parsePlatform("Android"), std::nullopt);
    EXPECT_EQ(DeviceInfo::parseSize("540x960"), (ScreenSize{540, 960}));
    EXPECT_EQ(DeviceInfo::parseSize("1080X1920"), (ScreenSize{1080, 1920}));
    // "0x960" is refused as a width of zero, "54ox960" for its letter o, and "540x960x2" because
    // the whole text has to be used up.
    for (const char* bad : {"", "540", "x960", "540x", "0x960", "-5x9", "54ox960", "999999x1", "540x960x2"}) {
        EXPECT_EQ(DeviceInfo::parseSize(bad), std::nullopt) << bad;
    }
}

TEST(DeviceInfoTest, LanguagesFromTheEnvironment) {
    using V = std::vector<std::string>;
    // The list wins over the locale and keeps its order. Underscores become hyphens, and the
    // encoding and modifier are dropped, so "de_DE.UTF-8@euro" gives "de-DE". A list of nothing
    // but separators counts as no list, and the C locale or no locale gives English.
    EXPECT_EQ(DeviceInfo::languagesFromEnvironment("fr_CA:fr:en", "fr_CA.UTF-8"), (V{"fr-CA", "fr", "en"}));
    EXPECT_EQ(DeviceInfo::languagesFromEnvironment(nullptr, "de_DE.UTF-8@euro"), (V{"de-DE"}));
    EXPECT_EQ(DeviceInfo::languagesFromEnvironment("::", "pt_BR"), (V{"pt-BR"}));
    EXPECT_EQ(DeviceInfo::languagesFromEnvironment(nullptr, "C.UTF-8"), (V{"en"}));
    EXPECT_EQ(DeviceInfo::languagesFromEnvironment(nullptr, nullptr), (V{"en"}));
    // As gettext reads them: LC_ALL before LC_MESSAGES before LANG, an empty value unset.
    EXPECT_STREQ(DeviceInfo::messagesLocale("ru_RU.UTF-8", "de_DE", "fr_FR"), "ru_RU.UTF-8");
    EXPECT_STREQ(DeviceInfo::messagesLocale("", "de_DE", "fr_FR"), "de_DE");
    EXPECT_STREQ(DeviceInfo::messagesLocale(nullptr, nullptr, "fr_FR"), "fr_FR");
    // With no variable set the answer is a null pointer and not an empty string, which
    // languagesFromEnvironment accepts as its locale.
    EXPECT_EQ(DeviceInfo::messagesLocale(nullptr, "", nullptr), nullptr);
    DeviceOverrides o;
    o.languages = V{"es-ES", "en"};
    EXPECT_EQ(DeviceInfo(PINTALO_ASSETS_DIR, o).language(), "es-ES");
}
