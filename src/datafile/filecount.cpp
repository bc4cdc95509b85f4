/*
 * Turns the stated count of a numbered list in a data file into the item numbers to read. Both
 * listedItems and numberedItems first bound the count with readListCount, then scan the group's
 * own names with presentItems and hand the result to reportMissingItems for the gaps; they differ
 * only in what they return. No state is kept between calls, and problems go out as printed lines
 * through reportProblem.
 */
#include "datafile/filecount.h"

#include <algorithm>
#include <numeric>

#include "datafile/numeric.h"
#include "datafile/textutil.h"
#include "datafile/utf8.h"
#include "platform/system.h"

namespace {

// The number an item name gives after `prefix` (both upper-cased), as the
// lookup of prefix + std::to_string(n) would find it; -1 for any other name.
long long itemNumber(const std::string& name, const std::string& prefix) {
  if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return -1;
  const std::string digits = name.substr(prefix.size());
  // Ten digits at most keep the sum inside a long long; a leading zero is refused because
  // std::to_string never writes one, though a lone "0" passes.
  if (digits.size() > 10 || (digits.size() > 1 && digits[0] == '0')) return -1;
  long long n = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return -1;
    n = n * 10 + (c - '0');
  }
  return n;
}

std::string itemName(const std::string& itemPath, int n) { return itemPath + std::to_string(n); }

}  // namespace

int readListCount(const TVCMFile& file, const std::string& countKey, int limit, int first) {
  const float stated = file.getFloat(countKey);
  // Negated so that NaN fails it too; first - 1 makes the range first..last empty for the callers.
  if (!(stated >= static_cast<float>(first))) return first - 1;
  if (stated <= static_cast<float>(limit)) return truncInt(stated);
  reportProblem(file._path + ": " + countKey + " is " + trim(file.getString(countKey)) +
                ", more than " + std::to_string(limit) + "; only items up to " +
                std::to_string(limit) + " are read");
  return limit;
}

std::vector<int> presentItems(const TVCMFile& file, const std::string& itemPath, bool nested,
                              int first, int last) {
  std::vector<int> present;
  auto names = rozbijTekst(itemPath, "::");
  if (names.empty() || last < first) return present;
  const std::string prefix = utf8::upper(names.back());
  names.back() = "";  // the group lookup takes a key path, key last
  const auto group = file.getGroup(names);
  if (!group) return present;
  auto keep = [&](const std::string& name) {
    const long long n = itemNumber(utf8::upper(name), prefix);
    // Tested while still a long long, so a ten-digit number is dropped before the cast to int
    // could change it.
    if (n >= first && n <= last) present.push_back(static_cast<int>(n));
  };
  if (nested)
    for (const auto& item : group->_listaGrup) keep(item->_id);
  else
    for (const auto& item : group->_listaWpisow) keep(item->_id);
  // Names come in file order, and "c2" and "C2" both give 2, while reportMissingItems needs
  // ascending numbers.
  std::sort(present.begin(), present.end());
  present.erase(std::unique(present.begin(), present.end()), present.end());
  return present;
}

void reportMissingItems(const TVCMFile& file, const std::string& itemPath, int first, int last,
                        const std::vector<int>& present) {
  auto report = [&](int from, int to) {
    if (from > to) return;
    reportProblem(file._path + ": " + itemName(itemPath, from) +
                  (from == to ? " is missing" : " to " + itemName(itemPath, to) + " are missing"));
  };
  // With 1..5 and present {2, 5} this reports 1, then 3 to 4, and the closing call gets 6..5,
  // which is empty.
  int next = first;
  for (int n : present) {
    report(next, n - 1);
    next = n + 1;
  }
  report(next, last);
}

std::vector<int> listedItems(const TVCMFile& file, const std::string& countKey,
                             const std::string& itemPath, bool nested, int limit) {
  const int last = readListCount(file, countKey, limit);
  auto present = presentItems(file, itemPath, nested, 1, last);
  reportMissingItems(file, itemPath, 1, last, present);
  return present;
}

std::vector<int> numberedItems(const TVCMFile& file, const std::string& countKey,
                               const std::string& itemPath, bool nested, int limit) {
  const int last = readListCount(file, countKey, limit);
  reportMissingItems(file, itemPath, 1, last, presentItems(file, itemPath, nested, 1, last));
  // A negative limit can come back as last; unclamped it would turn into a huge size_t.
  std::vector<int> every(static_cast<size_t>(std::max(0, last)));
  std::iota(every.begin(), every.end(), 1);
  return every;
}

void reportProblem(const std::string& text) { plat::print("Napotkano problem : " + text); }
