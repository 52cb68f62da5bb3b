// Feeds arbitrary bytes to Connect the Dots' save file reader as
// SavedData/ConnectTheDotsSaveState.xml in a temporary storage directory, read through Files,
// a scope and a drained MainQueue as the activity does. Then one model's parts are saved: a
// file that did not parse must be kept aside byte for byte, and reading the new file must give
// back what was saved and every other model as it was read.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "activities/connect_the_dots/ConnectSaveFile.cpp"
#include "platform/anim/Scheduler.h"
#include "platform/anim/Tweens.h"
#include "platform/log/Log.h"
#include "platform/queue/MainQueue.h"

namespace {

namespace fs = std::filesystem;
using namespace pintalo;
using namespace pintalo::connect;

void check(bool ok) {
    if (!ok) __builtin_trap();
}

const fs::path& storage() {
    static const fs::path dir = [] {
        std::string pattern = (fs::temp_directory_path() / "pintalo-connect-fuzz-XXXXXX").string();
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

// The file read through the activity's path: created when absent, else read on the drain.
void load(ConnectSaveFile& save, Scope& scope, MainQueue& queue) {
    bool done = false;
    save.load(scope, [&] { done = true; });
    queue.drain();
    check(done && save.loaded());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (log::setQuiet(true), true);
    (void)quiet;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const fs::path saved = storage() / "SavedData";
    std::error_code ec;
    fs::remove_all(saved, ec);
    fs::create_directories(saved);
    const fs::path file = saved / "ConnectTheDotsSaveState.xml";
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));

    MainQueue queue;
    Files files(storage(), storage(), queue);
    Scheduler scheduler;
    Tweens tweens(scheduler);
    Scope scope(scheduler, tweens);
    ConnectSaveFile save(files);
    load(save, scope, queue);
    check(contents(file) == bytes);  // reading never changes the file

    const SavedLevels before = save.levels();
    std::vector<std::optional<std::vector<int>>> others;
    for (int n = 2; n <= 5; ++n) others.push_back(before.partsOf("level" + std::to_string(n)));
    const std::vector<int> parts{3, 0, 2};
    save.save("level1", parts);

    int aside = 0;
    for (const auto& entry : fs::directory_iterator(saved)) {
        if (entry.path() == file) continue;
        check(entry.path().filename().string().starts_with("ConnectTheDotsSaveState.xml.unreadable-"));
        check(contents(entry.path()) == bytes);
        ++aside;
    }
    ReadResult asRead{true, std::string(bytes), {}};
    const bool parsed = SavedLevels::parse(asRead.text()).has_value();
    check(aside == (parsed ? 0 : 1));

    ConnectSaveFile again(files);
    load(again, scope, queue);
    auto level1 = again.levels().partsOf("level1");
    check(level1 && level1->size() >= parts.size());
    for (std::size_t r = 0; r < parts.size(); ++r) check((*level1)[r] == parts[r]);
    for (int n = 2; n <= 5; ++n) check(again.levels().partsOf("level" + std::to_string(n)) == others[n - 2]);
    return 0;
}
