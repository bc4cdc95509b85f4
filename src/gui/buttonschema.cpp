// The named animations of an ANIM_BUTTON: reading its schema and starting an
// animation. Choosing the animation from the mouse and stepping its frames
// are still stand-ins.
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
      // A frame number before any name, or past the hundredth, has nowhere to go.
      if (current < 0 || data.frames[current] >= TAnimData::kFrames) continue;
      data.frameN[current][data.frames[current]] = guiparse::toInt(token);
      ++data.frames[current];
      ++data.maxFrames[current];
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
  _animData->animTime =
      static_cast<int>(appTimer() + static_cast<float>(_animData->frameDelta[aktAnim]));
}

// Stand-in: the running animation stays as started.
void TButton::sprawdzAnimacje() {}

// Stand-in: the frames do not advance yet.
void TButton::animUpdate() {}
