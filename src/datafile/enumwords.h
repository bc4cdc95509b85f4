#pragma once

#include <concepts>
#include <cstddef>
#include <ostream>
#include <span>
#include <string_view>

// The words a state enum is spelled with in traces, the debug overlay and the
// tutorial data. An enum takes part by listing its words once, in the order of
// its values, and declaring `enumWords` beside it (found through the enum's
// namespace), e.g.
//
//   inline constexpr EnumWord<KickState> kickStateWords[] = {
//       {KickState::None, ""}, {KickState::Wait, "WAIT"}, ...};
//   constexpr std::span<const EnumWord<KickState>> enumWords(KickState) {
//     return kickStateWords;
//   }
//   static_assert(wordsInOrder(kickStateWords));
//
// and `name` and `operator<<` below then serve it.
template <class E>
struct EnumWord {
  E value;
  std::string_view word;
};

template <class E>
concept HasEnumWords = requires(E e) {
  { enumWords(e) } -> std::convertible_to<std::span<const EnumWord<E>>>;
};

// True when the i-th word belongs to the i-th value, so a value indexes its
// own word and a table with a gap or a swap fails to compile.
template <class E, std::size_t N>
constexpr bool wordsInOrder(const EnumWord<E> (&words)[N]) {
  for (std::size_t i = 0; i < N; ++i)
    if (static_cast<std::size_t>(words[i].value) != i) return false;
  return true;
}

// The word of a state; a value outside the table (cast from a bad number) has
// none and reads as the empty word.
template <HasEnumWords E>
constexpr std::string_view name(E value) {
  const std::span<const EnumWord<E>> words = enumWords(value);
  const auto i = static_cast<std::size_t>(value);
  return i < words.size() ? words[i].word : std::string_view{};
}

template <HasEnumWords E>
std::ostream& operator<<(std::ostream& out, E value) {
  return out << name(value);
}
