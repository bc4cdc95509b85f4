#pragma once

#include <string>
#include <vector>

#include "datafile/vcmfile.h"

// Counts read from data files are outside input. A list numbers its items
// ("cards::c1", "cards::c2", ...) and states how many there are ("cards::i");
// its items are read by their numbers, so one missing item never moves the
// others, and the stated count is held below a limit far above any real list,
// so a broken count of a billion costs little.
constexpr int kListLimit = 10000;

// The count at `countKey` as the last number of a list that starts at `first`:
// first - 1 (nothing) for a count below `first` or no number at all, `limit`
// after one problem line for a count above it.
int readListCount(const TVCMFile& file, const std::string& countKey, int limit, int first = 1);

// The numbers first..last that the file holds an item for, ascending, without
// reporting. `itemPath` is the key path of an item without its number
// ("cards::c"); `nested` items are groups, the others entries. Names match as
// the lookups match them (case ignored); "c02" is not item 2.
std::vector<int> presentItems(const TVCMFile& file, const std::string& itemPath, bool nested,
                              int first, int last);

// One problem line for each run of numbers first..last missing from `present`
// (ascending): "data/cards.dat: cards::c2 is missing".
void reportMissingItems(const TVCMFile& file, const std::string& itemPath, int first, int last,
                        const std::vector<int>& present);

// The three above for a list numbered from 1: every number 1..count, a
// missing item included, which reads as an empty one ("" and 0) and keeps its
// place, as a data entry that is not there always reads.
std::vector<int> numberedItems(const TVCMFile& file, const std::string& countKey,
                               const std::string& itemPath, bool nested, int limit = kListLimit);

// As numberedItems, but only the numbers the file holds, for the lists whose
// reader would drop an empty item anyway (a card naming no definition or no
// picture): a missing item is said once, not a second time as empty.
std::vector<int> listedItems(const TVCMFile& file, const std::string& countKey,
                             const std::string& itemPath, bool nested, int limit = kListLimit);

// One "Napotkano problem : " line on standard output.
void reportProblem(const std::string& text);
