#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

// A parameterised case's name made from its label: the label's words joined,
// each starting with a capital ("one past the right edge" gives
// "OnePastTheRightEdge"), every other character left out. The name stays the
// same from build to build, so `ctest -R` and --gtest_filter can pick the case.
inline std::string caseName(std::string_view label) {
  std::string name;
  bool wordStart = true;
  for (const unsigned char c : label) {
    if (!std::isalnum(c)) {
      wordStart = true;
      continue;
    }
    name += static_cast<char>(wordStart ? std::toupper(c) : c);
    wordStart = false;
  }
  return name;
}

// The name generator of a table of cases labelled by the member `Label`:
//   INSTANTIATE_TEST_SUITE_P(Table, Suite, ValuesIn(kCases), NamedBy<&Case::what>());
template <auto Label>
struct NamedBy {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    const std::string name = caseName(info.param.*Label);
    return name.empty() ? "Case" + std::to_string(info.index) : name;
  }
};
