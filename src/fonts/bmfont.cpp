// Loading a bitmap font: the BMFont binary file, its page images and the
// decoding of packed channel pages.
#include "fonts/bmfont.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

#include "platform/files.h"
#include "platform/pixmap.h"

namespace {

// A character's page index is one byte, so no font can address more than 256
// page images: 256 plain pages, or 64 packed pages of four channels each.
constexpr int kMaxPages = 256;
constexpr int kMaxPackedPages = kMaxPages / 4;

enum BlockType : uint8_t { kEnd = 0, kInfo = 1, kCommon = 2, kPages = 3, kChars = 4, kKerning = 5 };

// Page names come from the file and are joined to the font's folder, so they
// must name a file in that folder and nothing else.
bool plainFileName(const std::string& name) {
  return name.find_first_of("/\\") == std::string::npos && name.find("..") == std::string::npos;
}

std::vector<std::string> splitNames(const std::string& names) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start <= names.size()) {
    size_t end = names.find('\0', start);
    if (end == std::string::npos) end = names.size();
    out.push_back(names.substr(start, end - start));
    start = end + 1;
  }
  return out;
}

int channelIndex(int channel) {
  switch (channel) {
    case 2:
      return 1;
    case 4:
      return 2;
    case 8:
      return 3;
    default:
      return 0;  // 1 (blue), or 15 for all channels
  }
}

}  // namespace

int TBMFont::OnCallBack(int, float, float) { return 0; }

std::shared_ptr<TBMFont> TBMFont::Create(const std::string& folder, const std::string& file) {
  auto font = std::make_shared<TBMFont>();
  font->Init(folder, file);
  return font;
}

void TBMFont::clearLoaded() {
  BMFImage.clear();
  CustomImage.clear();
  ShadowImage.clear();
  Image.clear();
  ImageW.clear();
  ImageH.clear();
  BMFVersion = 0;
  Kerning = 0;

  FontSize = 0;
  Bold = Italic = Unicode = Smooth = 0;
  CharSet = 0;
  StretchH = 0;
  AA = 0;
  PaddingUp = PaddingRight = 0;
  SpacingHoriz = SpacingVert = 0;
  Outline = 0;

  LineHeight = Base = ScaleW = ScaleH = 0;
  Pages = 0;
  Packed = Encoded = 0;
  AlphaChannel = RedChannel = GreenChannel = BlueChannel = 0;

  IdStr.clear();
  Id.clear();
  X.clear();
  Y.clear();
  Width.clear();
  Height.clear();
  XOffset.clear();
  YOffset.clear();
  XAdvance.clear();
  Page.clear();
  ASCII.clear();
  KerningChars.clear();
  KerningValue.clear();

  // Measurements of the old data must not be served from the cache.
  LastText.clear();
  LastWidth = 0;
  LastXScale = LastYScale = 1;
  LastLine = -1;
}

int TBMFont::Init(const std::string& folder, const std::string& file) {
  clearLoaded();
  bool ok = true;
  if (auto stream = plat::openStream("littleendian::" + folder + file)) {
    if (stream->readString(3) == "BMF") BMFVersion = stream->readByte();
    if (BMFVersion == 2 || BMFVersion == 3) {
      for (uint8_t type = stream->readByte(); ok && type != kEnd; type = stream->readByte()) {
        // Each block is read whole into its own buffer, so a reader can never
        // run into the next block or back into an earlier one.
        int64_t length = stream->readInt();
        if (BMFVersion == 2) length -= 4;
        const int64_t remaining = static_cast<int64_t>(stream->size()) -
                                  static_cast<int64_t>(std::min(stream->pos(), stream->size()));
        if (length < 0 || length > remaining) {
          ok = false;
          break;
        }
        plat::ByteStream block(stream->readBytes(static_cast<size_t>(length)));
        const int size = static_cast<int>(length);
        switch (type) {
          case kInfo:
            LoadInfo(block, size);
            break;
          case kCommon: {
            LineHeight = block.readShort();
            Base = block.readShort();
            ScaleW = block.readShort();
            ScaleH = block.readShort();
            Pages = block.readShort();
            const uint8_t flags = block.readByte();
            Packed = flags & 1;
            if (BMFVersion == 2) {
              Encoded = (flags & 2) ? 1 : 0;
            } else {
              AlphaChannel = block.readByte();
              RedChannel = block.readByte();
              GreenChannel = block.readByte();
              BlueChannel = block.readByte();
            }
            break;
          }
          case kPages:
            ok = LoadPages(folder, block.readString(block.size())) == 0;
            break;
          case kChars:
            LoadCharacters(block, size);
            break;
          case kKerning:
            LoadKerning(block, size);
            break;
          default:
            break;  // unknown blocks are skipped whole
        }
      }
    }
  }
  if (!ok) {
    const int version = BMFVersion;
    clearLoaded();
    BMFVersion = version;
  }
  HSpacing = 0;
  VSpacing = 0;
  Align = -1;
  Shadow = 0;
  DrawingShadow = 0;
  Slant = 0;
  return 0;
}

int TBMFont::LoadInfo(plat::ByteStream& stream, int) {
  FontSize = stream.readShort();
  const uint8_t style = stream.readByte();
  Smooth = (style & 0x80) ? 1 : 0;
  Unicode = (style & 0x40) ? 1 : 0;
  Italic = (style & 0x20) ? 1 : 0;
  Bold = (style & 0x10) ? 1 : 0;
  CharSet = stream.readByte();
  StretchH = stream.readShort();
  AA = stream.readByte();
  PaddingUp = stream.readByte();
  PaddingRight = stream.readByte();
  stream.readByte();  // padding down
  stream.readByte();  // padding left
  SpacingHoriz = stream.readByte();
  SpacingVert = stream.readByte();
  Outline = stream.readByte();
  // The font name fills the rest of the block; nothing uses it.
  return 0;
}

int TBMFont::Pow2Size(int n) {
  int64_t size = 1;
  while (size < n) size *= 2;
  return static_cast<int>(size);
}

int TBMFont::LoadPages(const std::string& folder, const std::string& names) {
  const int count = std::min(Pages, Packed ? kMaxPackedPages : kMaxPages);
  const std::vector<std::string> pieces = splitNames(names);
  for (int i = 0; i < count && i < static_cast<int>(pieces.size()); ++i)
    if (!plainFileName(pieces[i])) return -1;

  Pages = count;
  BMFImage.assign(count, nullptr);
  for (int i = 0; i < count; ++i) {
    // A page without a name, or one that cannot be loaded, stays empty: its
    // characters are measured but not drawn.
    if (i >= static_cast<int>(pieces.size()) || pieces[i].empty()) continue;
    BMFImage[i] = plat::loadImage(folder + pieces[i], kPageFlags);
    plat::setImageHandle(BMFImage[i], 0, 0);
  }
  if (Packed) DecodeChannels();

  ImageW.assign(Pages, 1);
  ImageH.assign(Pages, 1);
  for (int i = 0; i < Pages && i < static_cast<int>(BMFImage.size()); ++i) {
    ImageW[i] = Pow2Size(plat::imageWidth(BMFImage[i]));
    ImageH[i] = Pow2Size(plat::imageHeight(BMFImage[i]));
  }
  Image = BMFImage;
  CustomImage = BMFImage;
  ShadowImage = BMFImage;
  return 0;
}

int TBMFont::DecodeChannels() {
  ImageArray decoded(BMFImage.size() * 4);
  for (size_t p = 0; p < BMFImage.size(); ++p) {
    const plat::PixmapPtr page = plat::lockImage(BMFImage[p]);
    if (!page) continue;
    const int w = page->width();
    const int h = page->height();
    for (int c = 0; c < 4; ++c) {
      // Channel 0 is blue, 1 green, 2 red, 3 alpha.
      const int shift = 8 * c;
      auto channel = std::make_shared<plat::Pixmap>(w, h, plat::Pixmap::Format::A8);
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
          const uint32_t value = (page->readPixel(x, y) >> shift) & 0xFF;
          channel->writePixel(x, y, (value << 24) | 0xFFFFFF);
        }
      decoded[p * 4 + c] = plat::loadImage(channel, kPageFlags);
      plat::setImageHandle(decoded[p * 4 + c], 0, 0);
    }
    plat::unlockImage(BMFImage[p]);
  }
  Pages = static_cast<int>(decoded.size());
  BMFImage = std::move(decoded);
  return 0;
}

int TBMFont::LoadCharacters(plat::ByteStream& stream, int size) {
  const int recordSize = BMFVersion == 2 ? 18 : 20;
  const int n = std::max(size, 0) / recordSize;

  ASCII.assign(256, -1);
  IdStr.clear();
  Id.assign(n, 0);
  X.assign(n, 0);
  Y.assign(n, 0);
  Width.assign(n, 0);
  Height.assign(n, 0);
  XOffset.assign(n, 0);
  YOffset.assign(n, 0);
  XAdvance.assign(n, 0);
  Page.assign(n, 0);
  IdStr.reserve(n);

  for (int i = 0; i < n; ++i) {
    const int id = BMFVersion == 2 ? stream.readShort() : stream.readInt();
    Id[i] = id;
    if (id >= 0 && id <= 255) ASCII[id] = i;  // a later record replaces an earlier one
    IdStr.push_back(static_cast<char16_t>(id & 0xFFFF));
    X[i] = stream.readShort();
    Y[i] = stream.readShort();
    Width[i] = stream.readShort();
    Height[i] = stream.readShort();
    XOffset[i] = stream.readShort();
    YOffset[i] = stream.readShort();
    XAdvance[i] = stream.readShort();
    Page[i] = stream.readByte();
    const int channel = stream.readByte();
    if (Packed) Page[i] = static_cast<uint8_t>((Page[i] * 4 + channelIndex(channel)) % 256);
  }

  Kerning = 0;
  KerningChars.assign(n, std::u16string());
  KerningValue.assign(n, std::string());
  return 0;
}

int TBMFont::SignedShort(int v) { return static_cast<int16_t>(static_cast<uint16_t>(v)); }

int TBMFont::SignedByte(int v) { return static_cast<int8_t>(static_cast<uint8_t>(v)); }

int TBMFont::FindChar(int code) const {
  if (code >= 0 && code <= 255) return ASCII.empty() ? -1 : ASCII[code];
  // Ids are kept as 16-bit codes, so nothing wider can be found.
  if (code < 0 || code > 0xFFFF) return -1;
  const size_t at = IdStr.find(static_cast<char16_t>(code));
  return at == std::u16string::npos ? -1 : static_cast<int>(at);
}

int TBMFont::LoadKerning(plat::ByteStream& stream, int size) {
  const bool v2 = BMFVersion == 2;
  const int count = std::max(size, 0) / (v2 ? 6 : 10);

  // The first record of each 16-bit code, as a search of IdStr would find it.
  std::unordered_map<char16_t, int> first;
  for (int i = static_cast<int>(IdStr.size()) - 1; i >= 0; --i) first[IdStr[i]] = i;

  for (int k = 0; k < count; ++k) {
    const int a = v2 ? stream.readShort() : stream.readInt();
    const int b = v2 ? stream.readShort() : stream.readInt();
    const int amount = stream.readShort();
    const auto found = first.find(static_cast<char16_t>(a & 0xFFFF));
    if (found == first.end()) continue;  // no such first character
    KerningChars[found->second].push_back(static_cast<char16_t>(b & 0xFFFF));
    KerningValue[found->second].push_back(static_cast<char>(amount & 0xFF));
    Kerning = 1;
  }
  return 0;
}
