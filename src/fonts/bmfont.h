#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/image.h"

namespace plat {
class ByteStream;
}

// A bitmap font: characters pre-rendered onto page images, described by an
// AngelCode BMFont binary file (versions 2 and 3). Text is UTF-8; each code
// point is one character, code 10 breaks a line. Positions are virtual pixels
// and follow the platform's current drawing scale.
//
// The font file is outside input: a block whose declared size is negative or
// runs past the end of the file, or a page name that is not a plain file name,
// makes the whole font load empty (it then finds no character, measures every
// text 0 and draws nothing), as a wrong magic does.
class TBMFont {
 public:
  // The flags a font's pages, their shadows and custom textures load with.
  static constexpr int kPageFlags = plat::MASKEDIMAGE | plat::FILTEREDIMAGE;

  using ImageArray = std::vector<plat::ImagePtr>;

  TBMFont() = default;
  virtual ~TBMFont() = default;

  // ---- page images ----
  ImageArray BMFImage;      // as loaded; four per file page after channel decoding
  ImageArray CustomImage;   // re-coloured by ApplyTexture; BMFImage until then
  ImageArray ShadowImage;   // built by CreateShadow; BMFImage until then
  int DrawingShadow = 0;    // 1 while the shadow pass of a draw runs
  ImageArray Image;         // the set drawing uses
  std::vector<int> ImageW;  // per page image, its size rounded up to a power of two
  std::vector<int> ImageH;

  // ---- header and settings ----
  int BMFVersion = 0;
  int Shadow = 0;  // 1: text is drawn with a shadow pass first
  int ShadowX = 0;
  int ShadowY = 0;
  float HSpacing = 0;  // extra space between characters
  float VSpacing = 0;  // extra space between lines
  int Kerning = 0;     // kerning applies while non-zero
  int Align = 0;       // -1 left (set by loading), 0 centre, 1 right
  float Slant = 0;

  // ---- info block ----
  uint16_t FontSize = 0;  // the line step of measuring and drawing
  uint8_t Bold = 0;
  uint8_t Italic = 0;
  uint8_t Unicode = 0;
  uint8_t Smooth = 0;
  uint8_t CharSet = 0;
  uint16_t StretchH = 0;
  uint8_t AA = 0;
  uint8_t PaddingUp = 0;
  uint8_t PaddingRight = 0;
  uint8_t SpacingHoriz = 0;  // added between characters
  uint8_t SpacingVert = 0;   // added between lines
  uint8_t Outline = 0;

  // ---- common block ----
  int LineHeight = 0;
  int Base = 0;
  int ScaleW = 0;
  int ScaleH = 0;
  int Pages = 0;  // page images; times four after channel decoding
  uint8_t Packed = 0;
  uint8_t Encoded = 0;
  uint8_t AlphaChannel = 0;
  uint8_t RedChannel = 0;
  uint8_t GreenChannel = 0;
  uint8_t BlueChannel = 0;

  // ---- characters, one entry per record in file order ----
  std::u16string IdStr;  // low 16 bits of each id; searched for codes above 255
  std::vector<int> Id;
  std::vector<uint16_t> X, Y, Width, Height;
  std::vector<uint16_t> XOffset, YOffset, XAdvance;  // read back through SignedShort
  std::vector<uint8_t> Page;
  std::vector<int> ASCII;  // 256 entries: record index of codes 0..255, or -1

  // ---- kerning, per first character ----
  std::vector<std::u16string> KerningChars;  // second characters
  std::vector<std::string> KerningValue;     // amounts, one byte each (SignedByte)

  // ---- measuring and drawing state ----
  float XScale = 1;
  float YScale = 1;
  std::string LastText;
  float LastWidth = 0;
  float LastXScale = 1;
  float LastYScale = 1;
  float LastLine = -1;
  float dx = 0;
  float dy = 0;
  std::string CallBackChars;  // characters whose drawing calls OnCallBack
  std::string SkipChars;      // characters neither drawn nor measured

  // Called by DrawText for each character listed in CallBackChars, with the
  // screen position of the pen.
  virtual int OnCallBack(int code, float x, float y);

  // Loads folder + file; returns the font whether or not loading succeeded.
  static std::shared_ptr<TBMFont> Create(const std::string& folder, const std::string& file);
  int Init(const std::string& folder, const std::string& file);
  int LoadInfo(plat::ByteStream& stream, int size);
  static int Pow2Size(int n);
  int LoadPages(const std::string& folder, const std::string& names);
  int LoadCharacters(plat::ByteStream& stream, int size);
  static int SignedShort(int v);
  static int SignedByte(int v);
  int FindChar(int code) const;
  int LoadKerning(plat::ByteStream& stream, int size);

  float TextHeight(const std::string& text);
  // Width of line `line` (from 0), or of the widest line for -1.
  float TextWidth(const std::string& text, int line = -1);
  // y is the top of the first line; x is the anchor that Align defines.
  int DrawText(const std::string& text, float x, float y);

  static int ClipByte(int v);
  int ApplyTexture(const plat::ImagePtr& image);
  // Nothing in the game calls it; it stays as one of the class's named operations.
  int EnableCustomTexture(int flag);
  int DecodeChannels();
  int CreateShadow(float size, int shade);

 private:
  // Back to the state of a font that loaded nothing.
  void clearLoaded();
  // One pass of a draw over the whole text with the current drawing set.
  void drawPass(const std::u32string& codes, const std::string& text, float x, float y);
  float lineStart(const std::string& text, int line, bool firstLine);
  void drawCharacter(int index, float x, float y);
  bool kerningAmount(int previous, char32_t code, int& amount) const;
};

using TBMFontPtr = std::shared_ptr<TBMFont>;
