#pragma once
// Loads asset packages by file name from the installation directory. The completion comes on
// a later step of the app thread, never inside load(); the package's symbols are creatable
// by name from then on.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace pintalo {

class MainQueue;
class Package;
class SymbolLibrary;

class AssetLoader {
public:
    using Done = std::function<void(std::shared_ptr<Package>)>;

    AssetLoader(std::filesystem::path installDir, MainQueue& queue, SymbolLibrary& library);
    ~AssetLoader();
    AssetLoader(const AssetLoader&) = delete;
    AssetLoader& operator=(const AssetLoader&) = delete;

    // Reads `<installDir>/<fileName>` ("DoodleArt.svg"), registers its symbols and calls
    // `done` with the package; on failure `done` gets null after one log line. Names that
    // would leave the installation directory are refused. A load still pending when the
    // loader is destroyed never completes.
    void load(const std::string& fileName, Done done);
    // Takes the package's symbols out of the library and stops its timelines. A package that
    // will be asked for again soon (a chooser left for a picture and come back to) may be
    // kept: the next load of its file then takes it back instead of reading it again. One
    // package is kept at a time.
    enum class Keep { No, ForReload };
    void unload(Package& package, Keep keep = Keep::No);

    const std::filesystem::path& installDir() const { return installDir_; }

private:
    std::filesystem::path installDir_;
    MainQueue& queue_;
    SymbolLibrary& library_;
    // The packages this loader made, by resolved path, and the one kept after its unloading.
    std::vector<std::pair<std::string, std::weak_ptr<Package>>> made_;
    std::string keptPath_;
    std::shared_ptr<Package> kept_;
    // Pending steps hold this weakly, so that they do nothing once the loader is gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace pintalo
