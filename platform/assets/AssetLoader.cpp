/*
 * Turns package file names into registered packages. A load takes back the kept package, reads the
 * file in a queued step, or goes through the parser once background reading is on. Every path ends
 * in complete(), which records the package, registers its symbols and calls back. Queued steps
 * capture this, so they test a weak copy of alive_ before touching a member.
 */
#include "platform/assets/AssetLoader.h"

#include <algorithm>

#include "platform/assets/PackageReader.h"
#include "platform/assets/SymbolLibrary.h"
#include "platform/files/SafePath.h"
#include "platform/log/Log.h"
#include "platform/queue/MainQueue.h"

namespace pintalo {

AssetLoader::AssetLoader(std::filesystem::path installDir, MainQueue& queue, SymbolLibrary& library)
    : installDir_(std::move(installDir)), queue_(queue), library_(library) {}

AssetLoader::~AssetLoader() = default;

void AssetLoader::readInBackground(PackageParser::MeasurerMaker measurer, Completion completion) {
    completion_ = completion;
    std::weak_ptr<bool> alive = alive_;
    parser_ = std::make_unique<PackageParser>(queue_, std::move(measurer), [this, alive](const std::string& key) {
        if (!alive.expired()) completeRead(key);
    });
}

void AssetLoader::prefetch(const std::vector<std::string>& fileNames) {
    if (!parser_) return;
    for (const std::string& fileName : fileNames) {
        auto path = resolveInside(installDir_, fileName);
        if (!path) continue;  // a load of it says why
        if (kept_ && keptPath_ == path->string()) continue;
        parser_->request(path->string());
    }
}

void AssetLoader::dropPrefetched() {
    if (parser_) parser_->dropUntaken();
}

void AssetLoader::load(const std::string& fileName, Done done) {
    std::weak_ptr<bool> alive = alive_;
    auto path = resolveInside(installDir_, fileName);
    const std::string key = path ? path->string() : std::string();
    // A kept package and a refused name skip the parser even in background mode, and are settled
    // in the queued step below.
    if (parser_ && path && !(kept_ && keptPath_ == key)) {
        if (completion_ == Completion::NextStep) {
            queue_.post([this, alive, key, done = std::move(done)] {
                if (alive.expired()) return;
                complete(key, parser_->waitFor(key), done);
            });
        } else {
            parser_->request(key);
            waiting_.emplace_back(key, std::move(done));
            // Read ahead already, its notice gone by: the next step finds it.
            queue_.post([this, alive, key] {
                if (!alive.expired()) completeRead(key);
            });
        }
        return;
    }
    queue_.post([this, alive, fileName, path, key, done = std::move(done)] {
        if (alive.expired()) return;
        std::shared_ptr<Package> package;
        if (path) {
            // Tested again inside the step: when two loads of the kept file are queued, the first
            // empties kept_ and the second reads the file anew.
            if (kept_ && keptPath_ == key) {
                package = std::move(kept_);
                kept_.reset();
                package->life()->loaded = true;
            } else {
                package = readPackageFile(key);
            }
        } else {
            log::debug("asset loader: refused package file name '" + fileName + "'");
        }
        complete(key, std::move(package), done);
    });
}

void AssetLoader::completeRead(const std::string& key) {
    // Loads of one file are served in the order they were asked for, one package each.
    auto it = std::find_if(waiting_.begin(), waiting_.end(), [&](const auto& w) { return w.first == key; });
    if (it == waiting_.end()) return;
    auto package = parser_->take(key);
    // An empty result means not read yet; a null package inside it goes on to complete() and
    // reaches the callback as null.
    if (!package) return;  // still being read: its notice comes later
    Done done = std::move(it->second);
    // Erased before the callback runs, because that may call load() and change waiting_.
    waiting_.erase(it);
    // Another load of the same file reads it again.
    if (std::any_of(waiting_.begin(), waiting_.end(), [&](const auto& w) { return w.first == key; }))
        parser_->request(key);
    complete(key, std::move(*package), done);
}

void AssetLoader::complete(const std::string& key, std::shared_ptr<Package> package, const Done& done) {
    if (package) {
        std::erase_if(made_, [](const auto& m) { return m.second.expired(); });
        made_.emplace_back(key, package);
        // Registered before the callback, so that it can already create the package's symbols.
        library_.add(package);
    }
    if (done) done(std::move(package));
}

void AssetLoader::unload(Package& package, Keep keep) {
    library_.unload(package);
    if (keep != Keep::ForReload) return;
    // The caller passes only the package, so its path is looked up here; one this loader did not
    // make is not kept.
    for (const auto& [path, made] : made_) {
        auto p = made.lock();
        if (p.get() != &package) continue;
        // Replaces the package kept before, giving up the loader's hold on it.
        kept_ = std::move(p);
        keptPath_ = path;
        return;
    }
}

}  // namespace pintalo
