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
    std::weak_ptr<bool> alive = alive_;
    queue_.post([this, alive, fileName, done = std::move(done)] {
        if (alive.expired()) return;
        std::shared_ptr<Package> package;
        if (auto path = resolveInside(installDir_, fileName)) {
            package = readPackageFile(path->string());
        } else {
            log::debug("asset loader: refused package file name '" + fileName + "'");
        }
        if (package) library_.add(package);
        if (done) done(std::move(package));
    });
}

void AssetLoader::unload(Package& package) { library_.unload(package); }

}  // namespace pintalo
