/*
 * Loads package files by posting work to the main queue and registers their symbols with the
 * library. load reads a file or reuses the one package that unload set aside, and made_ remembers
 * weakly which path each package came from so that unload can find it again.
 */
#include "platform/assets/AssetLoader.h"

#include "platform/assets/PackageReader.h"
#include "platform/assets/SymbolLibrary.h"
#include "platform/files/SafePath.h"
#include "platform/log/Log.h"
#include "platform/queue/MainQueue.h"

namespace pintalo {

AssetLoader::AssetLoader(std::filesystem::path installDir, MainQueue& queue, SymbolLibrary& library)
    : installDir_(std::move(installDir)), queue_(queue), library_(library) {}

AssetLoader::~AssetLoader() = default;

void AssetLoader::load(const std::string& fileName, Done done) {
    // The posted step may run after the loader is gone, so it tests this token before touching any
    // member.
    std::weak_ptr<bool> alive = alive_;
    queue_.post([this, alive, fileName, done = std::move(done)] {
        if (alive.expired()) return;
        std::shared_ptr<Package> package;
        if (auto path = resolveInside(installDir_, fileName)) {
            const std::string key = path->string();
            if (kept_ && keptPath_ == key) {
                package = std::move(kept_);
                kept_.reset();
                package->life()->loaded = true;
            } else {
                package = readPackageFile(key);
            }
            if (package) {
                // Drops entries whose package has died, which keeps the list from growing with
                // each load.
                std::erase_if(made_, [](const auto& m) { return m.second.expired(); });
                made_.emplace_back(key, package);
            }
        } else {
            log::debug("asset loader: refused package file name '" + fileName + "'");
        }
        // Registered before the callback runs. A refused name or a failed read skips this, and
        // done still gets a null package.
        if (package) library_.add(package);
        if (done) done(std::move(package));
    });
}

void AssetLoader::unload(Package& package, Keep keep) {
    library_.unload(package);
    if (keep != Keep::ForReload) return;
    for (const auto& [path, made] : made_) {
        auto p = made.lock();
        // Matched by identity, so a package absent from made_ is unloaded but not kept.
        if (p.get() != &package) continue;
        // There is one slot: keeping a package releases the one kept before.
        kept_ = std::move(p);
        keptPath_ = path;
        return;
    }
}

}  // namespace pintalo
