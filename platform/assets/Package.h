#pragma once
// One loaded asset package: its frame rate, its root clip and its symbols by name, all as
// immutable symbol data shared with the clips made from it.

#include <map>
#include <memory>
#include <string>

#include "platform/display/Clip.h"
#include "platform/display/Symbol.h"

namespace pintalo {

class Package {
public:
    Package(std::string name, double frameRate, std::shared_ptr<const SymbolDef> root,
            std::map<std::string, std::shared_ptr<const SymbolDef>> symbols, std::shared_ptr<PackageLife> life,
            Rect viewBox);

    // The package's name: its file name without ".svg" ("DoodleArt").
    const std::string& name() const { return name_; }
    // Views a second for every timeline of the package.
    double frameRate() const { return frameRate_; }
    // The drawing area of the document (its viewBox), in package units.
    const Rect& viewBox() const { return viewBox_; }

    const std::shared_ptr<const SymbolDef>& root() const { return root_; }
    // The symbol with that name, or null.
    std::shared_ptr<const SymbolDef> symbol(const std::string& name) const;
    const std::map<std::string, std::shared_ptr<const SymbolDef>>& symbols() const { return symbols_; }

    // A new root clip, named after the package, at view 1.
    std::unique_ptr<Clip> createRoot() const;

    // False once the package was unloaded; its clips' timelines then stop.
    bool loaded() const { return life_->loaded; }
    void markUnloaded() { life_->loaded = false; }
    const std::shared_ptr<PackageLife>& life() const { return life_; }

private:
    std::string name_;
    double frameRate_;
    std::shared_ptr<const SymbolDef> root_;
    std::map<std::string, std::shared_ptr<const SymbolDef>> symbols_;
    std::shared_ptr<PackageLife> life_;
    Rect viewBox_;
};

}  // namespace pintalo
