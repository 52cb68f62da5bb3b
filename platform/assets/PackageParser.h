#pragma once
// Reads asset packages on a thread of its own, at a lowered priority, so that reading a
// package (1 to 16 ms of parsing each) never holds up a frame: files are read in the order
// asked for, each finished one announced on the app thread through the MainQueue, and the
// package kept until it is taken. Translated texts are fitted with a measurer made on the
// reading thread the first time one is needed (the text engine's own is the app thread's).

#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace pintalo {

class MainQueue;
class Package;
class TextMeasurer;

class PackageParser {
public:
    using MeasurerMaker = std::function<std::shared_ptr<TextMeasurer>()>;
    // On the app thread, when the file (as asked for) has been read.
    using Read = std::function<void(const std::string& path)>;

    PackageParser(MainQueue& queue, MeasurerMaker measurer, Read read);
    // Lets the file being read finish; the others are not read.
    ~PackageParser();
    PackageParser(const PackageParser&) = delete;
    PackageParser& operator=(const PackageParser&) = delete;

    // Queues the file, unless it is queued, being read, or read and not taken yet.
    void request(const std::string& path);
    // The package read from the file (null when it could not be read), handed over once;
    // nothing while it is still to be read.
    std::optional<std::shared_ptr<Package>> take(const std::string& path);
    // The same, waiting for the file to be read (asking for it first if need be).
    std::shared_ptr<Package> waitFor(const std::string& path);
    // Packages read and not taken are let go of (an activity opened: the others wait for the
    // menu to come back).
    void dropUntaken();

private:
    enum class Stage { Queued, Reading, Read };
    struct Entry {
        Stage stage = Stage::Queued;
        std::shared_ptr<Package> package;
    };
    void work();

    MainQueue& queue_;
    MeasurerMaker makeMeasurer_;
    std::shared_ptr<Read> read_;  // the posted notices hold it weakly

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::string> jobs_;
    std::map<std::string, Entry> entries_;
    bool stopping_ = false;
    std::thread thread_;  // last: starts once everything above exists
};

}  // namespace pintalo
