#pragma once

#include <cstddef>
#include <memory>
#include <vector>

// Particles, emitters, bows and captions leave their list themselves while
// the list is being walked. The walk holds the element it hands out (leaving
// the list may drop its last owner) and moves on from a removed element to
// the one that followed it, so no other element is skipped or repeated.
template <class T, class Fn>
void walkEffects(std::vector<std::shared_ptr<T>>& list, Fn&& fn) {
  for (std::size_t i = 0; i < list.size();) {
    std::shared_ptr<T> item = list[i];
    fn(*item);
    if (i < list.size() && list[i] == item) ++i;
  }
}

// Takes the element out of its list (the first entry that is this object).
template <class T>
void leaveList(std::vector<std::shared_ptr<T>>* list, const T* item) {
  if (!list) return;
  for (auto it = list->begin(); it != list->end(); ++it) {
    if (it->get() == item) {
      list->erase(it);
      return;
    }
  }
}
