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
};

}  // namespace pintalo
