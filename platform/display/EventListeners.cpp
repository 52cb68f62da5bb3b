/*
 * Keeps an object's listeners in the order they were added and calls those matching an event's
 * type. The list and a running delivery share the entries, and every removal sets the entry's flag
 * before dropping it, which is how that delivery learns of it.
 */
#include "platform/display/EventListeners.h"

#include <algorithm>

namespace pintalo {

ListenerId EventListeners::nextId_ = 1;

ListenerId EventListeners::add(std::string type, Listener listener) {
    ListenerId id = nextId_++;
    entries_.push_back(std::make_shared<Entry>(Entry{id, std::move(type), std::move(listener)}));
    return id;
}

void EventListeners::remove(ListenerId id) {
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        if ((*it)->id == id) {
            (*it)->removed = true;
            entries_.erase(it);
            return;
        }
    }
}

void EventListeners::removeAllOfType(const std::string& type) {
    std::erase_if(entries_, [&](const std::shared_ptr<Entry>& e) {
        if (e->type != type) return false;
        e->removed = true;
        return true;
    });
}

void EventListeners::clear() {
    for (auto& e : entries_) e->removed = true;
    entries_.clear();
}

bool EventListeners::has(const std::string& type) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const auto& e) { return e->type == type; });
}

void EventListeners::deliver(Event& event, const std::function<bool()>& alive) const {
    std::vector<std::shared_ptr<Entry>> snapshot;
    for (const auto& e : entries_)
        if (e->type == event.type) snapshot.push_back(e);
    for (const auto& e : snapshot) {
        // The previous listener may have destroyed the owner, so the loop reads only local
        // snapshots and asks alive first. An empty alive means no check.
        if (alive && !alive()) return;
        if (e->removed) continue;
        e->listener(event);
    }
}

}  // namespace pintalo
