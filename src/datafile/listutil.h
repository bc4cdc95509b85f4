#pragma once

#include <algorithm>

// Removes the first entry that is this very object; false when there is none.
template <class List, class Item>
bool removeFirst(List& list, const Item& item) {
  auto it = std::find(list.begin(), list.end(), item);
  if (it == list.end()) return false;
  list.erase(it);
  return true;
}
