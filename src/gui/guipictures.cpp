/*
 * Answers each request for a picture from the Sharing made last, under a text key built from
 * everything that shapes the result. The first request for a key loads the picture and keeps it;
 * with no Sharing alive, each request loads anew. A Sharing remembers the one it replaced and puts
 * it back when it ends, so nested ones must end in reverse order.
 */
#include "gui/guipictures.h"

namespace guipictures {

namespace {

Sharing* current = nullptr;

// Reads through the sharing in force, if any; `load` makes the picture.
template <class Load>
plat::ImagePtr shared(const std::string& key, Load load) {
  if (!current) return load();
  bool known = false;
  plat::ImagePtr image = current->find(key, known);
  // The flag decides, not the pointer: a kept null is an answer too.
  if (known) return image;
  image = load();
  current->keep(key, image);  // a picture that cannot be read is not tried again
  return image;
}

}  // namespace

Sharing::Sharing() : outer_(current) { current = this; }

Sharing::~Sharing() { current = outer_; }

plat::ImagePtr Sharing::find(const std::string& key, bool& known) const {
  const auto found = pictures_.find(key);
  known = found != pictures_.end();
  return known ? found->second : nullptr;
}

void Sharing::keep(const std::string& key, const plat::ImagePtr& image) { pictures_[key] = image; }

plat::ImagePtr picture(const std::string& path, int flags, bool centred) {
  const std::string key = "picture " + std::to_string(flags) + (centred ? " centred " : " ") + path;
  return shared(key, [&] {
    plat::ImagePtr image = plat::loadImage(path, flags);
    if (centred) plat::midHandleImage(image);
    return image;
  });
}

plat::ImagePtr strip(const std::string& path, int cellWidth, int cellHeight, int count,
                     bool centred) {
  const std::string key = "strip " + std::to_string(cellWidth) + "x" + std::to_string(cellHeight) +
                          " " + std::to_string(count) + (centred ? " centred " : " ") + path;
  return shared(key, [&] {
    plat::ImagePtr cells = plat::loadAnimImage(path, cellWidth, cellHeight, 0, count);
    // Halves are whole numbers: a cell 15 by 9 gets its handle at 7, 4.
    if (centred)
      plat::setImageHandle(cells, static_cast<float>(cellWidth / 2),
                           static_cast<float>(cellHeight / 2));
    return cells;
  });
}

}  // namespace guipictures
