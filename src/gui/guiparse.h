#pragma once

#include <string>
#include <vector>

// How the widget readers of GUI description files turn values into numbers
// and flags. Internal to the GUI toolkit.
namespace guiparse {

// The leading whole number of a text (blanks skipped, optional sign); 0 when
// it begins with none; saturates at the int limits. "12.7" gives 12.
int toInt(const std::string& text);

// The double quotes removed, then cut at every single blank: two blanks in a
// row give an empty piece, which reads as 0.
std::vector<std::string> pieces(const std::string& value);
// Piece `i` of `p` as a whole number; 0 when there is no such piece.
int pieceInt(const std::vector<std::string>& p, size_t i);

// How far a widget's place or size may reach, in pixels. Widgets keep places
// as floats and draw at whole pixels: a number near the int limits would not
// come back as an int (nor survive the offsets added while drawing).
constexpr int kCoordReach = 1 << 20;
// A place or a size: a whole number kept within kCoordReach either way.
int toCoord(const std::string& text);
// Piece `i` of `p` as a place or a size; 0 when there is no such piece.
int pieceCoord(const std::vector<std::string>& p, size_t i);

// VISIBLE and ACTIVE: on only for "TRUE" in any case.
int isTrue(const std::string& value);

// Upper-cased key of an entry, for comparing.
std::string upper(const std::string& text);

// The keys every widget declaration shares, read one entry at a time:
// POSITION (x and y, and all its pieces for the widgets that read a width or
// a height after them), VISIBLE and ACTIVE. `take` answers whether the entry
// was one of them; a widget reads its own keys from the rest.
struct SharedKeys {
  int x = 0;
  int y = 0;
  std::vector<std::string> position;  // the pieces of the last POSITION
  int visible = 1;
  int active = 1;

  bool take(const std::string& upperKey, const std::string& value);
};

}  // namespace guiparse
