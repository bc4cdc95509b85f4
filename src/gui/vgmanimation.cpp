#include "gui/vgmanimation.h"

#include "datafile/textutil.h"
#include "datafile/utf8.h"
#include "gui/animdata.h"
#include "gui/guiparse.h"
#include "gui/guipictures.h"
#include "gui/textdraw.h"
#include "gui/vgmfont.h"
#include "platform/graphics.h"

std::vector<std::string> TVGMAnimation::_pobierzDeklaracje(const std::string& schema) {
  const std::string text = trim(schema);
  if (text.empty() || text[0] != '[') errorMsg("Nieprawidlowa definicja schematu : " + text);
  std::vector<std::string> declarations;
  size_t start = 0;
  while (start < text.size()) {
    const size_t next = text.find('[', start + 1);
    const std::string piece =
        trim(text.substr(start, next == std::string::npos ? next : next - start));
    const bool last = next == std::string::npos;
    if (!piece.empty() && !(last && piece == "[")) declarations.push_back(piece);
    if (last) break;
    start = next;
  }
  return declarations;
}

int TVGMAnimation::_czyZawiera(const std::string& text,
                               const std::vector<std::string>& list) const {
  for (const auto& s : list)
    if (s == text) return 1;
  return 0;
}

void TVGMAnimation::interpretujSchemat(const std::string& schema) {
  std::vector<TVGMAnimPtr> list;
  std::vector<std::string> distinct;
  TVGMAnimPtr normal;
  for (const std::string& declaration : _pobierzDeklaracje(schema)) {
    auto anim = std::make_shared<TVGMAnim>();
    int time = 0;
    bool isNormal = false;
    const auto headers = wyciagnijZnaczniki(declaration, "[", "]", 1);
    if (!headers.empty()) {
      for (const std::string& word : rozbijTekst(headers[0], " ")) {
        const std::string w = utf8::upper(word);
        if (w == "LOOP") {
          anim->loop = 1;
        } else if (jestCalkowita(word)) {
          time = guiparse::toInt(word);  // the empty word of two blanks reads 0
        } else {
          anim->id = w;
          if (w == "NORMAL") isNormal = true;
        }
      }
    }
    // Growable: a declaration may list any number of frames.
    for (const std::string& piece :
         rozbijTekst(trim(usunZnaczniki(declaration, "[", "]", 1)), " ")) {
      anim->frame.push_back(guiparse::toInt(piece));
      if (!_czyZawiera(piece, distinct)) distinct.push_back(piece);
    }
    anim->interwal = time;
    anim->maxFrames = static_cast<int>(anim->frame.size());
    if (isNormal) normal = anim;
    list.push_back(anim);
  }
  if (normal)
    playAnim(normal);
  else
    errorMsg("Schemat :" + schema + " - nie uwzglednil animacji NORMAL!");
  allFrames = static_cast<int>(distinct.size());
  animsList = std::move(list);
}

void TVGMAnimation::loadGFX(const std::string& path) {
  gfx = nullptr;
  const plat::ImagePtr whole = guipictures::picture(path, -1, false);
  if (!whole) {
    errorMsg("Couldn't load image file: " + path);
    return;
  }
  // A schema without frames has no cells to cut; a strip narrower than its
  // cell count cannot be cut either. Either way nothing is drawn.
  if (allFrames <= 0) return;
  gfx = guipictures::strip(path, whole->width() / allFrames, whole->height(), allFrames, false);
}

void TVGMAnimation::playAnim(const TVGMAnimPtr& anim) {
  if (!anim) {
    errorMsg("Animacja ktora chcesz wyswietlic, nie istnieje!");
    return;
  }
  aktAnim = anim;
  // Nothing shows for one interval: the first step lands on the first frame.
  _frame = 0;
  _maxFrames = anim->maxFrames;
  _animTime = animDeadline(appTimer(), anim->interwal);
  _wykonano = 0;
}

void TVGMAnimation::playAnim(const std::string& name) {
  TVGMAnimPtr found;
  if (!name.empty())
    for (const auto& a : animsList)
      if (a && utf8::equalsNoCase(a->id, name)) {
        found = a;
        break;
      }
  playAnim(found);
}

void TVGMAnimation::updateMe(float, float) {
  if (!aktAnim) return;  // nothing plays without a NORMAL
  const float now = appTimer();
  if (now <= static_cast<float>(_animTime)) return;
  _animTime = animDeadline(now, aktAnim->interwal);
  ++_frame;
  if (_frame > _maxFrames) {
    _wykonano = 1;
    // A loop shows nothing for one interval before its first frame comes again.
    _frame = aktAnim->loop ? 0 : _maxFrames;
  } else {
    _wykonano = 0;
  }
}

void TVGMAnimation::draw(float ox, float oy) {
  // Scale and alpha are the widget's; the colour and blending are whatever
  // the drawing before it left, so a screen may tint or light the strip.
  plat::setScale(_scale, _scale);
  plat::setAlpha(_alpha);
  if (_frame == 0 || !aktAnim || _frame > static_cast<int>(aktAnim->frame.size())) return;
  // A frame number past the strip's cells shows nothing for its turn.
  const int cell = aktAnim->frame[_frame - 1];
  if (cell < 0 || cell >= plat::imageFrames(gfx)) return;
  plat::drawImage(gfx, dim.x + ox, dim.y + oy, cell);
}

TVGMAnimationPtr createAnimation(const std::string& id, const std::string& gfx, float x, float y,
                                 const std::string& schema, int visible, int active) {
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
  guiparse::SharedKeys shared;
  std::string schema, gfx;
  for (const auto& e : entries) {
    if (!e) continue;
    const std::string key = guiparse::upper(e->_typ);
    if (shared.take(key, e->_value)) continue;
    if (key == "SCHEMAT") {
      schema = usunCytat(e->_value);
    } else if (key == "GFX") {
      gfx = usunCytat(e->_value);
    }
  }
  return createAnimation(id, gfx, static_cast<float>(shared.x), static_cast<float>(shared.y),
                         schema, shared.visible, shared.active);
}
