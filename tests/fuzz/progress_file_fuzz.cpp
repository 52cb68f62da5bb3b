// Feeds arbitrary bytes to the progress file reader as SavedData/Fuzz_SaveState.xml in a
// temporary storage directory, read through Files and a drained MainQueue as the frame does.
// Then a model's progress and mark are set and the file is written: a file that did not parse
// must be kept aside byte for byte, and reading the new file must give back, model by model,
// the progress numbers and marks that were written.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "frame/ProgressFile.h"
#include "platform/files/Files.h"
#include "platform/files/Xml.h"
#include "platform/log/Log.h"
#include "platform/queue/MainQueue.h"

namespace {

namespace fs = std::filesystem;
using pintalo::ProgressFile;

constexpr int kModels = 5;

void check(bool ok) {
    if (!ok) __builtin_trap();
}

const fs::path& storage() {
    static const fs::path dir = [] {
        std::string pattern = (fs::temp_directory_path() / "pintalo-progress-fuzz-XXXXXX").string();
        check(::mkdtemp(pattern.data()) != nullptr);
        std::atexit([] { std::error_code ec; fs::remove_all(storage(), ec); });
        return fs::path(pattern);
    }();
    return dir;
}

std::string contents(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Both reads, as an activity makes them, each completing on the drain.
void readBoth(ProgressFile& progress, pintalo::MainQueue& queue) {
    int done = 0;
    progress.readProgress([&] { ++done; });
    progress.readMarks([&] { ++done; });
    check(done == 0);
    queue.drain();
    check(done == 2 && progress.progressRead());
}

void run(std::string_view bytes, ProgressFile::Lists lists) {
    const fs::path saved = storage() / "SavedData";
    std::error_code ec;
    fs::remove_all(saved, ec);
    fs::create_directories(saved);
    const fs::path file = saved / "Fuzz_SaveState.xml";
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));

    pintalo::MainQueue queue;
    pintalo::Files files(storage(), storage(), queue);
    ProgressFile progress(files, "Fuzz", kModels, lists);
    progress.createIfMissing();  // the file exists: left as it is
    check(contents(file) == bytes);
    readBoth(progress, queue);
    check(progress.completedArr.size() >= static_cast<size_t>(kModels));
    check(!progress.modelCompleteArr.empty());
    const int span = static_cast<int>(std::max(progress.completedArr.size(), progress.modelCompleteArr.size())) + 2;
    for (int i = -1; i < span; ++i) {
        (void)progress.progressOf(i);
        (void)progress.isCompleted(i);
    }

    progress.setProgress(2, 7);
    progress.markCompleted(0);
    check(progress.progressOf(2) == 7);
    check(progress.write());

    // What stands beside the new file is the old one, kept aside whole, and only when it did
    // not parse as XML.
    int aside = 0;
    for (const auto& entry : fs::directory_iterator(saved)) {
        if (entry.path() == file) continue;
        check(entry.path().filename().string().starts_with("Fuzz_SaveState.xml.unreadable-"));
        check(contents(entry.path()) == bytes);
        ++aside;
    }
    pintalo::ReadResult asRead{true, std::string(bytes), {}};
    const bool parsed = pintalo::XmlDocument::parse(asRead.text()).ok();
    check(aside == (parsed ? 0 : 1));

    ProgressFile again(files, "Fuzz", kModels, lists);
    readBoth(again, queue);
    for (int i = 0; i < span; ++i) {
        check(again.progressOf(i) == progress.progressOf(i));
        if (lists == ProgressFile::Lists::CompletedAndIcons) check(again.isCompleted(i) == progress.isCompleted(i));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (pintalo::log::setQuiet(true), true);
    (void)quiet;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    run(bytes, ProgressFile::Lists::CompletedAndIcons);
    run(bytes, ProgressFile::Lists::CompletedOnly);
    return 0;
}
