/*
 * Turns a Font description into file bytes in two steps: blocks() encodes each part as a typed
 * Block, and serialize() adds the header and the size fields; build() does both. Tests that need a
 * damaged or reordered file step in between the two. The record layout follows Font::version while
 * serialize() takes a version of its own, so the two must agree for a well-formed file. Folder
 * puts the result on disk.
 */
#pragma once

// Builds BMFont binary files (versions 2 and 3) in memory for the tests, with
// control over block order and declared sizes, and a scratch folder to load
// them from.

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/pixmap.h"

namespace fnt {

using Bytes = std::vector<uint8_t>;

// Keeps the low 8 bits, so negative values come out in two's complement: -2 is stored as 254.
inline void put8(Bytes& b, int v) { b.push_back(static_cast<uint8_t>(v)); }
inline void put16(Bytes& b, int v) {
  put8(b, v & 0xFF);
  put8(b, (v >> 8) & 0xFF);
}
// Low byte first, like put16: 300 becomes 2C 01 00 00. The 64-bit parameter takes sizes and
// negative numbers alike.
inline void put32(Bytes& b, int64_t v) {
  put16(b, static_cast<int>(v & 0xFFFF));
  put16(b, static_cast<int>((v >> 16) & 0xFFFF));
}

struct Char {
  int id;
  int x, y, w, h;
  int xoff, yoff, xadv;
  int page = 0;
  int channel = 15;
};

struct Pair {
  int first, second, amount;
};

struct Font {
  int version = 3;
  int fontSize = 20;
  int style = 0xC0;  // smooth, unicode
  int paddingUp = 0, paddingRight = 0;
  int spacingH = 0, spacingV = 0;
  int outline = 0;
  std::string name = "Test";
  int lineHeight = 24, base = 18, scaleW = 64, scaleH = 64;
  // Independent of pageNames.size(), so a test can declare more pages than it names.
  int pages = 1;
  int flags = 0;  // bit 0 packed, bit 1 encoded (version 2)
  std::vector<std::string> pageNames{"page0.png"};
  std::vector<Char> chars;
  std::vector<Pair> kerning;
};

struct Block {
  int type;
  Bytes content;
};

inline Block infoBlock(const Font& f) {
  Bytes c;
  put16(c, f.fontSize);
  put8(c, f.style);
  put8(c, 0);     // charset
  put16(c, 100);  // stretch
  put8(c, 1);     // supersampling
  put8(c, f.paddingUp);
  put8(c, f.paddingRight);
  put8(c, 0);  // padding down
  put8(c, 0);  // padding left
  put8(c, f.spacingH);
  put8(c, f.spacingV);
  put8(c, f.outline);
  for (char ch : f.name) put8(c, ch);
  put8(c, 0);
  return {1, c};
}

inline Block commonBlock(const Font& f) {
  Bytes c;
  put16(c, f.lineHeight);
  put16(c, f.base);
  put16(c, f.scaleW);
  put16(c, f.scaleH);
  put16(c, f.pages);
  put8(c, f.flags);
  if (f.version == 3) {
    put8(c, 1);  // alpha holds the outline
    put8(c, 0);
    put8(c, 0);
    put8(c, 0);
  }
  return {2, c};
}

inline Block pagesBlock(const Font& f) {
  Bytes c;
  for (const auto& n : f.pageNames) {
    for (char ch : n) put8(c, ch);
    put8(c, 0);
  }
  return {3, c};
}

// The block holds no record count, only its size tells: a record takes 20 bytes in version 3 and
// 18 in version 2, where the id has 16 bits.
inline Block charsBlock(const Font& f) {
  Bytes c;
  for (const auto& ch : f.chars) {
    if (f.version == 2)
      put16(c, ch.id);
    else
      put32(c, ch.id);
    put16(c, ch.x);
    put16(c, ch.y);
    put16(c, ch.w);
    put16(c, ch.h);
    put16(c, ch.xoff);
    put16(c, ch.yoff);
    put16(c, ch.xadv);
    put8(c, ch.page);
    put8(c, ch.channel);
  }
  return {4, c};
}

inline Block kerningBlock(const Font& f) {
  Bytes c;
  for (const auto& p : f.kerning) {
    if (f.version == 2) {
      put16(c, p.first);
      put16(c, p.second);
    } else {
      put32(c, p.first);
      put32(c, p.second);
    }
    put16(c, p.amount);
  }
  return {5, c};
}

// Tests pick blocks by position, so the order is fixed. Index 4 exists only if the font has
// kerning pairs.
inline std::vector<Block> blocks(const Font& f) {
  std::vector<Block> out{infoBlock(f), commonBlock(f), pagesBlock(f), charsBlock(f)};
  if (!f.kerning.empty()) out.push_back(kerningBlock(f));
  return out;
}

// The header, the blocks with their sizes (version 2 counts the 4 size bytes)
// and a closing type 0.
inline Bytes serialize(int version, const std::vector<Block>& bs, bool terminate = true) {
  Bytes b{'B', 'M', 'F', static_cast<uint8_t>(version)};
  for (const auto& bl : bs) {
    put8(b, bl.type);
    // Three character records give 3 * 20 = 60 in version 3, but 3 * 18 + 4 = 58 in version 2.
    put32(b, static_cast<int64_t>(bl.content.size()) + (version == 2 ? 4 : 0));
    b.insert(b.end(), bl.content.begin(), bl.content.end());
  }
  if (terminate) put8(b, 0);
  return b;
}

inline Bytes build(const Font& f) { return serialize(f.version, blocks(f)); }

// A scratch folder, removed afterwards.
class Folder {
 public:
  Folder() {
    std::string templ = (std::filesystem::temp_directory_path() / "vantorra-fonts-XXXXXX").string();
    // mkdtemp replaces the X's inside templ and returns a pointer into it, so the path is copied
    // before templ goes away.
    path_ = ::mkdtemp(templ.data());
  }
  ~Folder() {
    std::error_code ec;
    // The error_code overload reports failure without throwing, which a destructor must not do.
    std::filesystem::remove_all(path_, ec);
  }
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;

  // The folder with a trailing slash, as fonts are created with.
  std::string dir() const { return path_ + "/"; }
  void write(const std::string& name, const Bytes& bytes) const {
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // font is loaded from it.
    std::ofstream(dir() + name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  }
  void writePage(const std::string& name, const plat::Pixmap& pixmap) const {
    plat::savePixmapPNG(pixmap, dir() + name);
  }

 private:
  std::string path_;
};

}  // namespace fnt
