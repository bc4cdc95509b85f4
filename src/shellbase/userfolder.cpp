#include "shellbase/userfolder.h"

#include "platform/files.h"
#include "platform/system.h"

std::string myFolderName;
std::string myDocsFolder;

std::string HomeDir() { return plat::homeDir(); }

void GetDataFolders() {
  const std::string home = HomeDir();
  if (home.empty()) {
    // Never the root of the file system: without a home the game keeps nothing.
    myDocsFolder.clear();
    plat::notify("No home folder was found: settings and profiles will not be saved.");
    return;
  }
  myDocsFolder = home + "/Library/Preferences/." + myFolderName;
  // A home without Library/Preferences (any home but a Mac's) gets them too.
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
