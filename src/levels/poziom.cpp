/*
 * Stores one knockout level as its id and a numbered run of matches, each written and read by
 * TMecz itself. Load takes the number of matches from matchCount, not from the file, so level 2
 * reads mecz1 to mecz4.
 */
#include "levels/poziom.h"

#include <string>

#include "datafile/filecount.h"
#include "datafile/numeric.h"
#include "datafile/vcmfile.h"
#include "levels/mecz.h"
#include "levels/worldcup.h"

int TPoziom::matchCount(int L) {
  switch (L) {
    case 1:
      return 8;
    case 2:
      return 4;
    case 3:
      return 2;
    case 4:
      return 1;
    default:
      return 0;
  }
}

int TPoziom::save(TVCMFile& file, int L) const {
  file.setFloat("Profile::worldCup::cup::level" + std::to_string(L) + "::id",
                static_cast<float>(id));
  int k = 1;
  for (const auto& mecz : mecze)
    if (mecz) mecz->saveInLevel(file, L, k++);
  return 0;
}

int TPoziom::Load(const TVCMFile& file, int L) {
  int problems = 0;
  const int count = matchCount(L);
  id = truncInt(file.getFloat("Profile::worldCup::cup::level" + std::to_string(L) + "::id"));
  if (id != L) {
    // The bracket finds its levels by this number.
    reportProblem("knockout level " + std::to_string(L) + " stored as " + std::to_string(id));
    ++problems;
  }
  worldCupTrace("MAX MECZY: " + std::to_string(count));
  mecze.clear();
  for (int k = 1; k <= count; ++k) {
    auto mecz = std::make_shared<TMecz>();
    if (mecz->loadInLevel(file, L, k)) ++problems;
    // A match with problems is kept as well, so the list has its full length and later matches
    // keep their place in the bracket.
    mecze.push_back(mecz);
  }
  return problems ? 1 : 0;
}
