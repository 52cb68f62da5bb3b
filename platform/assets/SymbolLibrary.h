#pragma once
// The symbols the app can make by name: those of every loaded package. A package loaded
// later shadows names it shares with earlier ones; unloading it brings those back.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/display/Symbol.h"

namespace pintalo {

class Package;

class SymbolLibrary {
public:
    // Makes the package's symbols creatable by name, keeping the package alive until it is
    // unloaded. Adding a package twice has no effect.
    void add(const std::shared_ptr<Package>& package);
    // Takes the package's names away (shadowed names of earlier packages return) and marks it
    // unloaded, so that timelines of clips made from it stop.
    void unload(Package& package);

    // A new clip of the named symbol, named after it; null (and a log line) when no loaded
    // package has that symbol.
    std::unique_ptr<DisplayObject> create(const std::string& name) const;
    // The symbol data behind a name, or null.
    std::shared_ptr<const SymbolDef> find(const std::string& name) const;
    bool has(const std::string& name) const { return find(name) != nullptr; }

private:
    struct Entry {
        const Package* package;
        std::shared_ptr<const SymbolDef> symbol;
    };
    // Per name, the packages that define it, the latest last.
    std::map<std::string, std::vector<Entry>> byName_;
    // Registered packages are held until unloaded, so that no other package can take the
    // address of one that is still registered.
    std::vector<std::shared_ptr<Package>> packages_;
};

}  // namespace pintalo
