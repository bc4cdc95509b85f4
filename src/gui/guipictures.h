#pragma once

#include <map>
#include <string>

#include "platform/image.h"

// The pictures a GUI file names, read once while the file loads and shared
// by every widget that names them: a file of thousands of buttons cut from
// one strip holds one copy of it, decoded once when first drawn, instead of
// one per button. Outside a load each call reads the file as before.
//
// A shared picture is never changed by the widgets that hold it; its handle
// is part of what is asked for, so a centred button and a corner-handled
// animation cut from the same file get pictures of their own.
namespace guipictures {

// While one lives (TGui::Load holds one), pictures are shared through it.
class Sharing {
 public:
  Sharing();
  ~Sharing();
  Sharing(const Sharing&) = delete;
  Sharing& operator=(const Sharing&) = delete;

  plat::ImagePtr find(const std::string& key, bool& known) const;
  void keep(const std::string& key, const plat::ImagePtr& image);

 private:
  Sharing* outer_;
  std::map<std::string, plat::ImagePtr> pictures_;
};

// The whole picture at `path` (flags as plat::loadImage); `centred` puts
// its handle in its middle. Null when it cannot be read.
plat::ImagePtr picture(const std::string& path, int flags, bool centred);
// The first `count` cells of cellWidth x cellHeight of the picture at `path`
// (as plat::loadAnimImage); `centred` puts the handle in the middle of a
// cell, in whole pixels. Null when they cannot be cut.
plat::ImagePtr strip(const std::string& path, int cellWidth, int cellHeight, int count,
                     bool centred);

}  // namespace guipictures
