#pragma once
// A small app and helpers for the backend and driver tests: a temporary directory, boxes
// drawn in code, and an app whose lifecycle calls are counted across restarts.

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/App.h"
#include "platform/backend/Platform.h"
#include "platform/backend/PlatformOptions.h"
#include "platform/display/Container.h"
#include "platform/display/Shape.h"

namespace pintalo::testing {

class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "pintalo-h5-XXXXXX").string();
        path_ = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~TempDir() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

inline PlatformOptions headlessOptions(const TempDir& dir, int w = 400, int h = 600) {
    PlatformOptions o;
    o.width = w;
    o.height = h;
    o.storageDir = dir.path() / "storage";
    o.assetsDir = dir.path() / "assets";
    std::filesystem::create_directories(o.assetsDir);
    o.seed = 7;
    o.headless = true;
    return o;
}

// The real shell on the shipped assets, as a desktop run with seed 7, storage at `storage`.
inline PlatformOptions shippedShellOptions(const std::filesystem::path& storage, int w, int h) {
    PlatformOptions o;
    o.width = w;
    o.height = h;
    o.storageDir = storage;
    o.assetsDir = PINTALO_ASSETS_DIR;
    o.seed = 7;
    o.platform = "desktop";
    o.arch = "x86_64";
    o.headless = true;
    return o;
}

// A named container holding one filled rectangle of w x h at its origin.
inline Container& box(Container& parent, const std::string& name, double x, double y, double w, double h) {
    auto& c = parent.add<Container>();
    c.setName(name);
    c.setPosition(x, y);
    auto& s = c.add<Shape>();
    s.graphics().beginFill(Color::fromRgb(0x3377FF));
    s.graphics().drawRect(0, 0, w, h);
    s.graphics().endFill();
    return c;
}

// What the test apps did, kept outside them so that it survives a restart.
struct AppRecord {
    int made = 0;
    int exits = 0;
    int backs = 0;
    int activates = 0;
    int deactivates = 0;
    bool takeBack = true;
    std::vector<std::string> events;
};

class TestApp : public App {
public:
    using Build = std::function<void(Platform&, TestApp&)>;
    TestApp(Platform& p, AppRecord& record, const Build& build) : platform(p), record(record) {
        ++record.made;
        if (build) build(p, *this);
    }
    bool onBackKey() override {
        ++record.backs;
        record.events.push_back("back");
        return record.takeBack;
    }
    void onActivate() override {
        ++record.activates;
        record.events.push_back("activate");
    }
    void onDeactivate() override {
        ++record.deactivates;
        record.events.push_back("deactivate");
    }
    void onExit() override {
        ++record.exits;
        record.events.push_back("exit");
    }

    Platform& platform;
    AppRecord& record;
    // Things the build step wants kept for the app's life (timer handles, controllers).
    std::vector<std::shared_ptr<void>> keep;
};

inline AppFactory testAppFactory(AppRecord& record, TestApp::Build build = {}) {
    return [&record, build](Platform& p) -> std::unique_ptr<App> { return std::make_unique<TestApp>(p, record, build); };
}

}  // namespace pintalo::testing
