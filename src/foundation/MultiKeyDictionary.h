#pragma once

// A map of maps. Reading an absent outer key adds an empty inner map; ContainsKey adds nothing.

#include <map>

namespace nebrix {

template <class T1, class T2, class T3>
class MultiKeyDictionary {
public:
    std::map<T2, T3>& operator[](const T1& key1) { return map_[key1]; }
    bool ContainsKey(const T1& key1, const T2& key2) const {
        auto it = map_.find(key1);
        return it != map_.end() && it->second.count(key2) > 0;
    }
    bool ContainsKey(const T1& key1) const { return map_.count(key1) > 0; }
    size_t size() const { return map_.size(); }
    bool empty() const { return map_.empty(); }

private:
    std::map<T1, std::map<T2, T3>> map_;
};

}  // namespace nebrix
