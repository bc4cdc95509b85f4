// fuzz-target: profiles
// A player's saved state from memory: profile.dat (with its tournament) and
// the questlevel.lvl beside it, read against the shipped catalogues, used
// (resume a quest, take the next level) and saved again. The input holds the
// profile, then the separator line below, then the quest level.
#include "profiles/profile.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "cards/card.h"
#include "cards/carddata.h"
#include "fuzz_catalogues.h"
#include "fuzz_folder.h"
#include "levels/levelmanager.h"
#include "levels/team.h"
#include "platform/backend.h"
#include "platform/files.h"
#include "platform/headless/headless.h"
#include "platform/system.h"
#include "profiles/profiledata.h"

namespace fs = std::filesystem;

namespace {

// Between the profile and the quest level in an input.
const std::string kSeparator = "\n----questlevel.lvl----\n";
std::string folder;

void setUp() {
  plat::startup(plat::BackendKind::Headless);
  plat::headless::setQuiet(true);
  folder = fuzzFolder("profile");
  inGameFolder(readSavedGameCatalogues);
}

void write(const std::string& path, const std::string& bytes) {
  writeFuzzFile(path, bytes.data(), bytes.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = (setUp(), true);
  (void)ready;
  const std::string input(reinterpret_cast<const char*>(data), size);
  const size_t cut = input.find(kSeparator);
  // A fresh folder for each input: a campaign that does not resolve is copied aside, and the
  // copies of one input must not pile up for the next.
  for (const auto& file : fs::directory_iterator(folder)) fs::remove_all(file.path());
  write(folder + "profile.dat", input.substr(0, cut));
  if (cut != std::string::npos)
    write(folder + "questlevel.lvl", input.substr(cut + kSeparator.size()));

  inGameFolder([&] {
    TProfileData entry;
    entry.url = folder + "profile.dat";
    // The entry of the player the file names, as the index would list it.
    entry.name = storedProfileName(entry.url).value_or("");
    plat::seedRnd(7);
    if (auto profile = loadProfile(entry)) {
      setCurrentProfile(profile);
      if (profile->canResumeQuest()) profile->setNextLevel();
      profile->save();
      loadProfile(entry);
      setCurrentProfile(nullptr);
    }
  });
  plat::headless::clearMessages();
  takePlayerNotices();
  return 0;
}
