// fuzz-target: levels
// A level file from memory: loaded against a small card catalogue, prepared
// for play against an opponent, saved, loaded again and saved again. What
// the game writes it must read back: the two saves are equal.
#include "levels/level.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "cards/card.h"
#include "cards/carddata.h"
#include "fuzz_folder.h"
#include "levels/team.h"
#include "platform/backend.h"
#include "platform/headless/headless.h"
#include "platform/system.h"

namespace {

std::string folder;

void setUp() {
  plat::startup(plat::BackendKind::Headless);
  plat::headless::setQuiet(true);
  folder = fuzzFolder("level");
  // Ranks 1..13 in four suits and the special cards 101..105.
  for (int id = 1; id <= 52; ++id) {
    auto cd = std::make_shared<TCardData>();
    cd->id = id;
    cd->seqN = (id - 1) % 13 + 1;
    cardsList.push_back(cd);
  }
  for (int id = 101; id <= 105; ++id) {
    auto cd = std::make_shared<TCardData>();
    cd->id = id;
    rsCardsList.push_back(cd);
  }
}

std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = (setUp(), true);
  (void)ready;
  writeFuzzFile(folder + "in.lvl", data, size);
  plat::seedRnd(static_cast<int>(size));
  auto level = loadLevel(folder + "in.lvl");
  auto opponent = std::make_shared<TTeam>();
  opponent->procent = 100;
  level->prepareAtStart(opponent);
  level->countPlayableCards();
  level->checkCards(1);
  if (!level->save(folder + "first.lvl")) std::abort();
  auto again = loadLevel(folder + "first.lvl");
  if (!again->save(folder + "second.lvl")) std::abort();
  if (readAll(folder + "first.lvl") != readAll(folder + "second.lvl")) std::abort();
  plat::headless::clearMessages();
  return 0;
}
