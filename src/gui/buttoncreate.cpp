// Buttons come from BUTTON declarations: the keys are read, TYP picks one of
// seven creators, and each creator loads its image or takes its caption and
// computes the hit rectangle.
#include "datafile/textutil.h"
#include "datafile/utf8.h"
#include "gui/button.h"
#include "gui/guiparse.h"
#include "gui/guipictures.h"
#include "gui/text.h"
#include "gui/vgmfont.h"
#include "platform/graphics.h"
#include "platform/imagefont.h"

namespace {

// Sets what the creators share. The rectangle is not final yet: each creator has to compute it
// once the image or caption is known.
TButtonPtr newButton(const std::string& id, int typ, int x, int y, int visible, int active) {
  auto b = std::make_shared<TButton>();
  b->_id = id;
  b->_typ = typ;
  b->dim = createSimpleDim(x, y);
  b->_v = visible;
  b->_a = active;
  b->_class = VGM_button;
  return b;
}

// Cuts the image at `path` into `cells` equal cells (side by side for
// direction 0, stacked otherwise), centres the handle on a cell and makes
// the rectangle one cell around the point.
void loadStrip(TButton& b, const std::string& path, int cells, int dir) {
  // The whole picture is loaded first just to learn its size, since the strip cannot be cut before
  // the cell size is known.
  const plat::ImagePtr whole = guipictures::picture(path, -1, false);
  if (!whole) {
    errorMsg("Couldn't load image file: " + path);
    // The button survives a failed load: _image stays null, and draw then shows nothing for it.
    return;
  }
  // Integer division drops a remainder: a picture 402 wide with 4 cells gives cells of 100.
  const int c = dir == 0 ? whole->width() / cells : whole->width();
  const int r = dir == 0 ? whole->height() : whole->height() / cells;
  if (c <= 0 || r <= 0) return;  // too small to hold the cells: nothing to draw
  b._image = guipictures::strip(path, c, r, cells, true);
  // Half the cell is rounded down on both sides, so a cell 101 wide reaches 50 each way although
  // dim.w says 101.
  b.dim.x1 = b.dim.x - static_cast<float>(c / 2);
  b.dim.y1 = b.dim.y - static_cast<float>(r / 2);
  b.dim.x2 = b.dim.x + static_cast<float>(c / 2);
  b.dim.y2 = b.dim.y + static_cast<float>(r / 2);
  b.dim.w = static_cast<float>(c);
  b.dim.h = static_cast<float>(r);
}

// Returns an optional so that it can stand beside std::nullopt in the conditional expressions of
// CreateFromList.
std::optional<TRGB> colourOf(const std::vector<std::string>& p) {
  return createRGB(guiparse::pieceInt(p, 0), guiparse::pieceInt(p, 1), guiparse::pieceInt(p, 2));
}

}  // namespace

TButtonPtr button(const std::string& id, const std::string& path, int x, int y, int visible,
                  int active) {
  plat::ImagePtr image = guipictures::picture(
      path, plat::MASKEDIMAGE | plat::FILTEREDIMAGE | plat::MIPMAPPEDIMAGE, true);
  // A missing picture is reported but does not stop the creation; the button gets an empty
  // rectangle on its point.
  if (!image) errorMsg("Couldn't load image file: " + path);
  // An image passed in is taken unchanged, so the path form does the mid-handling itself.
  return button(id, image, x, y, visible, active);
}

TButtonPtr button(const std::string& id, const plat::ImagePtr& image, int x, int y, int visible,
                  int active) {
  auto b = newButton(id, SIMPLE_BUTTON, x, y, visible, active);
  b->_image = image;
  // Needs the image and the point, so it follows both. It sets the corners but not the size, which
  // the next two lines add.
  b->countDims();
  b->dim.w = static_cast<float>(plat::imageWidth(image));
  b->dim.h = static_cast<float>(plat::imageHeight(image));
  return b;
}

TButtonPtr animButton(const std::string& id, const std::string& path, int x, int y,
                      const std::string& schema, int dir, int visible, int active) {
  auto b = newButton(id, ANIM_BUTTON, x, y, visible, active);
  if (schema.empty()) errorMsg("Nieprawidlowy schemat :" + schema);
  // The schema has to be read before the strip is loaded, because the frame count it leaves in
  // `frames` decides how many cells the picture is cut into.
  b->interpretujSchemat(schema, dir);
  int cells = b->frames;
  if (cells < 1) {
    // No frame number gives no cell count to cut the strip by.
    errorMsg("Button schema names no frame: " + schema);
    // One cell makes the whole picture the strip and keeps loadStrip from dividing by zero.
    cells = 1;
  }
  loadStrip(*b, path, cells, dir);
  return b;
}

TButtonPtr blendButton(const std::string& id, const std::string& path, int x, int y, int dir,
                       int visible, int active) {
  auto b = newButton(id, BLEND_BUTTON, x, y, visible, active);
  loadStrip(*b, path, 2, dir);
  // Without this the default alpha of 1 would show the hover cell at once and then fade it out.
  b->_buttonAlpha = 0;  // the hover cell starts hidden
  return b;
}

TButtonPtr fStepButton(const std::string& id, const std::string& path, int x, int y, int dir,
                       int visible, int active) {
  auto b = newButton(id, FSTEP_BUTTON, x, y, visible, active);
  // The four cells must lie in the order idle, hovered, pressed, inactive, since draw picks them
  // by index 0 to 3.
  loadStrip(*b, path, 4, dir);
  return b;
}

TButtonPtr fStepBlendButton(const std::string& id, const std::string& path, int x, int y, int dir,
                            int visible, int active) {
  auto b = newButton(id, FSTEP_BLEND_BUTTON, x, y, visible, active);
  loadStrip(*b, path, 4, dir);
  // The old cell's alpha starts at 0 by default, which would hide it during a fade; at 1 it stays
  // solid under the new cell. A new alpha of 1 means no fade is running yet. An inactive button
  // begins one on its first update, from cell 0 to cell 3.
  b->_oldAlpha = 1;
  b->_newAlpha = 1;
  b->_old4StepB = 0;
  b->_new4StepB = 0;
  return b;
}

TButtonPtr textButton(const std::string& id, const std::string& caption,
                      const plat::ImageFontPtr& font, int x, int y, std::optional<TRGB> rgb,
                      std::optional<TRGB> outline, int visible, int active) {
  auto b = newButton(id, TEXT_BUTTON, x, y, visible, active);
  b->rgb = rgb.value_or(TRGB{});
  // An empty outline makes draw skip the four outline passes.
  b->outLine = outline;
  b->_font = font;
  b->_txt = caption;
  b->countDims();
  return b;
}

TButtonPtr specTextButton1(const std::string& id, const std::string& caption,
                           const plat::ImageFontPtr& font, int x, int y, std::optional<TRGB> rgb,
                           std::optional<TRGB> outline, int visible, int active) {
  auto b = newButton(id, TEXT_SPEC_BUTTON1, x, y, visible, active);
  b->rgb = rgb.value_or(TRGB{});
  b->outLine = outline;
  b->_font = font;
  b->_txt = caption;
  b->_chrN = 0;
  plat::setScale(1, 1);
  plat::setImageFont(font);
  b->_textWidth = static_cast<float>(plat::textWidth("O"));
  // The letter "O" stands for the height of the whole caption. This has to be set before
  // countDims2, which takes the rectangle's height from it.
  b->_textHeight = static_cast<float>(plat::textHeight("O"));
  // The length is counted in characters, not bytes, to match the letters of the wave: 30
  // characters get 200 entries, 250 get 250.
  b->_textScale.assign(std::max<size_t>(200, utf8::length(caption)), 1.0f);
  b->_dTextScale.assign(b->_textScale.size(), 0.0f);
  b->countDims2();
  return b;
}

TButtonPtr TButton::CreateFromList(const std::string& name, const TEntryList& entries, TGui* gui) {
  guiparse::SharedKeys shared;
  int dir = 0;
  std::string typ = "SIMPLE_BUTTON", schema, gfx, txt;
  plat::ImageFontPtr font;
  std::optional<TRGB> rgb = TRGB{};
  // Both colours start out set, so a caption without an OUTLINE key still gets an outline in the
  // default colour; OUTLINE has to say NONE to remove it.
  std::optional<TRGB> outline = TRGB{};

  for (const auto& e : entries) {
    if (!e) continue;
    const std::string key = guiparse::upper(e->_typ);
    const std::string& value = e->_value;
    // The shared keys are taken first and skip the rest of the loop; they supply the position and
    // the two flags used below.
    if (shared.take(key, value)) continue;
    if (key == "RGB") {
      // A red part of -1 clears the colour; the creator then draws in white.
      const auto p = guiparse::pieces(value);
      rgb = guiparse::pieceInt(p, 0) == -1 ? std::nullopt : colourOf(p);
    } else if (key == "OUTLINE") {
      const auto p = guiparse::pieces(value);
      outline = (!p.empty() && p[0] == "NONE") ? std::nullopt : colourOf(p);
    } else if (key == "TXT") {
      txt = TText::textOf(name, value, gui);
    } else if (key == "FONT") {
      // A font that is not found leaves the earlier choice in place instead of clearing it.
      if (auto f = TVGMFont::fontOf(value, gui)) font = f;
    } else if (key == "SCHEMAT") {
      schema = usunCytat(value);
    } else if (key == "GFX") {
      gfx = usunCytat(value);
    } else if (key == "TYP") {
      // The value is used as written, without the upper-casing the keys get, so it must match one
      // of the keywords below exactly.
      typ = value;
    } else if (key == "DIR") {
      // "H" means cells side by side and other values mean stacked; without the key the cells are
      // side by side.
      dir = value == "H" ? 0 : 1;
    }
  }

  const int x = shared.x, y = shared.y, visible = shared.visible, active = shared.active;
  if (typ == "ANIM_BUTTON") return animButton(name, gfx, x, y, schema, dir, visible, active);
  if (typ == "SIMPLE_BUTTON") return button(name, gfx, x, y, visible, active);
  // The four-cell types pass direction 0 whatever DIR says, so their pictures must hold the cells
  // side by side.
  if (typ == "FSTEP_BUTTON") return fStepButton(name, gfx, x, y, 0, visible, active);
  if (typ == "FSTEP_BLEND_BUTTON") return fStepBlendButton(name, gfx, x, y, 0, visible, active);
  if (typ == "TEXT_BUTTON") return textButton(name, txt, font, x, y, rgb, outline, visible, active);
  if (typ == "TEXT_SPEC_BUTTON1")
    return specTextButton1(name, txt, font, x, y, rgb, outline, visible, active);
  if (typ == "BLEND_BUTTON") return blendButton(name, gfx, x, y, dir, visible, active);
  errorMsg("Unknown button type : '" + typ + "' !");
  // The caller has to check for null: an unknown type gives no button at all, unlike a missing
  // picture.
  return nullptr;
}
