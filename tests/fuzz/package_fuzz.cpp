// Feeds arbitrary bytes to the asset package reader, then makes what a package offers the way
// the app does: the root clip, stepped through its first views, and each symbol by name.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/assets/PackageReader.h"
#include "platform/display/Clip.h"
#include "platform/log/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (pintalo::log::setQuiet(true), true);
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto package = pintalo::readPackageText(text, "Fuzz");
    if (!package) return 0;
    auto root = package->createRoot();
    if (root->name() != "Fuzz" || root->currentView() != 1) __builtin_trap();
    for (int view = 2; view <= root->numViews() && view <= 4; ++view) root->gotoAndStop(view);
    root->gotoAndPlay(1);
    for (int step = 0; step < 3; ++step) root->advance();
    int made = 0;
    for (const auto& [name, symbol] : package->symbols()) {
        if (++made > 16) break;
        auto clip = pintalo::instantiate(symbol);
        if (!clip || clip->name() != name) __builtin_trap();
        static_cast<pintalo::Clip&>(*clip).gotoAndStop(2);
    }
    return 0;
}
