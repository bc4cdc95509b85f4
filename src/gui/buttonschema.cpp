// The named animations of an ANIM_BUTTON: reading its schema, choosing the
// running animation from the mouse flags each frame, stepping its frames on
// the kit clock and starting an animation.
#include "datafile/textutil.h"
#include "datafile/utf8.h"
#include "gui/button.h"
#include "gui/guiparse.h"
#include "gui/textdraw.h"
#include "gui/vgmfont.h"

void TButton::setDeltaTime(int ms, int index) {
  if (index >= 0 && index < TAnimData::kAnims) _animData->frameDelta[index] = ms;
}

void TButton::interpretujSchemat(const std::string& schema, int dir) {
  _dir = dir;
  _activeFlag = _overFlag = _unactiveFlag = 0;
  TAnimData& data = *_animData;
  int current = -1;  // no animation named yet
  bool normalFound = false;

  for (const std::string& token : usunPuste(rozbijTekst(schema, " ", "[", "]"))) {
    if (jestCalkowita(token)) {
      // A frame number before any name has no animation to join.
      if (current >= 0) data.dodajKlatke(current, guiparse::toInt(token));
      continue;
    }
    const std::string named = trim(token);
    const auto times = wyciagnijZnaczniki(named, "(", ")", 1);
    int time = 500;
    std::string name = named;
    if (times.size() == 1) {
      time = guiparse::toInt(trim(times[0]));
      name = trim(usunZnaczniki(named, "(", ")", 1));
    }
    current = data.dodajNazwe(name);
    data.frameDelta[current] = time;
    const std::string role = utf8::upper(name);
    if (role == "ACTIVE") {
      _activeFlag = 1;
      _animActive = current;
    } else if (role == "OVER") {
      _overFlag = 1;
      _animOver = current;
    } else if (role == "UNACTIVE") {
      _unactiveFlag = 1;
      _animUnActive = current;
    } else if (role == "NORMAL") {
      _animNormal = current;
      normalFound = true;
    }
  }
  if (!normalFound)
    errorMsg("Blad! Nie okreslono znacznika animacji [NORMAL] w schemacie:" + schema);
  frames = data.liczbaKlatek();
  playAnim("NORMAL");
}

void TButton::playAnim(const std::string& name) {
  aktAnim = _animData->getAnimByName(name);
  aktFrame = 0;
  _wykonano = 0;
  _animData->animTime = animDeadline(appTimer(), _animData->frameDelta[aktAnim]);
}

// The running animation is matched against the roles in a fixed order, and
// a role the schema leaves out keeps index 0: its branch then also matches the
// animation in slot 0: a NORMAL in slot 0 without an ACTIVE finishes its
// cycle before a hovered button shows OVER.
void TButton::sprawdzAnimacje() {
  const bool wrapped = _wykonano == 1;
  const bool inactive = _a == 0;
  if (aktAnim == _animActive) {
    if (wrapped) {
      if (!_over)
        playAnim("NORMAL");
      else if (_overFlag)
        playAnim("OVER");
    }
    if (inactive && _unactiveFlag) playAnim("UNACTIVE");
  } else if (aktAnim == _animOver) {
    if (!_over) playAnim("NORMAL");
    if (_clicked && _activeFlag) playAnim("ACTIVE");
    if (inactive && _unactiveFlag) playAnim("UNACTIVE");
  } else if (aktAnim == _animNormal) {
    if (_clicked && _activeFlag) playAnim("ACTIVE");
    if (_over && _overFlag) playAnim("OVER");
    if (inactive && _unactiveFlag) playAnim("UNACTIVE");
  } else if (aktAnim == _animUnActive) {
    if (wrapped) playAnim(inactive ? "UNACTIVE" : "NORMAL");
  } else {
    if (wrapped) playAnim("NORMAL");
    if (inactive && _unactiveFlag) playAnim("UNACTIVE");
  }
}

// At most one frame per update; a slow frame rate slows the animation.
void TButton::animUpdate() {
  TAnimData& data = *_animData;
  if (aktAnim < 0 || aktAnim >= TAnimData::kAnims) return;
  const float now = appTimer();
  if (now < static_cast<float>(data.animTime)) return;
  data.animTime = animDeadline(now, data.frameDelta[aktAnim]);
  ++aktFrame;
  if (aktFrame > data.maxFrames[aktAnim] - 1) {
    aktFrame = 0;
    _wykonano = 1;
  }
}
