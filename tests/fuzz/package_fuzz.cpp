// Feeds arbitrary bytes to the asset package reader, checks what it made the way the clips
// rely on it, then makes what a package offers the way the app does: the root clip, stepped
// through its first views, and each symbol by name.
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/assets/PackageReader.h"
#include "platform/display/Clip.h"
#include "platform/log/Log.h"

namespace {

void check(bool ok) {
    if (!ok) __builtin_trap();
}

bool finite(pintalo::Point p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// Every placement has keys in view order with finite numbers and one kind of content; every
// drawing has finite coordinates; clips nest no deeper than the reader's bound. The walk keeps
// its own stack, so a deep input cannot overflow the checker's.
void checkSymbols(const pintalo::SymbolDef& root) {
    // The deepest level each symbol has been checked at: one reached deeper is checked again
    // (at most kMaxClipNesting times), one reached at a level already seen is not.
    std::map<const pintalo::SymbolDef*, int> deepest{{&root, 1}};
    std::vector<std::pair<const pintalo::SymbolDef*, int>> stack{{&root, 1}};
    while (!stack.empty()) {
        const auto [def, level] = stack.back();
        stack.pop_back();
        check(level <= pintalo::kMaxClipNesting);
        check(def->numViews >= 1);
        check(def->frameRate > 0 && std::isfinite(def->frameRate));
        for (const auto& p : def->placements) {
            check(p.firstView >= 1 && p.firstView <= p.lastView);
            check(!p.keys.empty());
            for (size_t i = 0; i < p.keys.size(); ++i) {
                const auto& k = p.keys[i];
                check(std::isfinite(k.x) && std::isfinite(k.y) && std::isfinite(k.scaleX) &&
                      std::isfinite(k.scaleY) && std::isfinite(k.rotation) && k.alpha >= 0 && k.alpha <= 1);
                if (i > 0) check(p.keys[i - 1].view < k.view);
            }
            check((p.symbol != nullptr) + (p.drawing != nullptr) + (p.text != nullptr) == 1);
            if (p.drawing) {
                for (const auto& item : p.drawing->items()) {
                    check(std::isfinite(item.strokeWidth) && item.strokeWidth >= 0);
                    for (const auto& c : item.commands)
                        for (const auto& pt : c.p) check(finite(pt));
                }
                for (const auto& t : p.drawing->texts()) check(finite(t.position));
            }
            if (!p.symbol) continue;
            int& at = deepest[p.symbol.get()];
            if (level + 1 > at) {
                at = level + 1;
                stack.push_back({p.symbol.get(), level + 1});
            }
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (pintalo::log::setQuiet(true), true);
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto package = pintalo::readPackageText(text, "Fuzz");
    if (!package) return 0;
    checkSymbols(*package->root());
    for (const auto& [name, symbol] : package->symbols()) checkSymbols(*symbol);
    auto root = package->createRoot();
    check(root->name() == "Fuzz" && root->currentView() == 1);
    for (int view = 2; view <= root->numViews() && view <= 4; ++view) root->gotoAndStop(view);
    root->gotoAndPlay(1);
    for (int step = 0; step < 3; ++step) root->advance();
    int made = 0;
    for (const auto& [name, symbol] : package->symbols()) {
        if (++made > 16) break;
        auto clip = pintalo::instantiate(symbol);
        check(clip && clip->name() == name);
        static_cast<pintalo::Clip&>(*clip).gotoAndStop(2);
    }
    return 0;
}
