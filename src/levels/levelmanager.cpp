/*
 * Builds match templates from a catalogue file that names the match files. loadMecz takes only the
 * id and light level references from each; a level file stays unread until TMecz::loadActLevel
 * asks for it. setup has to run before TMecz::loadInLevel, which finds its template through
 * getMecz.
 */
#include "levels/levelmanager.h"

#include "datafile/filecount.h"
#include "datafile/numeric.h"
#include "datafile/vcmfile.h"
#include "levels/leveldata.h"

TLevelManager levelManager;

int TLevelManager::setup(const std::string& path) {
  auto file = loadVCMFile(path);
  // Appends to mecze, so after a second call getMecz still finds the older template of an id
  // first.
  for (int n : numberedItems(*file, "mecze::i", "mecze::m", false))
    mecze.push_back(loadMecz(file->getString("mecze::m" + std::to_string(n))));
  return 0;
}

std::shared_ptr<TMecz> TLevelManager::getMecz(int id) const {
  for (const auto& m : mecze)
    if (m && m->id == id) return m;
  return nullptr;
}

std::shared_ptr<TMecz> TLevelManager::loadMecz(const std::string& path) const {
  auto mecz = std::make_shared<TMecz>();
  auto file = loadVCMFile(path);
  mecz->id = truncInt(file->getFloat("mecz::id"));
  for (int n : numberedItems(*file, "mecz::i", "mecz::level", true)) {
    std::string base = "mecz::level" + std::to_string(n) + "::";
    auto level = std::make_shared<TLevelData>();
    level->id = truncInt(file->getFloat(base + "id"));
    level->url = file->getString(base + "url");
    level->dogrywka = truncInt(file->getFloat(base + "dogrywka"));
    mecz->levels.push_back(level);
  }
  return mecz;
}
