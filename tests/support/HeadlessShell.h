#pragma once
// The common part of a headless run of the real shell in a temporary directory of its own: the
// backend with its output lines, the wait for the menu, restarts, and the output lines a test
// looks at. A session fills its assets below `root()`, then calls `start`.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/backend/HeadlessBackend.h"
#include "platform/script/OutputLines.h"
#include "shell/MainDoc.h"
#include "support/FrameTempDir.h"

namespace pintalo::testing {

class HeadlessShell {
public:
    HeadlessShell() : out_(sink_) {}
    HeadlessShell(const HeadlessShell&) = delete;
    HeadlessShell& operator=(const HeadlessShell&) = delete;

    const std::filesystem::path& root() const { return dir_.path(); }
    std::filesystem::path storageDir() const { return root() / "storage"; }

    // Desktop, headless, storage below `root()`; the script's advertising kit, so that locked
    // models can be unlocked (without a kit that offers rewards nothing is locked).
    PlatformOptions headlessOptions(int width, int height, uint64_t seed, const std::filesystem::path& assets) const {
        PlatformOptions o;
        o.width = width;
        o.height = height;
        o.storageDir = storageDir();
        o.assetsDir = assets;
        o.seed = seed;
        o.headless = true;
        o.platform = "desktop";
        o.ads = AdsKind::Script;
        return o;
    }
    // The backend, then frames until the menu shows.
    void start(const PlatformOptions& options, AppFactory factory) {
        backend_ = std::make_unique<HeadlessBackend>(options, std::move(factory), out_);
        waitForMenu();
    }

    HeadlessBackend& backend() { return *backend_; }
    Platform& platform() { return backend_->platform(); }
    MainDoc& doc() { return *dynamic_cast<MainDoc*>(backend_->session().app()); }
    void pass(double ms) { backend_->pass(ms); }

    void waitForMenu() {
        for (int i = 0; i < 600 && doc().shellView() != MainDoc::MenuScreen; ++i) backend_->frame();
    }
    void restart() {
        backend_->restart();
        waitForMenu();
    }

    // Output lines written from `mark` on; lines of a kind only when `kind` is given.
    std::size_t mark() const { return out_.lines().size(); }
    std::vector<std::string> linesSince(std::size_t mark, const std::string& kind = "") const {
        std::vector<std::string> out;
        const auto& all = out_.lines();
        for (std::size_t i = mark; i < all.size(); ++i)
            if (kind.empty() || all[i].rfind(kind + "\t", 0) == 0) out.push_back(all[i]);
        return out;
    }

private:
    FrameTempDir dir_;
    std::ostringstream sink_;
    OutputLines out_;
    std::unique_ptr<HeadlessBackend> backend_;
};

}  // namespace pintalo::testing
