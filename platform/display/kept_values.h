#pragma once
// Values loaded from files, kept by key for the next one who asks. A value
// held by no one but this store is idle: idle values beyond a byte budget
// are let go, least recently used first, so a value lives on a while after
// what used it was unloaded, but the store never grows with every file ever
// loaded. A null value (a file that could not be read) is kept as an answer
// and costs nothing.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace rt {

template <class V, class Tag = int>
class KeptValues {
public:
    struct Entry {
        std::shared_ptr<const V> value;
        Tag tag{};            // what the caller checks the value against (a file's date, ...)
        size_t bytes = 0;
        uint64_t used = 0;
    };

    explicit KeptValues(size_t idleBudgetBytes) : budget_(idleBudgetBytes) {}

    // The entry for key (counted as a use), or null.
    Entry* find(const std::string& key) {
        auto it = map_.find(key);
        if (it == map_.end()) return nullptr;
        it->second.used = ++clock_;
        return &it->second;
    }
    // Keeps a value (replacing the key's), then lets idle ones go past the budget.
    void put(const std::string& key, std::shared_ptr<const V> value, size_t bytes, Tag tag = {}) {
        Entry& e = map_[key];
        e.value = std::move(value);
        e.tag = tag;
        e.bytes = e.value ? bytes : 0;
        e.used = ++clock_;
        trim();
    }
    void erase(const std::string& key) { map_.erase(key); }
    void clear() { map_.clear(); }

    size_t count() const { return map_.size(); }
    size_t bytes() const {
        size_t n = 0;
        for (auto& [k, e] : map_) n += e.bytes;
        return n;
    }
    size_t idleBytes() const {
        size_t n = 0;
        for (auto& [k, e] : map_)
            if (idle(e)) n += e.bytes;
        return n;
    }
    size_t budget() const { return budget_; }

    // Lets idle values go, least recently used first, until the idle ones fit the budget.
    void trim() {
        size_t total = idleBytes();
        if (total <= budget_) return;
        std::vector<typename std::map<std::string, Entry>::iterator> order;
        for (auto it = map_.begin(); it != map_.end(); ++it)
            if (idle(it->second)) order.push_back(it);
        std::sort(order.begin(), order.end(), [](auto a, auto b) { return a->second.used < b->second.used; });
        for (auto it : order) {
            if (total <= budget_) break;
            total -= it->second.bytes;
            map_.erase(it);
        }
    }

private:
    static bool idle(const Entry& e) { return e.value && e.value.use_count() == 1; }

    std::map<std::string, Entry> map_;
    size_t budget_;
    uint64_t clock_ = 0;
};

}  // namespace rt
