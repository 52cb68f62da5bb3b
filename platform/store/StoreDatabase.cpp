#include "platform/store/StoreDatabase.h"

#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <system_error>

#include "platform/files/Files.h"
#include "platform/files/SafePath.h"
#include "platform/log/Log.h"

namespace pintalo {

namespace fs = std::filesystem;

namespace {

// Type codes kept in the database beside each value; fixed numbers, not variant indexes, so
// that the file format does not depend on the order of the C++ type list.
enum TypeCode : int { kBool = 1, kNumber = 2, kText = 3, kTextList = 4, kNumberList = 5 };

void putU32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}
void putU64(std::string& out, uint64_t v) {
    for (int i = 0; i < 8; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}
uint64_t getLE(const unsigned char* p, int bytes) {
    uint64_t v = 0;
    for (int i = 0; i < bytes; ++i) v |= static_cast<uint64_t>(p[i]) << (8 * i);
    return v;
}

// Lists are stored as blobs: texts as (4-byte length, bytes) pairs, numbers as 8-byte IEEE
// doubles, both little-endian, so every double (NaN included) reads back bit for bit.
std::string encodeTexts(const TextList& list) {
    std::string out;
    for (const auto& s : list) {
        putU32(out, static_cast<uint32_t>(s.size()));
        out += s;
    }
    return out;
}
std::string encodeNumbers(const NumberList& list) {
    std::string out;
    for (double d : list) putU64(out, std::bit_cast<uint64_t>(d));
    return out;
}
std::optional<TextList> decodeTexts(const unsigned char* p, size_t n) {
    TextList list;
    size_t i = 0;
    while (i < n) {
        if (n - i < 4) return std::nullopt;
        const uint64_t len = getLE(p + i, 4);
        i += 4;
        if (len > n - i) return std::nullopt;
        list.emplace_back(reinterpret_cast<const char*>(p + i), static_cast<size_t>(len));
        i += static_cast<size_t>(len);
    }
    return list;
}
std::optional<NumberList> decodeNumbers(const unsigned char* p, size_t n) {
    if (n % 8 != 0) return std::nullopt;
    NumberList list;
    for (size_t i = 0; i < n; i += 8) list.push_back(std::bit_cast<double>(getLE(p + i, 8)));
    return list;
}

std::optional<StoreValue> decodeRow(sqlite3_stmt* row) {
    const int type = sqlite3_column_int(row, 2);
    const unsigned char* blob = static_cast<const unsigned char*>(sqlite3_column_blob(row, 3));
    const size_t size = static_cast<size_t>(sqlite3_column_bytes(row, 3));
    switch (type) {
        case kBool:
            return StoreValue(sqlite3_column_int64(row, 3) != 0);
        case kNumber:
            if (sqlite3_column_type(row, 3) == SQLITE_NULL) return std::nullopt;
            return StoreValue(sqlite3_column_double(row, 3));
        case kText: {
            const auto* text = sqlite3_column_text(row, 3);
            const size_t len = static_cast<size_t>(sqlite3_column_bytes(row, 3));
            return StoreValue(std::string(text ? reinterpret_cast<const char*>(text) : "", len));
        }
        case kTextList:
            if (auto list = decodeTexts(blob, size)) return StoreValue(std::move(*list));
            return std::nullopt;
        case kNumberList:
            if (auto list = decodeNumbers(blob, size)) return StoreValue(std::move(*list));
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

bool busy(int rc) {
    const int primary = rc & 0xFF;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// Errors of the machine rather than of the file: no space, no permission, an I/O error, a lock,
// no memory. The file may be perfectly good; it is left exactly where it is.
bool outOfReach(int rc) {
    switch (rc & 0xFF) {
        case SQLITE_IOERR:
        case SQLITE_CANTOPEN:
        case SQLITE_PERM:
        case SQLITE_FULL:
        case SQLITE_READONLY:
        case SQLITE_NOMEM:
        case SQLITE_AUTH:
        case SQLITE_PROTOCOL:
        case SQLITE_NOLFS:
            return true;
        default:
            return false;
    }
}

}  // namespace

StoreDatabase::StoreDatabase(const fs::path& storageDir, std::string vfs)
    : file_(storageDir / kFileName), vfs_(std::move(vfs)) {
    std::error_code ec;
    fs::create_directories(storageDir, ec);

    std::string error;
    OpenResult result = openFile(error);
    // What a read-only file held was read; it goes on in the new file.
    decltype(stores_) kept;
    if (result == OpenResult::ReadOnly) kept = std::move(stores_);
    if (result == OpenResult::Damaged || result == OpenResult::ReadOnly) {
        setAside(error, kept.empty() ? "the stores start empty" : "what it held goes on in a new file");
        stores_.clear();
        result = openFile(error);
    }
    if (result == OpenResult::OutOfReach && stores_.empty()) {
        // A storage folder that is read-only or full lets nothing be written, not even the
        // journal's index a read of a journalled file needs; the file itself may still read.
        std::string readError;
        if (!readWithoutWriting(readError) && !readError.empty()) error += "; read as it stands: " + readError;
    }
    if (result != OpenResult::Ok) {
        // Whatever was read before the failure holds for this run; the file is left as it is,
        // so the next start finds it again.
        log::debug("store: cannot use " + file_.string() + " (" + error + "); it is left as it is and the stores " +
                   (stores_.empty() ? "start empty" : "keep what was read") + ", in memory for this run");
        close();
    }
    if (!kept.empty()) {
        stores_ = std::move(kept);
        if (db_)
            for (const auto& [name, store] : stores_)
                for (const auto& [key, value] : store->values()) write(name, key, value);
    }
}

StoreDatabase::~StoreDatabase() { close(); }

void StoreDatabase::close() {
    upsert_.finalize();
    delete_.finalize();
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

StoreDatabase::OpenResult StoreDatabase::openFile(std::string& error) {
    close();
    // The storage folder is the app's own: a link in it that leads elsewhere is not followed.
    if (const auto why = whyNotInside(file_.parent_path(), file_)) {
        error = *why;
        return OpenResult::OutOfReach;
    }
    int rc = sqlite3_open_v2(file_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                             vfs_.empty() ? nullptr : vfs_.c_str());
    // Only what SQLite finds wrong in the file itself (damaged, not a database, not our table)
    // makes it damaged; an error of the machine leaves it where it is.
    auto failed = [&](const char* step) {
        error = std::string(step) + ": " + (db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
        const OpenResult r = busy(rc) ? OpenResult::Busy
                             : outOfReach(rc) ? OpenResult::OutOfReach
                                              : OpenResult::Damaged;
        close();
        return r;
    };
    if (rc != SQLITE_OK) return failed("open");
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, 2000);

    // A damaged page can hide behind a readable header; check the whole file once at open. The
    // full check, since the quick one passes rows out of key order (a removed key would come
    // back); the stores are small, so it costs little.
    std::string verdict;
    {
        SqlStatement check;
        rc = check.prepare(db_, "PRAGMA integrity_check");
        if (rc != SQLITE_OK) return failed("check");
        while ((rc = sqlite3_step(check.get())) == SQLITE_ROW) {
            const auto* text = sqlite3_column_text(check.get(), 0);
            verdict += text ? reinterpret_cast<const char*>(text) : "";
        }
    }
    if (rc != SQLITE_DONE) return failed("check");
    if (verdict != "ok") {
        error = "integrity check: " + verdict.substr(0, 200);
        close();
        return OpenResult::Damaged;
    }

    // Reads every entry and prepares the writes; all of it only reads the file.
    auto readEntries = [&]() -> std::optional<OpenResult> {
        {
            SqlStatement all;
            rc = all.prepare(db_, "SELECT store, key, type, value FROM entries");
            if (rc != SQLITE_OK) return failed("read");
            stores_.clear();
            while ((rc = sqlite3_step(all.get())) == SQLITE_ROW) {
                const auto* store = reinterpret_cast<const char*>(sqlite3_column_text(all.get(), 0));
                const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(all.get(), 1));
                if (!store || !key) continue;
                auto value = decodeRow(all.get());
                if (!value) {
                    log::debug(std::string("store: ignoring unreadable value of ") + store + "/" + key);
                    continue;
                }
                storeNamed(store).loadValue(key, std::move(*value));
            }
        }
        if (rc != SQLITE_DONE) return failed("read");

        rc = upsert_.prepare(db_,
                             "INSERT INTO entries(store, key, type, value) VALUES(?1, ?2, ?3, ?4) "
                             "ON CONFLICT(store, key) DO UPDATE SET type = excluded.type, "
                             "value = excluded.value");
        if (rc != SQLITE_OK) return failed("prepare");
        rc = delete_.prepare(db_, "DELETE FROM entries WHERE store = ?1 AND key = ?2");
        if (rc != SQLITE_OK) return failed("prepare");
        return std::nullopt;
    };

    // An existing table is read before anything is written; a new file gets it first.
    {
        SqlStatement lookup;
        rc = lookup.prepare(db_, "SELECT 1 FROM sqlite_master WHERE name = 'entries'");
        if (rc != SQLITE_OK) return failed("read");
        rc = sqlite3_step(lookup.get());
    }
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) return failed("read");
    const bool existing = rc == SQLITE_ROW;
    if (existing) {
        if (auto r = readEntries()) return *r;
    }
    // A file SQLite only reads would keep every change in memory only, run after run. One we
    // may not write to is left alone (what it holds serves this run); one whose header names a
    // format version SQLite cannot write is set aside and what it held goes on in a new file.
    if (sqlite3_db_readonly(db_, "main") == 1) {
        if (::access(file_.c_str(), W_OK) != 0) {
            error = std::string("it may not be written: ") + std::strerror(errno);
            close();
            return OpenResult::OutOfReach;
        }
        error = "it opens read-only";
        close();
        return OpenResult::ReadOnly;
    }

    // WAL with a sync at every commit: each set() is durable when it returns. This is the first
    // write to the file, so it comes after everything that can find the file unreadable: a
    // damaged file is set aside exactly as it was found.
    const char* setup =
        "PRAGMA journal_mode=WAL;"
        "PRAGMA synchronous=FULL;"
        "CREATE TABLE IF NOT EXISTS entries("
        "  store TEXT NOT NULL, key TEXT NOT NULL, type INTEGER NOT NULL, value,"
        "  PRIMARY KEY(store, key)) WITHOUT ROWID;";
    rc = sqlite3_exec(db_, setup, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return failed("setup");

    if (!existing) {
        if (auto r = readEntries()) return *r;
    }
    return OpenResult::Ok;
}

bool StoreDatabase::readWithoutWriting(std::string& error) {
    close();
    std::error_code ec;
    if (whyNotInside(file_.parent_path(), file_) || !fs::is_regular_file(file_, ec)) return false;  // said already
    // Immutable: SQLite takes the file as it stands, without locks or the journal's files (a
    // journal left by a crash is not read; it stays on disk for the next start).
    std::string uri = "file:";
    for (const unsigned char c : fs::absolute(file_, ec).string()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            static const char* kHex = "0123456789ABCDEF";
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 0xF];
        }
    }
    uri += "?mode=ro&immutable=1";
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                             vfs_.empty() ? nullptr : vfs_.c_str());
    auto fail = [&](const std::string& step) {
        error = step + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        sqlite3_close_v2(db);
        stores_.clear();
        return false;
    };
    if (rc != SQLITE_OK) return fail("open");
    auto verdictOf = [&](const char* sql, std::string& verdict) {
        sqlite3_stmt* stmt = nullptr;
        rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
        if (rc != SQLITE_OK) return false;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            const auto* text = sqlite3_column_text(stmt, 0);
            verdict += text ? reinterpret_cast<const char*>(text) : "";
        }
        sqlite3_finalize(stmt);
        return rc == SQLITE_DONE;
    };
    std::string verdict;
    if (!verdictOf("PRAGMA integrity_check", verdict)) return fail("check");
    if (verdict != "ok") {
        sqlite3_close_v2(db);
        error = "integrity check: " + verdict.substr(0, 200);
        return false;
    }
    sqlite3_stmt* all = nullptr;
    rc = sqlite3_prepare_v2(db, "SELECT store, key, type, value FROM entries", -1, &all, nullptr);
    if (rc != SQLITE_OK) return fail("read");
    while ((rc = sqlite3_step(all)) == SQLITE_ROW) {
        const auto* store = reinterpret_cast<const char*>(sqlite3_column_text(all, 0));
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(all, 1));
        if (!store || !key) continue;
        if (auto value = decodeRow(all)) storeNamed(store).loadValue(key, std::move(*value));
    }
    sqlite3_finalize(all);
    if (rc != SQLITE_DONE) return fail("read");
    sqlite3_close_v2(db);
    return true;
}

void StoreDatabase::setAside(const std::string& why, const std::string& then) {
    close();
    const auto aside = renameAside(file_, "corrupt");
    // The journal files belong to the damaged database; left in place, SQLite would replay
    // them into the new one.
    for (const char* suffix : {"-wal", "-shm"}) {
        fs::path journal = file_;
        journal += suffix;
        std::error_code ec;
        if (!fs::exists(journal, ec)) continue;
        if (aside) {
            fs::path journalAside = *aside;
            journalAside += suffix;
            fs::rename(journal, journalAside, ec);
        }
        if (ec || !aside) fs::remove(journal, ec);
    }
    log::debug("store: " + file_.string() + " is damaged (" + why + "); " +
               (aside ? "kept aside as " + aside->string() : std::string("could not move it aside")) +
               "; " + then);
}

KeyValueStore& StoreDatabase::storeNamed(const std::string& name) {
    auto& slot = stores_[name];
    if (!slot) slot = std::make_unique<KeyValueStore>(*this, name);
    return *slot;
}

KeyValueStore& StoreDatabase::open(const std::string& name) { return storeNamed(name); }

bool StoreDatabase::write(const std::string& store, const std::string& key, const StoreValue& value) {
    if (!db_) return false;  // the opening said once that the stores live in memory
    if (!put(store, key, &value)) {
        log::debug("store: write of " + store + "/" + key + " failed (" + sqlite3_errmsg(db_) +
                   "); the value holds in memory and is written with the next write that succeeds");
        unsaved_.insert({store, key});
        return false;
    }
    unsaved_.erase({store, key});
    writeUnsaved();
    return true;
}

bool StoreDatabase::erase(const std::string& store, const std::string& key) {
    if (!db_) return false;
    if (!put(store, key, nullptr)) {
        log::debug("store: removal of " + store + "/" + key + " failed (" + sqlite3_errmsg(db_) +
                   "); it is retried with the next write that succeeds");
        unsaved_.insert({store, key});
        return false;
    }
    unsaved_.erase({store, key});
    writeUnsaved();
    return true;
}

void StoreDatabase::writeUnsaved() {
    while (!unsaved_.empty()) {
        const auto [store, key] = *unsaved_.begin();
        const auto found = stores_.find(store);
        const auto value = found == stores_.end() ? std::nullopt : found->second->get(key);
        if (!put(store, key, value ? &*value : nullptr)) return;  // still no room: later
        unsaved_.erase(unsaved_.begin());
    }
}

bool StoreDatabase::put(const std::string& store, const std::string& key, const StoreValue* value) {
    if (!value) {
        sqlite3_reset(delete_.get());
        sqlite3_bind_text(delete_.get(), 1, store.data(), static_cast<int>(store.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(delete_.get(), 2, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        const int rc = sqlite3_step(delete_.get());
        sqlite3_reset(delete_.get());
        return rc == SQLITE_DONE;
    }
    sqlite3_reset(upsert_.get());
    sqlite3_clear_bindings(upsert_.get());
    sqlite3_bind_text(upsert_.get(), 1, store.data(), static_cast<int>(store.size()), SQLITE_TRANSIENT);
    sqlite3_bind_text(upsert_.get(), 2, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    std::string blob;
    switch (value->index()) {
        case 0:
            sqlite3_bind_int(upsert_.get(), 3, kBool);
            sqlite3_bind_int(upsert_.get(), 4, std::get<bool>(*value) ? 1 : 0);
            break;
        case 1:
            sqlite3_bind_int(upsert_.get(), 3, kNumber);
            sqlite3_bind_double(upsert_.get(), 4, std::get<double>(*value));
            break;
        case 2: {
            const auto& text = std::get<std::string>(*value);
            sqlite3_bind_int(upsert_.get(), 3, kText);
            sqlite3_bind_text(upsert_.get(), 4, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
            break;
        }
        case 3:
            blob = encodeTexts(std::get<TextList>(*value));
            sqlite3_bind_int(upsert_.get(), 3, kTextList);
            sqlite3_bind_blob(upsert_.get(), 4, blob.data(), static_cast<int>(blob.size()), SQLITE_TRANSIENT);
            break;
        case 4:
            blob = encodeNumbers(std::get<NumberList>(*value));
            sqlite3_bind_int(upsert_.get(), 3, kNumberList);
            sqlite3_bind_blob(upsert_.get(), 4, blob.data(), static_cast<int>(blob.size()), SQLITE_TRANSIENT);
            break;
    }
    const int rc = sqlite3_step(upsert_.get());
    sqlite3_reset(upsert_.get());
    return rc == SQLITE_DONE;
}

bool StoreDatabase::checkpoint() {
    if (!db_) return false;
    const int rc = sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        log::debug(std::string("store: checkpoint failed: ") + sqlite3_errmsg(db_));
        return false;
    }
    return true;
}

}  // namespace pintalo
