#pragma once
// How one run of the app is set up: screen size, directories, seed, what the device queries
// answer, the advertising kit, and whether there is a window.

#include <cstdint>
#include <filesystem>
#include <string>

namespace pintalo {

enum class AdsKind { None, Demo, Script };

struct PlatformOptions {
    int width = 540;
    int height = 960;
    // A window takes its size from the screen instead (the size above only until it opens),
    // and the place it had when it last closed.
    bool sizeFromScreen = false;
    std::filesystem::path storageDir;
    std::filesystem::path assetsDir;
    uint64_t seed = 0;
    // Empty: the device queries answer for the real machine.
    std::string platform;
    std::string arch;
    AdsKind ads = AdsKind::None;
    // The language for this run (a tag such as "es" or "pt-BR"); empty: the device's.
    std::string language;
    // Where the translations are (<dir>/<language>/LC_MESSAGES/pintalo.mo); empty: none,
    // every text in English.
    std::filesystem::path localeDir;
    // No window and no audio device; a virtual clock.
    bool headless = false;
    // The window starts full screen; kiosk: quitting asks the grown-ups' gate first.
    bool fullscreen = false;
    bool kiosk = false;
    // Where finished pictures are saved as PNG; empty: they are not saved.
    std::filesystem::path picturesDir;
};

}  // namespace pintalo
