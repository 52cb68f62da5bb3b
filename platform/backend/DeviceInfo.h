#pragma once
// What the app may ask about the device: platform, processor, screen, languages, the app's own
// version, and the idle mode. Headless runs and tests override the answers (--platform, --arch,
// --size); what is not overridden comes from the real machine.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pintalo {

enum class DevicePlatform { Desktop, Android, Ios };
enum class IdleMode { Normal, KeepAwake };

struct ScreenSize {
    int width = 0;
    int height = 0;
    bool operator==(const ScreenSize&) const = default;
};

struct DeviceOverrides {
    std::optional<DevicePlatform> platform;
    std::optional<std::string> architecture;
    std::optional<ScreenSize> screen;
    std::optional<ScreenSize> immersive;
    std::optional<std::vector<std::string>> languages;  // preferred first
};

class DeviceInfo {
public:
    static constexpr ScreenSize kDefaultScreen{540, 960};
    static constexpr const char* kManifest = "manifest.xml";

    // Reads the app's version from <installDir>/manifest.xml (its versionNumber element).
    explicit DeviceInfo(const std::filesystem::path& installDir, DeviceOverrides overrides = {});

    DevicePlatform platform() const;
    // The processor as uname names it ("x86_64", "aarch64", "armv7l").
    std::string architecture() const;
    bool isArm() const;

    // The screen in device pixels: the override, else the desktop display when SDL's video is
    // up, else the default 540x960.
    ScreenSize screenResolution() const;
    // The full-screen size without system bars; only Android has one (the override, else the
    // screen resolution).
    std::optional<ScreenSize> immersiveSize() const;

    // Language tags like "fr-FR": the device language and the preferred list (on the desktop
    // as gettext reads them: the list in LANGUAGE, then the first set of LC_ALL, LC_MESSAGES
    // and LANG; "en" when none names one).
    std::string language() const;
    std::vector<std::string> preferredLanguages() const;

    // The versionNumber entry of the manifest; empty (logged at construction) when unreadable.
    const std::string& appVersion() const { return appVersion_; }

    // KeepAwake keeps the screen from dimming; Normal lets the device sleep as usual.
    void setIdleMode(IdleMode mode);
    IdleMode idleMode() const { return idleMode_; }

    // Parsers for the command line; nothing for an unknown name or a malformed size ("WxH").
    static std::optional<DevicePlatform> parsePlatform(std::string_view name);
    static std::optional<ScreenSize> parseSize(std::string_view text);
    static const char* platformName(DevicePlatform platform);
    // Language tags from the values of LANGUAGE and of the messages locale (either may be null).
    static std::vector<std::string> languagesFromEnvironment(const char* language, const char* locale);
    // The locale that names the language of messages: the first set of the three.
    static const char* messagesLocale(const char* lcAll, const char* lcMessages, const char* lang);

private:
    DeviceOverrides overrides_;
    std::string appVersion_;
    IdleMode idleMode_ = IdleMode::Normal;
};

}  // namespace pintalo
