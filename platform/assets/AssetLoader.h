#pragma once
// Loads asset packages by file name from the installation directory. The completion comes on
// a later step of the app thread, never inside load(); the package's symbols are creatable
// by name from then on.
//
// Packages are read on the app thread, in the step that completes the load, until
// readInBackground() hands the reading to a thread of its own (PackageParser); prefetch() then
// has files read ahead, while nothing is asked of the app, so that a later load finds its
// package read.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/assets/PackageParser.h"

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

    // How a load completes once packages are read in the background: on the first step
    // after its package is read (a window: frames go on meanwhile), or on the step after the
    // load, waiting for the reading if need be (a headless run: the same steps every time).
    enum class Completion { WhenRead, NextStep };
    void readInBackground(PackageParser::MeasurerMaker measurer, Completion completion);
    // Has the files read in the background (nothing without readInBackground), unless they
    // are read or kept already.
    void prefetch(const std::vector<std::string>& fileNames);
    // Packages read ahead and not loaded are let go of.
    void dropPrefetched();

    const std::filesystem::path& installDir() const { return installDir_; }

private:
    // The package made or taken back for a load: recorded, registered, handed over.
    void complete(const std::string& key, std::shared_ptr<Package> package, const Done& done);
    // Loads waiting for their package get it if it has been read.
    void completeRead(const std::string& key);

    std::filesystem::path installDir_;
    MainQueue& queue_;
    SymbolLibrary& library_;
    // The packages this loader made, by resolved path, and the one kept after its unloading.
    std::vector<std::pair<std::string, std::weak_ptr<Package>>> made_;
    std::string keptPath_;
    std::shared_ptr<Package> kept_;
    std::unique_ptr<PackageParser> parser_;  // while packages are read in the background
    Completion completion_ = Completion::NextStep;
    std::vector<std::pair<std::string, Done>> waiting_;  // loads waiting for their package
    // Pending steps hold this weakly, so that they do nothing once the loader is gone.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace pintalo
