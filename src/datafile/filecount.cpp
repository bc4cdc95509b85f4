#include "datafile/filecount.h"

#include "datafile/numeric.h"
#include "datafile/textutil.h"
#include "platform/system.h"

int boundedCount(const TVCMFile& file, const std::string& groupPath, float count, bool nested) {
  int n = truncInt(count);
  if (n <= 0) return 0;
  auto names = rozbijTekst(groupPath, "::");
  names.push_back("");  // the group lookup takes a key path, key last
  auto group = file.getGroup(names);
  if (!group) return 0;
  int present = static_cast<int>(nested ? group->_listaGrup.size() : group->_listaWpisow.size());
  return n < present ? n : present;
}

void reportProblem(const std::string& text) { plat::print("Napotkano problem : " + text); }
