/*
 * Serves reads from a map in memory and passes changes on to the database, memory first. That
 * order matters when a write fails: the database retries the key later by asking this store for
 * its current value, so it writes the newest one, or deletes the key if it has been removed by
 * then.
 */
#include "platform/store/KeyValueStore.h"

#include "platform/log/Log.h"
#include "platform/store/StoreDatabase.h"

namespace pintalo {

namespace {

}  // namespace

template <typename T>
T KeyValueStore::typed(const std::string& key, const T& fallback) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    // The stored type must match exactly, with no conversion: a number 1 read through getBool() is
    // logged and gives the fallback, not true.
    if (const T* v = std::get_if<T>(&it->second)) return *v;
    // A value of another type (a "yes" where a bool belongs) is damage: said once per key.
    if (wrongTypeReported_.insert(key).second)
        log::debug("store: " + name_ + "/" + key + " holds " + pintalo::toJson(it->second) +
                   ", not a value of the kind asked for; read as " + pintalo::toJson(StoreValue(fallback)));
    return fallback;
}

KeyValueStore::KeyValueStore(StoreDatabase& database, std::string name)
    : database_(database), name_(std::move(name)) {}

bool KeyValueStore::has(const std::string& key) const { return values_.count(key) > 0; }

std::optional<StoreValue> KeyValueStore::get(const std::string& key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

bool KeyValueStore::getBool(const std::string& key, bool fallback) const {
    // The type of the fallback picks the type that typed() looks for.
    return typed(key, fallback);
}
double KeyValueStore::getNumber(const std::string& key, double fallback) const {
    return typed(key, fallback);
}
std::string KeyValueStore::getText(const std::string& key, const std::string& fallback) const {
    return typed(key, fallback);
}
TextList KeyValueStore::getTextList(const std::string& key, const TextList& fallback) const {
    return typed(key, fallback);
}
NumberList KeyValueStore::getNumberList(const std::string& key, const NumberList& fallback) const {
    return typed(key, fallback);
}

bool KeyValueStore::set(const std::string& key, const StoreValue& value) {
    values_[key] = value;
    // The new value may be of a wrong type too, so its first mismatch is logged again.
    wrongTypeReported_.erase(key);
    return database_.write(name_, key, value);
}

bool KeyValueStore::remove(const std::string& key) {
    values_.erase(key);
    return database_.erase(name_, key);
}

bool KeyValueStore::flush() { return database_.checkpoint(); }

std::string KeyValueStore::toJson(const std::string& key) const {
    const auto it = values_.find(key);
    return it == values_.end() ? "null" : pintalo::toJson(it->second);
}

void KeyValueStore::loadValue(const std::string& key, StoreValue value) {
    // Bypasses set(), since the value comes from the database and needs no write back.
    values_[key] = std::move(value);
}

}  // namespace pintalo
