#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/image.h"
#include "platform/pixmap.h"

// A line-indexed text file: every text the player sees lives in txt/*.txt,
// one per line, addressed by its line number from 1.
class TTxtFile {
 public:
  ~TTxtFile() = default;
  int lines() const { return static_cast<int>(txt.size()); }

  // The lines in order, without their line feeds; nothing is trimmed, so a
  // carriage return in front of a line feed stays at the end of its line.
  std::vector<std::string> txt;
};

using TTxtFilePtr = std::shared_ptr<TTxtFile>;

// Never null. A missing or unreadable file prints one "Napotkano problem : "
// line and gives a file with no lines.
TTxtFilePtr loadTxtFile(const std::string& path);
// The lines of a text already in memory (UTF-8), cut the way loadTxtFile cuts.
TTxtFilePtr parseTxtFile(const std::string& text);
// Line `line` (from 1), or "(BEYOND TEXT ARRAY LENGTH!)" outside the file
// (or for a null file).
std::string readTxtData(const TTxtFilePtr& file, int line);

// Loads an image; when it cannot, shows the informational notice "Couldn't
// load image file: " + path + " - program will probably crash!" (no path for a
// picture in memory) and gives null; the caller goes on without it. Flags -1
// mean the platform's default flags.
plat::ImagePtr loadImage2(const std::string& path, int flags = -1);
plat::ImagePtr loadImage2(const plat::PixmapPtr& pixmap, int flags = -1);
