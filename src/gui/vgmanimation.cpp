#include "gui/vgmanimation.h"

#include "gui/guiparse.h"

void TVGMAnimation::draw(float, float) {}

void TVGMAnimation::updateMe(float, float) {}

void TVGMAnimation::loadGFX(const std::string&) {}

void TVGMAnimation::interpretujSchemat(const std::string&) {}

void TVGMAnimation::playAnim(const std::string&) {}

std::shared_ptr<TVGMAnimation> createAnimation(const std::string& id, const std::string& gfx,
                                               float x, float y, const std::string& schema,
                                               int visible, int active) {
  auto anim = std::make_shared<TVGMAnimation>();
  anim->dim = createSimpleDim(static_cast<int>(x), static_cast<int>(y));
  anim->interpretujSchemat(schema);
  anim->loadGFX(gfx);
  anim->_id = id;
  anim->_a = active;
  anim->_v = visible;
  anim->_class = VGM_anim;
  return anim;
}

std::shared_ptr<TVGMAnimation> TVGMAnimation::createFromList(const std::string& id,
                                                             const TEntryList& entries) {
  int x = 0, y = 0, visible = 1, active = 1;
  std::string schema, gfx;
  for (const auto& e : entries) {
    if (!e) continue;
    const std::string key = guiparse::upper(e->_typ);
    if (key == "POSITION") {
      const auto p = guiparse::pieces(e->_value);
      x = guiparse::pieceInt(p, 0);
      y = guiparse::pieceInt(p, 1);
    } else if (key == "SCHEMAT") {
      schema = e->_value;
    } else if (key == "GFX") {
      gfx = e->_value;
    } else if (key == "VISIBLE") {
      visible = guiparse::isTrue(e->_value);
    } else if (key == "ACTIVE") {
      active = guiparse::isTrue(e->_value);
    }
  }
  return createAnimation(id, gfx, static_cast<float>(x), static_cast<float>(y), schema, visible,
                         active);
}
