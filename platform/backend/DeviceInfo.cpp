/*
 * Answers each device question from the overrides first and from the real machine second. The app
 * version is read once, in the constructor, while the other answers are worked out anew at each
 * call, so the screen size can change once SDL's video is up. Some queries build on others: an
 * overridden platform, architecture or language list therefore also decides isArm, immersiveSize
 * and language. The static parsers touch no object state and can be used before a DeviceInfo
 * exists.
 */
#include "platform/backend/DeviceInfo.h"

#include <SDL.h>
#include <sys/utsname.h>

#include <cstdlib>

#include "platform/files/Xml.h"
#include "platform/log/Log.h"
#include "platform/files/Files.h"

#include <algorithm>
#include <fstream>

namespace pintalo {

namespace {

// "fr_FR.UTF-8@euro" -> "fr-FR"; nothing for "C", "POSIX" and empty entries.
std::optional<std::string> languageTag(std::string_view entry) {
    entry = entry.substr(0, entry.find_first_of(".@"));
    // The test comes after the cut, so "C.UTF-8" has already become "C" and names no language
    // either.
    if (entry.empty() || entry == "C" || entry == "POSIX") return std::nullopt;
    std::string tag(entry);
    for (char& c : tag) {
        if (c == '_') c = '-';
    }
    return tag;
}

std::string readVersion(const std::filesystem::path& installDir) {
    const std::filesystem::path file = installDir / DeviceInfo::kManifest;
    std::error_code ec;
    // With an error code this check returns false instead of throwing, so a path that cannot be
    // examined ends like a missing manifest, with an empty version.
    if (!std::filesystem::is_regular_file(file, ec)) {
        log::debug("device: no app manifest at " + file.string());
        return {};
    }
    std::ifstream in(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    const auto doc = XmlDocument::parse(ReadResult{true, text, {}}.text());
    if (!doc.ok()) {
        log::debug("device: app manifest unreadable: " + doc.error());
        return {};
    }
    // The entry may sit at the top or one level down.
    XmlElement entry = doc.root().name() == "versionNumber" ? doc.root() : doc.root().child("versionNumber");
    std::string version = entry.text();
    const auto first = version.find_first_not_of(" \t\r\n");
    const auto last = version.find_last_not_of(" \t\r\n");
    // Text of blanks alone gives npos, which substr would answer with an exception, so that case
    // is chosen first. For " 2.1\n" first is 1 and last is 3, which keeps the three characters
    // "2.1".
    version = first == std::string::npos ? std::string() : version.substr(first, last - first + 1);
    if (version.empty()) log::debug("device: app manifest has no versionNumber");
    return version;
}

}  // namespace

DeviceInfo::DeviceInfo(const std::filesystem::path& installDir, DeviceOverrides overrides)
    : overrides_(std::move(overrides)), appVersion_(readVersion(installDir)) {}

DevicePlatform DeviceInfo::platform() const {
    if (overrides_.platform) return *overrides_.platform;
#if defined(__ANDROID__)
    return DevicePlatform::Android;
#elif defined(__APPLE__) && (defined(TARGET_OS_IPHONE) && TARGET_OS_IPHONE)
    return DevicePlatform::Ios;
#else
    return DevicePlatform::Desktop;
#endif
}

std::string DeviceInfo::architecture() const {
    if (overrides_.architecture) return *overrides_.architecture;
    utsname names{};
    if (::uname(&names) != 0) return "unknown";
    return names.machine;
}

bool DeviceInfo::isArm() const {
    const std::string arch = architecture();
    // rfind with position 0 matches only at the start, so it is a prefix test: "armv7l", "arm64"
    // and "aarch64" pass, "x86_64" does not.
    return arch.rfind("arm", 0) == 0 || arch.rfind("aarch64", 0) == 0;
}

ScreenSize DeviceInfo::screenResolution() const {
    if (overrides_.screen) return *overrides_.screen;
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        SDL_DisplayMode mode{};
        // Display 0 is the one asked; a failed call or a mode without a positive size falls
        // through to the default.
        if (SDL_GetDesktopDisplayMode(0, &mode) == 0 && mode.w > 0 && mode.h > 0) {
            return ScreenSize{mode.w, mode.h};
        }
    }
    return kDefaultScreen;
}

std::optional<ScreenSize> DeviceInfo::immersiveSize() const {
    // The platform is checked before the override, so an immersive override has no effect unless
    // platform() answers Android.
    if (platform() != DevicePlatform::Android) return std::nullopt;
    if (overrides_.immersive) return *overrides_.immersive;
    return screenResolution();
}

std::vector<std::string> DeviceInfo::preferredLanguages() const {
    // An override holding an empty list counts as none, which keeps the result from ever being
    // empty.
    if (overrides_.languages && !overrides_.languages->empty()) return *overrides_.languages;
    return languagesFromEnvironment(std::getenv("LANGUAGE"),
                                    messagesLocale(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG")));
}

// front() needs at least one entry; both ways through preferredLanguages() provide it.
std::string DeviceInfo::language() const { return preferredLanguages().front(); }

void DeviceInfo::setIdleMode(IdleMode mode) {
    idleMode_ = mode;
    // The mode is already stored, so idleMode() reports it even when SDL's video is down, but SDL
    // is told only by a call made while video is up.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    if (mode == IdleMode::KeepAwake) {
        SDL_DisableScreenSaver();
    } else {
        SDL_EnableScreenSaver();
    }
}

std::optional<DevicePlatform> DeviceInfo::parsePlatform(std::string_view name) {
    if (name == "desktop") return DevicePlatform::Desktop;
    if (name == "android") return DevicePlatform::Android;
    if (name == "ios") return DevicePlatform::Ios;
    return std::nullopt;
}

const char* DeviceInfo::platformName(DevicePlatform platform) {
    switch (platform) {
        case DevicePlatform::Android: return "android";
        case DevicePlatform::Ios: return "ios";
        case DevicePlatform::Desktop: break;
    }
    return "desktop";
}

std::optional<ScreenSize> DeviceInfo::parseSize(std::string_view text) {
    const auto x = text.find_first_of("xX");
    if (x == std::string_view::npos) return std::nullopt;
    auto number = [](std::string_view digits) -> std::optional<int> {
        // Five digits at most keep the value at 99999 or below, so the sum cannot overflow an int.
        if (digits.empty() || digits.size() > 5) return std::nullopt;
        int v = 0;
        for (char c : digits) {
            if (c < '0' || c > '9') return std::nullopt;
            v = v * 10 + (c - '0');
        }
        if (v <= 0) return std::nullopt;
        return v;
    };
    const auto w = number(text.substr(0, x));
    // Only the first x splits the text: "540x960" gives 540 and 960, while "1x2x3" leaves "2x3"
    // here, which fails on its letter. A trailing x leaves an empty part, which fails too.
    const auto h = number(text.substr(x + 1));
    if (!w || !h) return std::nullopt;
    return ScreenSize{*w, *h};
}

const char* DeviceInfo::messagesLocale(const char* lcAll, const char* lcMessages, const char* lang) {
    // A variable set to an empty string is passed over like an unset one. The result is one of the
    // pointers passed in, not a copy.
    for (const char* value : {lcAll, lcMessages, lang})
        if (value && value[0]) return value;
    return nullptr;
}

std::vector<std::string> DeviceInfo::languagesFromEnvironment(const char* language, const char* lang) {
    std::vector<std::string> out;
    auto add = [&](std::string_view entry) {
        auto tag = languageTag(entry);
        // A repeated tag keeps its first, most preferred position.
        if (tag && std::find(out.begin(), out.end(), *tag) == out.end()) out.push_back(*tag);
    };
    if (language) {
        std::string_view list(language);
        while (!list.empty()) {
            const auto colon = list.find(':');
            add(list.substr(0, colon));
            // The last entry has no colon, so the list is emptied to end the loop. "fr:en_GB" with
            // a locale of "fr_FR.UTF-8" yields "fr", "en-GB", "fr-FR".
            list = colon == std::string_view::npos ? std::string_view() : list.substr(colon + 1);
        }
    }
    if (lang) add(lang);
    if (out.empty()) out.push_back("en");
    return out;
}

}  // namespace pintalo
