#pragma once
// The one SQLite file that holds every named key-value store of the app, in the storage
// directory. It is read whole when it opens (the stores are small) and written through on every
// change, with a write-ahead journal synced at each commit, so a value is on disk when set()
// returns.
//
// A database file that cannot be read (corrupt, not a database, unreadable) is renamed aside as
// "stores.sqlite.corrupt-<timestamp>", never deleted, with one log line, and the stores start
// empty in a new file. A file that opens read-only is set aside the same way, and what it held
// goes on in the new file. If no file can be used at all the stores live in memory for this run.

#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/store/KeyValueStore.h"

namespace pintalo {

class StoreDatabase {
public:
    static constexpr const char* kFileName = "stores.sqlite";

    // Opens (or creates) <storageDir>/stores.sqlite; the directory is created when missing.
    explicit StoreDatabase(const std::filesystem::path& storageDir);
    ~StoreDatabase();
    StoreDatabase(const StoreDatabase&) = delete;
    StoreDatabase& operator=(const StoreDatabase&) = delete;

    // The store of this name; the same object for the same name for the life of the database.
    // Two names are two independent stores.
    KeyValueStore& open(const std::string& name);

    const std::filesystem::path& file() const { return file_; }
    // False when the stores live in memory only (no usable database file).
    bool persistent() const { return db_ != nullptr; }

    // Used by KeyValueStore; false (logged) when the write did not reach the database.
    bool write(const std::string& store, const std::string& key, const StoreValue& value);
    bool erase(const std::string& store, const std::string& key);
    bool checkpoint();

private:
    enum class OpenResult { Ok, Unreadable, ReadOnly, Busy };
    OpenResult openFile(std::string& error);
    void close();
    void setAside(const std::string& why, const std::string& then);
    KeyValueStore& storeNamed(const std::string& name);

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    std::map<std::string, std::unique_ptr<KeyValueStore>> stores_;
};

}  // namespace pintalo
