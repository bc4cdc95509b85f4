/*
 * Keeps animation names upper-cased in fixed slots, so a lookup in another case still matches, and
 * ties the frame list and both counts of an animation together by slot index.
 */
#include "gui/animdata.h"

#include <climits>

#include "datafile/textutil.h"
#include "datafile/utf8.h"

int TAnimData::getAnimByName(const std::string& name) {
  const std::string want = utf8::upper(name);
  for (int i = 0; i < kAnims; ++i)
    if (animName[i] == want) return i;
  errorMsg("Podanej nazwy animacji nie ma na liscie animacji obiektu! Nazwa :" + name);
  // Slot 0 can also hold a real animation, so the result alone does not tell a miss from a hit.
  return 0;
}

int TAnimData::dodajNazwe(const std::string& name) {
  const std::string want = utf8::upper(name);
  for (int i = 0; i < kAnims; ++i) {
    if (animName[i].empty()) {
      animName[i] = want;
      ++anims;
      return i;
    }
    if (animName[i] == want) return i;
  }
  errorMsg("Nie mozna dodac wiecej niz 10 animacji!");
  return 0;
}

int TAnimData::liczbaKlatek() {
  int most = 0;
  for (int i = 0; i < kAnims; ++i) {
    if (animName[i].empty()) continue;
    for (int n : frameN[i])
      if (n > most) most = n;
  }
  animFrames = most;
  return most;
}

void TAnimData::dodajKlatke(int index, int number) {
  if (index < 0 || index >= kAnims) return;
  frameN[index].push_back(number);
  ++frames[index];
  ++maxFrames[index];
}

int animDeadline(float now, int ms) {
  // The sum is clamped as a double because converting an out-of-range value to int is undefined;
  // 1000.7 plus 250 gives 1250.
  const double t = static_cast<double>(now) + ms;
  if (t >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (t <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(t);
}
