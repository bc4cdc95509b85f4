#include "shell/base/devmarker.h"

#include "platform/files.h"

// The file lookup falls back to a case-blind match of the name, so one
// spelling finds them all.
bool developerMarker() { return plat::fileType("Cheats.txt") != plat::FileType::None; }
