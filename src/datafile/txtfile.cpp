#include "datafile/txtfile.h"

#include "platform/files.h"
#include "platform/system.h"

TTxtFilePtr parseTxtFile(const std::string& text) {
  auto file = std::make_shared<TTxtFile>();
  std::string current;
  for (char c : text) {
    if (c == '\n') {
      file->txt.push_back(current);
      current.clear();
    } else {
      current += c;
    }
  }
  // A final line feed leaves no empty line behind it.
  if (!current.empty()) file->txt.push_back(current);
  return file;
}

TTxtFilePtr loadTxtFile(const std::string& path) {
  const auto text = plat::loadText(path);
  if (!text) {
    // Every screen expects its texts back: a missing file reads as an empty
    // one, so each of its lines shows the placeholder.
    const bool missing = plat::fileType(path) == plat::FileType::None;
    plat::print(std::string("Napotkano problem : ") +
                (missing ? "Nie znaleziono pliku : " : "Nie mozna odczytac pliku : ") + path);
    return std::make_shared<TTxtFile>();
  }
  return parseTxtFile(*text);
}

std::string readTxtData(const TTxtFilePtr& file, int line) {
  if (!file || line < 1 || static_cast<size_t>(line) > file->txt.size())
    return "(BEYOND TEXT ARRAY LENGTH!)";
  return file->txt[static_cast<size_t>(line) - 1];
}

namespace {

// The notice is the game's own text, whatever went wrong with the file; the
// source is named only when it is a path.
plat::ImagePtr reportMissing(plat::ImagePtr image, const std::string& source) {
  if (!image)
    plat::notify("Couldn't load image file: " + source + " - program will probably crash!");
  return image;
}

}  // namespace

plat::ImagePtr loadImage2(const std::string& path, int flags) {
  return reportMissing(plat::loadImage(path, flags), path);
}

plat::ImagePtr loadImage2(const plat::PixmapPtr& pixmap, int flags) {
  return reportMissing(plat::loadImage(pixmap, flags), "");
}
