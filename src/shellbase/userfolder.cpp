#include "shellbase/userfolder.h"

#include <cstdlib>

#include "platform/files.h"
#include "platform/system.h"

std::string myFolderName;
std::string myDocsFolder;

std::string HomeDir() { return plat::homeDir(); }

std::string userDataHome() {
  // A relative XDG_DATA_HOME is invalid and ignored, as the XDG rules say.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') return xdg;
  const std::string home = HomeDir();
  if (home.empty()) return "";
  return home + "/.local/share";
}

void GetDataFolders() {
  const std::string base = userDataHome();
  if (base.empty()) {
    // Never the root of the file system: without a home the game keeps nothing.
    myDocsFolder.clear();
    plat::notify("No home folder was found: settings and profiles will not be saved.");
    return;
  }
  myDocsFolder = base + "/" + myFolderName;
  if (plat::fileType(myDocsFolder) == plat::FileType::None) plat::createDir(myDocsFolder, true);
  if (plat::fileType(myDocsFolder + "/Data") == plat::FileType::None)
    plat::createDir(myDocsFolder + "/Data");
  if (plat::fileType(myDocsFolder + "/Profiles") == plat::FileType::None)
    plat::createDir(myDocsFolder + "/Profiles");
  for (char& c : myDocsFolder)
    if (c == '\\') c = '/';
  // A save cut short by a kill leaves its temporary file beside the file it
  // was replacing (the file itself is whole).
  plat::removeStaleTempFiles(myDocsFolder);
}

std::string GetSpecialFolder() { return ""; }

bool canSaveUserData() { return !myDocsFolder.empty(); }
