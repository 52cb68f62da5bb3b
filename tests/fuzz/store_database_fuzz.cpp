// Feeds arbitrary bytes to the key-value store as its database file, stores.sqlite in a
// temporary storage directory: it opens, reads keys of every type, writes one of each type,
// removes one, folds the journal in, and opens again.
// A file it found damaged must be kept aside byte for byte, and one it could not use for any
// other reason left in place byte for byte; values whose writes it reported
// as done must be there when the database opens again, without anything more set aside.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>

#include "platform/log/Log.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/StoreDatabase.h"

namespace {

namespace fs = std::filesystem;
using pintalo::StoreDatabase;

void check(bool ok) {
    if (!ok) __builtin_trap();
}

const fs::path& storage() {
    static const fs::path dir = [] {
        std::string pattern = (fs::temp_directory_path() / "pintalo-store-fuzz-XXXXXX").string();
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

int asideCount(const fs::path& dir, std::string_view bytes) {
    int aside = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with("stores.sqlite.corrupt-")) continue;
        if (name.ends_with("-wal") || name.ends_with("-shm")) continue;
        check(contents(entry.path()) == bytes);
        ++aside;
    }
    return aside;
}

// One value of every type, written over whatever the file held under these keys.
const std::pair<const char*, pintalo::StoreValue> kWrites[] = {
    {"music", pintalo::StoreValue(true)},
    {"volume", pintalo::StoreValue(0.25)},
    {"name", pintalo::StoreValue(std::string("a\0b", 3))},
    {"names", pintalo::StoreValue(pintalo::TextList{"a", "", "b"})},
    {"levels", pintalo::StoreValue(pintalo::NumberList{1, -0.5})},
};

// Reads what the seed databases hold, of every type, the way the app's settings do.
void readAll(StoreDatabase& db) {
    for (const char* name : {"sound", "fuzz", "progress"}) {
        auto& store = db.open(name);
        for (const char* key : {"music", "volume", "name", "names", "levels", "fuzz"}) {
            (void)store.has(key);
            (void)store.getBool(key, false);
            (void)store.getNumber(key, 0);
            (void)store.getText(key);
            (void)store.getTextList(key);
            (void)store.getNumberList(key);
            (void)store.toJson(key);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (pintalo::log::setQuiet(true), true);
    (void)quiet;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const fs::path dir = storage() / "store";
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir);
    std::ofstream(dir / StoreDatabase::kFileName, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));

    bool written = true;
    bool setAside = false;
    bool persistent = false;
    {
        pintalo::log::CaptureForTest log;
        StoreDatabase db(dir);
        readAll(db);
        auto& store = db.open("fuzz");
        for (const auto& [key, value] : kWrites) {
            written = store.set(key, value) && written;
            check(store.get(key) == value);
        }
        written = db.open("sound").remove("music") && written;
        check(written == db.persistent());
        check(store.flush() == db.persistent());
        setAside = log.contains("is damaged");
        persistent = db.persistent();
    }
    const int aside = asideCount(dir, bytes);
    check(aside == (setAside ? 1 : 0));
    if (!setAside && !persistent) check(contents(dir / StoreDatabase::kFileName) == bytes);

    StoreDatabase db(dir);
    if (written) {
        check(db.persistent());
        for (const auto& [key, value] : kWrites) check(db.open("fuzz").get(key) == value);
        check(!db.open("sound").has("music"));
    }
    check(asideCount(dir, bytes) == aside);
    return 0;
}
