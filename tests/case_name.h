#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <concepts>
#include <ostream>
#include <string>
#include <string_view>
#include <tuple>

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

// What a table's case shows, in words. A case type that starts with it
//   struct Case : CaseLabel { int x; };   Case{"one past the right edge", 110}
// is named by it (NamedByLabel) and prints as it when it fails, instead of
// as its bytes.
struct CaseLabel {
  const char* what;
};

template <class Case>
requires std::derived_from<Case, CaseLabel>
void PrintTo(const Case& c, std::ostream* os) { *os << '"' << c.what << '"'; }

using NamedByLabel = NamedBy<&CaseLabel::what>;

// A case that is one value and the words for what it shows:
//   Values(Labelled<int>{"an event card", 102}, Labelled<int>{"an attack card", 103})
template <class T>
struct Labelled : CaseLabel {
  T value;
};

// The name generator of a Combine of labelled cases: their labels in order.
struct NamedByLabels {
  template <class... Cases>
  std::string operator()(const ::testing::TestParamInfo<std::tuple<Cases...>>& info) const {
    std::string label;
    std::apply([&](const auto&... c) { ((label += std::string(c.what) + " "), ...); }, info.param);
    return caseName(label);
  }
};
