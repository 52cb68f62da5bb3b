#pragma once
// The real app for the soak: MainDoc with the built-in activities over the shipped assets,
// on the headless backend with a storage directory of its own, as a phone runs it (ARM, so
// the shell takes the back key and the lifecycle notices; scripted adverts). The soak sees
// the running activity through its frame and its probe only.
//
// The backend can be replaced by a fresh one on the same storage ("cold" restart), which
// also drops the recorded output lines, so a long soak does not pile them up.

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "app/driver/Driver.h"
#include "frame/ActivityProbe.h"
#include "frame/FramedActivity.h"
#include "platform/backend/HeadlessBackend.h"
#include "platform/backend/Platform.h"
#include "platform/script/OutputLines.h"
#include "shell/MainDoc.h"

namespace pintalo::soak {

class SoakTempDir {
public:
    SoakTempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "pintalo-soak-XXXXXX").string();
        path_ = mkdtemp(pattern.data()) ? pattern : std::string();
    }
    ~SoakTempDir() {
        std::error_code ec;
        if (!path_.empty() && !std::getenv("PINTALO_SOAK_KEEP")) std::filesystem::remove_all(path_, ec);
    }
    SoakTempDir(const SoakTempDir&) = delete;
    SoakTempDir& operator=(const SoakTempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// A sink for the output lines nobody reads.
class NullBuffer : public std::streambuf {
protected:
    int overflow(int c) override { return c; }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

// The backend as the driver and the soak use it, telling an observer after every input
// event and every frame, so that what a gesture did is seen before the next event acts on it
// (a tap on Back right after painting, inside one `solve` or one gesture).
class ObservingHost : public ScriptHost {
public:
    explicit ObservingHost(HeadlessBackend& backend) : backend_(backend) {}
    std::function<void()> observer;

    Platform& platform() override { return backend_.platform(); }
    bool appRunning() const override { return backend_.appRunning(); }
    void press(int id, Point p) override { backend_.press(id, p), told(); }
    void move(int id, Point p) override { backend_.move(id, p), told(); }
    void release(int id, Point p) override { backend_.release(id, p), told(); }
    void backKey() override { backend_.backKey(), told(); }
    void activate() override { backend_.activate(), told(); }
    void deactivate() override { backend_.deactivate(), told(); }
    void frame() override { backend_.frame(), told(); }
    void pass(double ms) override {
        const double end = backend_.now() + ms;
        while (backend_.now() + 1e-6 < end) {
            double next = std::min(end, backend_.now() + 1000.0 / 60);
            backend_.pass(next - backend_.now());
            told();
        }
    }
    void restart() override { backend_.restart(), told(); }
    bool shot(const std::string& file, std::string& why) override { return backend_.shot(file, why); }

private:
    void told() {
        if (observer && backend_.appRunning()) observer();
    }
    HeadlessBackend& backend_;
};

class SoakApp {
public:
    explicit SoakApp(uint64_t seed, int width = 540, int height = 960) : sink_(&nullBuffer_) {
        options_.width = width;
        options_.height = height;
        options_.storageDir = dir_.path() / "storage";
        options_.assetsDir = PINTALO_ASSETS_DIR;
        options_.seed = seed;
        options_.headless = true;
        options_.platform = "android";
        options_.arch = "aarch64";
        options_.ads = AdsKind::Script;
        Activity::census().most = Activity::census().alive;
        coldStart();
    }

    // A new backend (and new output lines) on the same storage: the old app exits first.
    void coldStart() {
        driver_.reset();
        host_.reset();
        backend_.reset();
        lines_ = std::make_unique<OutputLines>(sink_);
        AppFactory factory = [this](Platform& p) -> std::unique_ptr<App> {
            return std::make_unique<MainDoc>(p);
        };
        backend_ = std::make_unique<HeadlessBackend>(options_, factory, *lines_);
        host_ = std::make_unique<ObservingHost>(*backend_);
        host_->observer = observer_;
        driver_ = std::make_unique<Driver>(*host_, *lines_);
    }

    HeadlessBackend& backend() { return *backend_; }
    // Input and time as the soak gives them: through the observing host.
    ObservingHost& host() { return *host_; }
    // Called after every input event and every frame, across cold starts too.
    void setObserver(std::function<void()> observer) {
        observer_ = std::move(observer);
        host_->observer = observer_;
    }
    Driver& driver() { return *driver_; }
    Platform& platform() { return backend_->platform(); }
    Stage& stage() { return platform().stage(); }
    bool running() const { return backend_->appRunning(); }
    MainDoc* doc() { return running() ? dynamic_cast<MainDoc*>(backend_->session().app()) : nullptr; }
    Activity* activity() {
        MainDoc* d = doc();
        return d ? d->host().running() : nullptr;
    }
    // The running activity's frame, when it is made of one.
    ActivityFrame* frame() {
        auto* a = dynamic_cast<FramedActivity*>(activity());
        return a ? &a->frame() : nullptr;
    }
    // What the running activity shows of its board (null without an activity or a probe).
    const ActivityProbe* probe() {
        Activity* a = activity();
        return a ? a->probe() : nullptr;
    }
    int width() const { return options_.width; }
    int height() const { return options_.height; }
    // How many activity objects are alive, and the most there were at once.
    const Activity::Census& count() const { return Activity::census(); }
    const std::filesystem::path& storage() const { return options_.storageDir; }
    const OutputLines& lines() const { return *lines_; }

    // Output lines of this backend holding the text.
    int countLines(const std::string& text) const {
        int n = 0;
        for (const auto& l : lines_->lines()) n += l.find(text) != std::string::npos;
        return n;
    }

    // Runs one driver line; whether it was carried out (a FAIL line is no fault of the app).
    bool line(const std::string& text) {
        int before = driver_->failures();
        driver_->runLine(text, ++lineNumber_);
        return driver_->failures() == before;
    }

    // The saved files (SavedData/*.xml), by file name, with their text.
    std::map<std::string, std::string> savedFiles() const {
        std::map<std::string, std::string> out;
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(storage() / "SavedData", ec)) {
            if (entry.path().extension() != ".xml") continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::stringstream text;
            text << in.rdbuf();
            out[entry.path().filename().string()] = text.str();
        }
        return out;
    }

private:
    SoakTempDir dir_;
    NullBuffer nullBuffer_;
    std::ostream sink_;
    PlatformOptions options_;
    std::unique_ptr<OutputLines> lines_;
    std::unique_ptr<HeadlessBackend> backend_;
    std::unique_ptr<ObservingHost> host_;
    std::function<void()> observer_;
    std::unique_ptr<Driver> driver_;
    int lineNumber_ = 0;
};

}  // namespace pintalo::soak
