/*
 * Holds the symbol data of a loaded package and makes root clips from it. The symbol definitions
 * are shared, not copied, by the clips, and the life object carries the loaded flag that
 * markUnloaded() clears.
 */
#include "platform/assets/Package.h"

namespace pintalo {

Package::Package(std::string name, double frameRate, std::shared_ptr<const SymbolDef> root,
                 std::map<std::string, std::shared_ptr<const SymbolDef>> symbols, std::shared_ptr<PackageLife> life,
                 Rect viewBox)
    : name_(std::move(name)),
      frameRate_(frameRate),
      root_(std::move(root)),
      symbols_(std::move(symbols)),
      life_(life ? std::move(life) : std::make_shared<PackageLife>()),
      viewBox_(viewBox) {}

// An unknown name gives null and adds nothing to the map.
std::shared_ptr<const SymbolDef> Package::symbol(const std::string& name) const {
    auto it = symbols_.find(name);
    return it == symbols_.end() ? nullptr : it->second;
}

std::unique_ptr<Clip> Package::createRoot() const {
    auto clip = std::make_unique<Clip>(root_);
    clip->setName(name_);
    clip->setSymbolName(name_);
    return clip;
}

}  // namespace pintalo
