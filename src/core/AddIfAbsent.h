#pragma once
#include <algorithm>
#include <vector>

namespace blockshot {

// Appends `item` unless the list holds it already: the game's lists of live objects take
// each object once, however often it is handed out again.
template <class T> void AddIfAbsent(std::vector<T>& list, const T& item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

}  // namespace blockshot
