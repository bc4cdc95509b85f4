#pragma once

#include <algorithm>

// True when the list holds this very object.
template <class List, class Item>
bool contains(const List& list, const Item& item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

// Removes the first entry that is this very object; false when there is none.
template <class List, class Item>
bool removeFirst(List& list, const Item& item) {
  auto it = std::find(list.begin(), list.end(), item);
  if (it == list.end()) return false;
  list.erase(it);
  return true;
}
