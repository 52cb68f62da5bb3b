/*
 * Assembles one app session's services from its options. The initializer list makes the parts that
 * depend on the options and on each other; the constructor body then starts the text engine and
 * chooses sound and link handling. A headless run gets recording versions that report to the
 * output lines when there are any, a window gets the mixer and SDL's opener.
 */
#include "platform/backend/Platform.h"

#include <filesystem>

#include "platform/log/Log.h"
#include "platform/render/TextEngine.h"

#include "platform/script/OutputLines.h"
#include "platform/sound/MixerSoundSystem.h"
#include "platform/sound/RecordingSoundSystem.h"

namespace pintalo {
namespace {

DeviceOverrides deviceOverrides(const PlatformOptions& o) {
    DeviceOverrides d;
    // An empty or unknown name parses to nothing, which leaves the question to the real machine.
    d.platform = DeviceInfo::parsePlatform(o.platform);
    if (!o.arch.empty()) d.architecture = o.arch;
    // Set in every run, so the device reports the size in the options, not that of the display.
    d.screen = ScreenSize{o.width, o.height};
    if (!o.language.empty()) d.languages = std::vector<std::string>{o.language};
    return d;
}

}  // namespace

namespace {

// Text is measured from the first frame on, so the shipped fonts are loaded before the app
// is made; a restart on the same assets keeps them.
void startTextEngine(const std::filesystem::path& assetsDir) {
    // Being static, this outlives each Platform, so a later one with the same fonts path returns
    // at once.
    static std::string startedWith;
    std::string fonts = (assetsDir / "fonts").string();
    if (fonts == startedWith) return;
    startedWith = fonts;
    if (std::filesystem::is_directory(fonts)) {
        TextEngine::start(fonts);
    } else {
        log::debug("text: the assets have no fonts folder (" + fonts + "); using the system's fonts");
        TextEngine::ensureStarted();
    }
}

}  // namespace

// Members are initialised in the order the header declares them, whatever the order here. Several
// take earlier ones: device_ must exist before translations_ asks it for languages, and options_
// comes first because nearly everything reads it.
Platform::Platform(PlatformOptions options, OutputLines* output)
    : options_(std::move(options)),
      output_(output),
      stage_(options_.width, options_.height),
      tweens_(scheduler_),
      input_(stage_),
      files_(options_.assetsDir, options_.storageDir, queue_),
      stores_(options_.storageDir),
      device_(options_.assetsDir, deviceOverrides(options_)),
      translations_(Translations::forLanguages(options_.localeDir, device_.preferredLanguages())),
      assets_(options_.assetsDir, queue_, symbols_),
      random_(options_.seed),
      pictures_(options_.picturesDir) {
    startTextEngine(options_.assetsDir);
    // Takes the language the translations settled on, so it has to follow their construction.
    TextEngine::setLanguage(translations_.language());
    if (options_.headless) {
        auto recording = std::make_unique<RecordingSoundSystem>(queue_, options_.assetsDir);
        // A plain pointer kept before ownership moves to sound_; it is valid only as long as
        // sound_ holds the object.
        recordingSound_ = recording.get();
        if (output_) {
            // The listener copies the output pointer, so the OutputLines must outlive the sound
            // system.
            recording->setListener([out = output_](const SoundEvent& e) {
                switch (e.kind) {
                    case SoundEvent::Kind::Play: out->write({"sound", "play", e.file}); break;
                    case SoundEvent::Kind::Stop: out->write({"sound", "stop", e.file}); break;
                    case SoundEvent::Kind::StopAll: out->write({"sound", "stopall"}); break;
                    case SoundEvent::Kind::End: break;
                }
            });
        }
        sound_ = std::move(recording);
        auto urls = std::make_unique<RecordingUrlOpener>();
        if (output_) urls->setListener([out = output_](const std::string& link) { out->write({"url", link}); });
        urls_ = std::move(urls);
    } else {
        sound_ = std::make_unique<MixerSoundSystem>(queue_, options_.assetsDir);
        urls_ = std::make_unique<SdlUrlOpener>();
    }
}

Platform::~Platform() {
    // Sounds end before the queue that would carry their completions.
    sound_.reset();
}

}  // namespace pintalo
