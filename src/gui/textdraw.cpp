/*
 * Extracts marked stretches from strings, and measures, places and draws text in the platform's
 * current image font. A paragraph goes from drawSpecText to layoutSpecText, which answers from a
 * small store of recent layouts or has layOut break it into lines and place the pieces;
 * drawSpecText then draws those pieces. Where a function takes no font, the caller must make the
 * right one current first, since the widths depend on it. The cutting functions step by whole
 * UTF-8 characters and compare measured widths, not character counts.
 */
#include "gui/textdraw.h"

#include <array>
#include <memory>

#include "datafile/textutil.h"
#include "datafile/utf8.h"
#include "platform/graphics.h"

// Set by mySetImageFont. The functions here measure and draw with the platform's current font, not
// with this one.
plat::ImageFontPtr _actFont;

namespace {

// One walk serves both marker operations.
void walkMarkers(const std::string& text, const std::string& open, const std::string& close,
                 int mode, std::vector<std::string>* stretches, std::string* outside) {
  // Just the first character of a marker is used, so "<<" works like "<". An empty marker becomes
  // a zero character, and the emptiness tests below keep it from matching a real one.
  const char32_t openChar = open.empty() ? U'\0' : utf8::at(open, 0);
  const char32_t closeChar = close.empty() ? U'\0' : utf8::at(close, 0);
  bool inStretch = false;
  bool inQuotes = false;
  std::string stretch;
  const auto report = [&] {
    errorMsg("BLAD! Nieprawidlowa definicja znacznika wewnatrz zmiennej _str$ :" + text);
  };
  for (size_t pos = 0; pos < text.size();) {
    const size_t start = pos;
    const char32_t c = utf8::next(text, pos);
    const std::string ch = text.substr(start, pos - start);
    // A marker that does not count is still left out of the copy: in mode 1 with "[" and "]",
    // a"[b]"c leaves abc outside.
    const bool markersCount = mode == 0 || (mode == 1 && !inQuotes);
    // The opening marker is tested first, so the two must differ: with one character for both, no
    // stretch would ever close.
    if (!open.empty() && c == openChar) {
      if (markersCount) {
        if (inStretch) {
          // The stretch already open runs on, so "[a[b]" reports once and yields "ab".
          report();
        } else {
          inStretch = true;
          stretch.clear();
        }
      }
    } else if (!close.empty() && c == closeChar) {
      if (markersCount) {
        if (inStretch) {
          inStretch = false;
          if (stretches) stretches->push_back(stretch);
        } else {
          report();
        }
      }
    } else if (c == U'"') {
      if (mode != 0) inQuotes = !inQuotes;
    } else if (inStretch) {
      // Text collected here is handed over at the closing marker. If none follows, it reaches
      // neither result.
      stretch += ch;
    } else if (outside) {
      *outside += ch;
    }
  }
}

int widthOf(const std::string& s) { return plat::textWidth(s); }

}  // namespace

std::vector<std::string> wyciagnijZnaczniki(const std::string& text, const std::string& open,
                                            const std::string& close, int mode) {
  std::vector<std::string> stretches;
  walkMarkers(text, open, close, mode, &stretches, nullptr);
  return stretches;
}

std::string usunZnaczniki(const std::string& text, const std::string& open,
                          const std::string& close, int mode) {
  std::string outside;
  walkMarkers(text, open, close, mode, nullptr, &outside);
  return outside;
}

namespace {

enum class Align { Left, Right, Center, Justify };

// Greedy word wrap. `line` holds the words joined by spaces, `bare` the same words without spaces
// for justifying, and `words` the single words; the three must be filled and cleared together.
std::vector<TTextPiece> layOut(const std::string& text, int x, int y, float width, Align mode,
                               int spacing, int* height) {
  using enum Align;
  const int lineHeight = plat::textHeight("A") + spacing;

  std::vector<TTextPiece> pieces;
  const float fx = static_cast<float>(x);
  // Full lines are trimmed and a justified one is spread over the width; the
  // last line is placed as it is, and a justified last line is not spread.
  const auto placeLine = [&](const std::string& line, const std::vector<std::string>& words,
                             const std::string& bare, int number, bool last) {
    const float ly = static_cast<float>(y + number * lineHeight);
    const std::string shown = last ? line : trim(line);
    switch (mode) {
      case Left:
        pieces.push_back({shown, fx, ly});
        break;
      case Right:
        pieces.push_back({shown, fx + width - static_cast<float>(widthOf(shown)), ly});
        break;
      case Center: {
        // Half the text width is rounded down and the result cut to a whole pixel: x 10, width 101
        // and text 40 wide give 10 + 50.5 - 20 = 40.5, so 40.
        const float cx = fx + width / 2 - static_cast<float>(widthOf(shown) / 2);
        pieces.push_back({shown, static_cast<float>(static_cast<int>(cx)), ly});
        break;
      }
      case Justify: {
        // A lone word has no gap to stretch, and the division below would be by zero.
        if (last || words.size() <= 1) {
          pieces.push_back({last ? line : trim(line), fx, ly});
          break;
        }
        // Shares the free width among the gaps: four words 170 wide together in a box of 200 leave
        // 30 for three gaps, 10 each.
        const float gap =
            (width - static_cast<float>(widthOf(bare))) / static_cast<float>(words.size() - 1);
        std::string before;
        for (size_t j = 0; j < words.size(); ++j) {
          pieces.push_back({words[j],
                            fx + static_cast<float>(j) * gap + static_cast<float>(widthOf(before)),
                            ly});
          before += words[j];
        }
        break;
      }
    }
  };

  std::string line;
  std::string bare;
  std::vector<std::string> words;
  bool lineFull = false;  // holds a word wider than the box
  int number = 0;
  for (const std::string& word : rozbijTekst(text + " ", " ")) {
    bool placed = false;
    // At most two passes: a refused word closes the current line, and the emptied line then
    // accepts it whatever its width.
    while (!placed) {
      // The joining space is measured even on an empty line. With words 40 wide, a space of 5 and
      // a box of 100, two words take 85 and the third starts a new line.
      const bool fits = !lineFull && static_cast<float>(widthOf(line + " " + word)) <= width;
      if (fits || (words.empty() && !lineFull)) {
        // A word too wide even for an empty line stands alone on it.
        line = line.empty() ? word : line + " " + word;
        bare += word;
        words.push_back(word);
        lineFull = !fits;
        placed = true;
      } else {
        placeLine(line, words, bare, number, false);
        line.clear();
        bare.clear();
        words.clear();
        lineFull = false;
        ++number;
      }
    }
  }
  // Runs even when nothing was collected, so an empty text still has at least one line's height.
  placeLine(line, words, bare, number, true);
  if (height) *height = lineHeight * (number + 1);
  return pieces;
}

// The screens lay out the same paragraphs frame after frame (a tip, a
// panel's caption), so the last few layouts are kept. A layout depends only
// on its arguments and on the font's glyph sizes, which a font keeps for its
// whole life; a font that is gone matches nothing, even where a new one took
// its address.
struct KeptLayout {
  std::string text;
  int x = 0;
  int y = 0;
  float width = 0;
  Align mode = Align::Left;
  int spacing = 0;
  // Used for comparison and never dereferenced, as the font may already be gone.
  const plat::ImageFont* font = nullptr;
  std::weak_ptr<plat::ImageFont> fontAlive;
  std::vector<TTextPiece> pieces;
  int height = 0;
};

}  // namespace

std::vector<TTextPiece> layoutSpecText(const std::string& text, int x, int y, float width,
                                       const std::string& align, const plat::ImageFontPtr& font,
                                       int spacing, int* height) {
  Align mode = Align::Left;
  const std::string a = utf8::upper(trim(align));
  if (a == "RIGHT") mode = Align::Right;
  if (a == "CENTER") mode = Align::Center;
  if (a == "JUSTIFY") mode = Align::Justify;
  // Must come before the current font is read, so that the stored layout is tied to the font it
  // was measured with.
  if (font) plat::setImageFont(font);
  const plat::ImageFontPtr current = plat::getImageFont();

  // Each thread has its own store and slot counter, so no lock is needed.
  thread_local std::array<KeptLayout, 8> kept;
  thread_local size_t nextSlot = 0;
  for (const KeptLayout& k : kept) {
    // With no current font the weak pointer counts as expired, so such layouts are worked out on
    // every call. Position is part of the match, so a moving paragraph is laid out again.
    if (k.font == current.get() && !k.fontAlive.expired() && k.x == x && k.y == y &&
        k.width == width && k.mode == mode && k.spacing == spacing && k.text == text) {
      if (height) *height = k.height;
      return k.pieces;
    }
  }
  // Slots are reused in turn, whatever their last use: the ninth new layout replaces the first.
  KeptLayout& k = kept[nextSlot];
  nextSlot = (nextSlot + 1) % kept.size();
  k.pieces = layOut(text, x, y, width, mode, spacing, &k.height);
  k.text = text;
  k.x = x;
  k.y = y;
  k.width = width;
  k.mode = mode;
  k.spacing = spacing;
  k.font = current.get();
  k.fontAlive = current;
  if (height) *height = k.height;
  return k.pieces;
}

int drawSpecText(const std::string& text, int x, int y, float width, const std::string& align,
                 float, const plat::ImageFontPtr& font, int spacing) {
  int height = 0;
  for (const auto& piece : layoutSpecText(text, x, y, width, align, font, spacing, &height))
    plat::drawText(piece.text, piece.x, piece.y);
  return height;
}

// Drops characters from the front until the rest fits, so the first fit is the longest. At 10
// pixels a character and width 50, "abcdef" becomes "..def". The dots are added even to a text
// that would fit whole, so callers test that first.
std::string drawCutText(const std::string& text, int x, int y, int width) {
  std::string result;
  for (size_t pos = 0; pos < text.size(); pos += utf8::charBytes(text, pos)) {
    const std::string candidate = ".." + text.substr(pos);
    if (widthOf(candidate) <= width) {
      result = candidate;
      break;
    }
  }
  plat::drawText(result, static_cast<float>(x), static_cast<float>(y));
  return result;
}

std::string cutToWidth(const std::string& text, int width) {
  if (widthOf(text) <= width) return text;
  static const std::string kEllipsis = "\u2026";
  std::string fitting;
  // Grows the beginning until it no longer fits together with the ellipsis. At 10 pixels a
  // character and width 40, "abcdef" stops at "abc" plus the ellipsis.
  for (size_t pos = 0; pos < text.size(); pos += utf8::charBytes(text, pos)) {
    const std::string candidate = text.substr(0, pos + utf8::charBytes(text, pos));
    if (widthOf(candidate + kEllipsis) > width) break;
    fitting = candidate;
  }
  while (!fitting.empty() && fitting.back() == ' ') fitting.pop_back();
  return fitting + kEllipsis;
}

int drawOutLinedText(const std::string& text, int x, int y, const std::optional<TRGB>& outline,
                     const std::optional<TRGB>& colour, const std::string& align) {
  const std::string a = utf8::upper(align);
  // Any name but RIGHT and CENTER leaves x as the left edge. The name is not trimmed here, unlike
  // in layoutSpecText.
  int px = x;
  if (a == "RIGHT") px = x - widthOf(text);
  if (a == "CENTER") px = x - widthOf(text) / 2;
  const TRGB out = outline.value_or(TRGB{0, 0, 0});
  plat::setColor(out.r, out.g, out.b);
  const float fx = static_cast<float>(px);
  const float fy = static_cast<float>(y);
  // Four copies shifted diagonally by a pixel form the outline; the text must come last to cover
  // their middle.
  plat::drawText(text, fx - 1, fy - 1);
  plat::drawText(text, fx + 1, fy - 1);
  plat::drawText(text, fx - 1, fy + 1);
  plat::drawText(text, fx + 1, fy + 1);
  const TRGB in = colour.value_or(TRGB{});
  plat::setColor(in.r, in.g, in.b);
  plat::drawText(text, fx, fy);
  return 0;
}

// Does not change the platform's current font; plat::setImageFont does that.
int mySetImageFont(const plat::ImageFontPtr& font) {
  _actFont = font;
  return 0;
}
