#pragma once
// A prepared SQLite statement that finalizes itself when it goes out of scope, or earlier
// when finalize() is called (before the database it belongs to is closed).

#include <sqlite3.h>

#include <utility>

namespace pintalo {

class SqlStatement {
public:
    SqlStatement() = default;
    ~SqlStatement() { finalize(); }
    SqlStatement(SqlStatement&& other) noexcept : statement_(std::exchange(other.statement_, nullptr)) {}
    SqlStatement& operator=(SqlStatement&& other) noexcept {
        if (this != &other) {
            finalize();
            statement_ = std::exchange(other.statement_, nullptr);
        }
        return *this;
    }
    SqlStatement(const SqlStatement&) = delete;
    SqlStatement& operator=(const SqlStatement&) = delete;

    // Prepares `sql` on `db` in place of any statement held; returns SQLite's result code.
    int prepare(sqlite3* db, const char* sql) {
        finalize();
        return sqlite3_prepare_v2(db, sql, -1, &statement_, nullptr);
    }
    void finalize() {
        sqlite3_finalize(statement_);
        statement_ = nullptr;
    }
    sqlite3_stmt* get() const { return statement_; }

private:
    sqlite3_stmt* statement_ = nullptr;
};

}  // namespace pintalo
