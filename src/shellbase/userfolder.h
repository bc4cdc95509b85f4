#pragma once

#include <string>

// The per-user data folder: the user's home folder + "/Library/Preferences/."
// + `myFolderName` (a hidden folder), with its "Data" (settings) and
// "Profiles" subfolders.
extern std::string myFolderName;
// The per-user data folder, without a trailing slash; "" until
// GetDataFolders has run, and "" when the user has no home folder.
extern std::string myDocsFolder;

// The user's home folder from the platform; "" when there is none.
std::string HomeDir();
// Sets `myDocsFolder` and creates the folder (with missing parents) and its
// two subfolders where nothing stands under their paths; a file where a
// folder should be is left alone. Without a home folder the game runs without
// saving and says so once.
void GetDataFolders();
std::string GetSpecialFolder();
// False when there is no per-user folder to save in.
bool canSaveUserData();
