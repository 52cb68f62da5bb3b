#pragma once
// The one SQLite file that holds every named key-value store of the app, in the storage
// directory. It is read whole when it opens (the stores are small) and written through on every
// change, with a write-ahead journal synced at each commit, so a value is on disk when set()
// returns.
//
// Only a file that SQLite finds damaged (corrupt pages, not a database, a failed integrity check,
// a table not of our shape) is renamed aside as "stores.sqlite.corrupt-<timestamp>", never
// deleted, with one log line, and the stores start empty in a new file. A file whose header
// makes SQLite open it read-only is set aside the same way, and what it held goes on in the new
// file. When the machine is at fault instead (no space, no permission, an I/O error, a lock),
// the file is left exactly where it is, the stores live in memory for this run with what could
// be read (a file that opens only for reading is read as it stands on disk, with no journal
// made), and the next start opens the file again. A write that fails once the database is
// open (no space, say) holds in memory and is written after the next write that succeeds.

#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/store/KeyValueStore.h"
#include "platform/store/SqlStatement.h"

namespace pintalo {

class StoreDatabase {
public:
    static constexpr const char* kFileName = "stores.sqlite";

    // Opens (or creates) <storageDir>/stores.sqlite; the directory is created when missing.
    // `vfs` names the SQLite file layer to use (empty: the default one; tests name one that
    // injects faults).
    explicit StoreDatabase(const std::filesystem::path& storageDir, std::string vfs = {});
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
    enum class OpenResult { Ok, Damaged, ReadOnly, OutOfReach, Busy };
    OpenResult openFile(std::string& error);
    // Reads the entries of a file that cannot be opened for writing (a read-only or full
    // storage folder, where the journal's files cannot be made) without touching anything on
    // disk; false when that fails too, with `error` set unless the opening said why already.
    bool readWithoutWriting(std::string& error);
    void close();
    void setAside(const std::string& why, const std::string& then);
    KeyValueStore& storeNamed(const std::string& name);
    // One row written (or removed, for a null value); false when SQLite refused.
    bool put(const std::string& store, const std::string& key, const StoreValue* value);
    // Writes the values whose earlier writes failed, in order, until one fails again.
    void writeUnsaved();

    std::filesystem::path file_;
    std::string vfs_;
    sqlite3* db_ = nullptr;
    SqlStatement upsert_;
    SqlStatement delete_;
    std::map<std::string, std::unique_ptr<KeyValueStore>> stores_;
    std::set<std::pair<std::string, std::string>> unsaved_;  // (store, key) not yet on disk
};

}  // namespace pintalo
