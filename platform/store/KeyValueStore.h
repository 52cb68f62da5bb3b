#pragma once
// One named key-value store (for example the sound settings). Values are read once when the
// database opens and then served from memory; every set or remove is written through to the
// database and is on disk when the call returns. A write that fails is logged and the value
// still holds in memory for the rest of the run.

#include <concepts>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <type_traits>

#include "platform/store/StoreValue.h"

namespace pintalo {

class StoreDatabase;

class KeyValueStore {
public:
    KeyValueStore(StoreDatabase& database, std::string name);
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    const std::string& name() const { return name_; }

    bool has(const std::string& key) const;
    std::optional<StoreValue> get(const std::string& key) const;

    // Typed reads: the fallback when the key is absent or holds a value of another type (then
    // logged, once per key).
    bool getBool(const std::string& key, bool fallback) const;
    double getNumber(const std::string& key, double fallback) const;
    std::string getText(const std::string& key, const std::string& fallback = {}) const;
    TextList getTextList(const std::string& key, const TextList& fallback = {}) const;
    NumberList getNumberList(const std::string& key, const NumberList& fallback = {}) const;

    // Each returns false when the database write failed (the value is kept in memory anyway).
    bool set(const std::string& key, const StoreValue& value);
    bool set(const std::string& key, bool value) { return set(key, StoreValue(value)); }
    bool set(const std::string& key, const char* value) {
        return set(key, StoreValue(std::string(value)));
    }
    bool set(const std::string& key, const std::string& value) { return set(key, StoreValue(value)); }
    bool set(const std::string& key, const TextList& value) { return set(key, StoreValue(value)); }
    bool set(const std::string& key, const NumberList& value) { return set(key, StoreValue(value)); }
    template <typename T>
        requires(std::is_arithmetic_v<T> && !std::same_as<T, bool>)
    bool set(const std::string& key, T value) {
        return set(key, StoreValue(static_cast<double>(value)));
    }

    bool remove(const std::string& key);

    // Every set is already durable when it returns; flush also folds the write-ahead journal
    // into the database file. False when that failed.
    bool flush();

    // The value as JSON text, or "null" when the key is absent.
    std::string toJson(const std::string& key) const;

    // Filled by the database when it loads; not for callers.
    void loadValue(const std::string& key, StoreValue value);
    const std::map<std::string, StoreValue>& values() const { return values_; }

private:
    template <typename T>
    T typed(const std::string& key, const T& fallback) const;

    StoreDatabase& database_;
    std::string name_;
    std::map<std::string, StoreValue> values_;
    mutable std::set<std::string> wrongTypeReported_;
};

}  // namespace pintalo
