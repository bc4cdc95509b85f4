#include "datafile/enumwords.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

enum class Light { Off, Red, Amber, Green };

constexpr EnumWord<Light> lightWords[] = {
    {Light::Off, ""},
    {Light::Red, "RED"},
    {Light::Amber, "AMBER-WAIT"},
    {Light::Green, "GREEN"},
};
constexpr std::span<const EnumWord<Light>> enumWords(Light) { return lightWords; }
static_assert(wordsInOrder(lightWords));

// A table that skips a value, or lists two in the wrong order, would give
// every later value its neighbour's word; the order check refuses both.
constexpr EnumWord<Light> swapped[] = {{Light::Off, ""}, {Light::Amber, "A"}, {Light::Red, "R"}};
constexpr EnumWord<Light> gap[] = {{Light::Off, ""}, {Light::Amber, "A"}};
static_assert(!wordsInOrder(swapped));
static_assert(!wordsInOrder(gap));

TEST(EnumWords, NameAndStreamSpellEachValueAsItsTableSays) {
  const std::pair<Light, std::string_view> cases[] = {
      {Light::Off, ""},
      {Light::Red, "RED"},
      {Light::Amber, "AMBER-WAIT"},
      {Light::Green, "GREEN"},
      // A number that is no value of the enum has no word.
      {static_cast<Light>(4), ""},
      {static_cast<Light>(200), ""},
  };
  for (const auto& [value, word] : cases) {
    SCOPED_TRACE(static_cast<int>(value));
    EXPECT_EQ(name(value), word);
    std::ostringstream out;
    out << '[' << value << ']';
    EXPECT_EQ(out.str(), "[" + std::string(word) + "]");
  }
  static_assert(name(Light::Green) == "GREEN");
}

}  // namespace
