#include "platform/assets/PackageParser.h"

#include <malloc.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "platform/assets/PackageReader.h"
#include "platform/display/Graphics.h"
#include "platform/queue/MainQueue.h"

namespace pintalo {

namespace {

// Makes the real measurer on first use: most runs (English ones) never need it, and making
// one loads the font configuration again.
class MeasurerOnFirstUse : public TextMeasurer {
public:
    explicit MeasurerOnFirstUse(PackageParser::MeasurerMaker make) : make_(std::move(make)) {}
    Rect measure(const std::string& text, const std::string& family, double size, bool bold,
                 double wrapWidth) const override {
        if (!inner_) inner_ = make_ ? make_() : nullptr;
        if (!inner_) return TextMeasurer::current().measure(text, family, size, bold, wrapWidth);
        return inner_->measure(text, family, size, bold, wrapWidth);
    }

private:
    PackageParser::MeasurerMaker make_;
    mutable std::shared_ptr<TextMeasurer> inner_;
};

}  // namespace

PackageParser::PackageParser(MainQueue& queue, MeasurerMaker measurer, Read read)
    : queue_(queue),
      makeMeasurer_(std::move(measurer)),
      read_(std::make_shared<Read>(std::move(read))),
      thread_([this] { work(); }) {}

PackageParser::~PackageParser() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        jobs_.clear();
    }
    changed_.notify_all();
    thread_.join();
}

void PackageParser::request(const std::string& path) {
    {
        std::lock_guard lock(mutex_);
        if (entries_.count(path)) return;
        entries_[path] = Entry{};
        jobs_.push_back(path);
    }
    changed_.notify_all();
}

std::optional<std::shared_ptr<Package>> PackageParser::take(const std::string& path) {
    std::lock_guard lock(mutex_);
    auto it = entries_.find(path);
    if (it == entries_.end() || it->second.stage != Stage::Read) return std::nullopt;
    auto package = std::move(it->second.package);
    entries_.erase(it);
    return package;
}

std::shared_ptr<Package> PackageParser::waitFor(const std::string& path) {
    request(path);
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] {
        auto it = entries_.find(path);
        return it == entries_.end() || it->second.stage == Stage::Read;
    });
    auto it = entries_.find(path);
    if (it == entries_.end()) return nullptr;  // dropped meanwhile: only by another waiter
    auto package = std::move(it->second.package);
    entries_.erase(it);
    return package;
}

void PackageParser::dropUntaken() {
    std::lock_guard lock(mutex_);
    std::erase_if(entries_, [](const auto& entry) { return entry.second.stage == Stage::Read; });
}

void PackageParser::work() {
#ifdef __linux__
    // Below the app thread and the band painters: a frame in progress comes first.
    setpriority(PRIO_PROCESS, static_cast<id_t>(syscall(SYS_gettid)), 10);
#endif
    MeasurerOnFirstUse measurer(makeMeasurer_);
    for (;;) {
        std::string path;
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
            if (stopping_) return;
            path = std::move(jobs_.front());
            jobs_.pop_front();
            entries_[path].stage = Stage::Reading;
        }
        std::shared_ptr<Package> package = readPackageFile(path, &measurer);
#ifdef __GLIBC__
        // This thread allocates from a heap of its own, which keeps the pages the reading
        // freed (the document's text and tree, several MB); given back, they count no more.
        malloc_trim(0);
#endif
        {
            std::lock_guard lock(mutex_);
            Entry& entry = entries_[path];
            entry.stage = Stage::Read;
            entry.package = std::move(package);
        }
        changed_.notify_all();
        std::weak_ptr<Read> read = read_;
        queue_.post([read, path] {
            if (auto call = read.lock()) (*call)(path);
        });
    }
}

}  // namespace pintalo
