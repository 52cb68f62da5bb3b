/*
 * Keeps a stack of definitions per symbol name, so the top one answers and removing it exposes the
 * one beneath. add() pushes, unload() removes one package's entries wherever they sit in the
 * stacks, and create() reads the top through find().
 */
#include "platform/assets/SymbolLibrary.h"

#include <algorithm>

#include "platform/assets/Package.h"
#include "platform/log/Log.h"

namespace pintalo {

void SymbolLibrary::add(const std::shared_ptr<Package>& package) {
    if (!package || std::find(packages_.begin(), packages_.end(), package) != packages_.end()) return;
    packages_.push_back(package);
    // The raw pointer only serves to recognise the package's entries in unload(); packages_ holds
    // the ownership.
    for (const auto& [name, symbol] : package->symbols()) byName_[name].push_back({package.get(), symbol});
}

void SymbolLibrary::unload(Package& package) {
    std::erase_if(packages_, [&](const std::shared_ptr<Package>& p) { return p.get() == &package; });
    for (auto it = byName_.begin(); it != byName_.end();) {
        std::erase_if(it->second, [&](const Entry& e) { return e.package == &package; });
        // erase() returns the following iterator, so the walk survives dropping a name that has no
        // definition left.
        it = it->second.empty() ? byName_.erase(it) : std::next(it);
    }
    package.markUnloaded();
}

std::shared_ptr<const SymbolDef> SymbolLibrary::find(const std::string& name) const {
    auto it = byName_.find(name);
    if (it == byName_.end() || it->second.empty()) return nullptr;
    return it->second.back().symbol;
}

std::unique_ptr<DisplayObject> SymbolLibrary::create(const std::string& name) const {
    auto symbol = find(name);
    if (!symbol) {
        log::debug("symbol library: no loaded package has a symbol named '" + name + "'");
        return nullptr;
    }
    return instantiate(symbol);
}

}  // namespace pintalo
