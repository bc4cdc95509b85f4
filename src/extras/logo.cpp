/*
 * Plays the start-up intro as a chain of stages, each called once a frame and returning 1 when it
 * is done. Logo_go clears the screen, refreshes delta and calls Draw, which runs the current stage
 * and lets NextStage move on and restart the timer. Movement and holds are timed in milliseconds
 * by that timer, while the black covers follow delta through fade, which Stage8 raises and the
 * partner stages take over from there.
 */
#include "extras/logo.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "datafile/delta.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/system.h"
#include "shellbase/deltatime.h"
#include "shellbase/devmarker.h"
#include "shellbase/options.h"

plat::SoundPtr titleMusic;
plat::ChannelPtr _musicChannel;

namespace {

constexpr float kFadeStep = 0.05f;  // per frame unit of delta: 20 frames at 60 Hz
constexpr float kBarWidth = 529;    // the blue bar's full width, from the frame's left edge

plat::ImagePtr logoImage(const std::string& name) {
  // Drawn unscaled at whole pixels: masked, not filtered.
  return plat::loadImage("gfx/logo/" + name, plat::MASKEDIMAGE);
}

void drawAt(const plat::ImagePtr& img, int px, int py) {
  if (img) plat::drawImage(img, static_cast<float>(px), static_cast<float>(py));
}

void white(float alpha) {
  plat::setColor(255, 255, 255);
  plat::setAlpha(alpha);
}

void blue(float alpha) {
  plat::setColor(126, 145, 242);
  plat::setAlpha(alpha);
}

}  // namespace

// ---- LTimer ----

LTimer::LTimer() { reset(); }

void LTimer::reset() {
  time = plat::millisecs();
  _ticks = 0;
}

int LTimer::ticks() {
  _ticks = plat::millisecs() - time;
  return _ticks;
}

// ---- TLogoGO ----

TLogoGO::TLogoGO() {
  bmpBigRect = logoImage("czerw z cieniem.png");
  bmpCircle = logoImage("luk.png");
  bmpFrame = logoImage("biala ramka.png");
  logoLetters[0] = logoImage("letter-1.png");
  logoLetters[1] = logoImage("letter-2.png");
  // Places 0 and 2 show the same picture, as do 4 and 6, so five files fill seven places.
  logoLetters[2] = logoLetters[0];
  logoLetters[3] = logoImage("letter-3.png");
  logoLetters[4] = logoImage("letter-4.png");
  logoLetters[5] = logoImage("letter-5.png");
  logoLetters[6] = logoLetters[4];
  bmpMotto = logoImage("motto.png");
  // With both offsets at 100 the plate's corner is (220, 270), so the first letter rests at (240,
  // 300) and the last at (720, 285).
  x = static_cast<int>(120 + stadx);
  y = static_cast<int>(170 + stady);
  const int dx[kLetters] = {20, 100, 180, 260, 380, 420, 500};
  const int dy[kLetters] = {30, 30, 30, 30, 15, 15, 15};
  for (int k = 0; k < kLetters; ++k) {
    xpos[k] = x + dx[k];
    ypos[k] = y + dy[k];
    // -1 means the letter is still falling; dropLetter replaces it with the time of landing.
    lastTimer[k] = -1;
  }
}

int TLogoGO::Draw() {
  plat::setBlend(plat::Blend::Alpha);
  plat::setScale(1, 1);
  plat::setRotation(0);
  int ended = 0;
  switch (stage) {
    case -1:
      ended = stage_start();
      break;
    case 0:
      ended = stage0();
      break;
    case 1:
      ended = Stage1();
      break;
    case 2:
      ended = Stage2();
      break;
    case 3:
      ended = Stage3();
      break;
    case 4:
      ended = Stage4();
      break;
    case 5:
      ended = Stage5();
      break;
    case 6:
      ended = Stage6();
      break;
    case 7:
      ended = Stage7();
      break;
    case 8:
      ended = Stage8();
      break;
    case 9:
      ended = stage9();
      break;
    case 10:
      ended = stage10();
      break;
    case 11:
      ended = stage11();
      break;
    default:
      return 0;
  }
  // A finished stage has already drawn its last frame, so the next one starts with the following
  // call.
  if (ended != 1) return 0;
  if (stage == 11) return 1;
  NextStage();
  return 0;
}

void TLogoGO::NextStage() {
  ++stage;
  timer.reset();
}

// Has to come after the picture it darkens. It leaves white at full alpha behind, so later drawing
// is not tinted.
void TLogoGO::blackCover(float alpha) {
  plat::setColor(0, 0, 0);
  plat::setAlpha(alpha);
  plat::drawRect(0, 0, 1024, 768);
  white(1);
}

// The settled picture under the later stages, drawn from back to front; the blue part ends at x +
// 540, the same right end as the bar of Stage2.
void TLogoGO::drawBase() {
  white(1);
  drawAt(bmpBigRect, x, y);
  blue(1);
  plat::drawRect(static_cast<float>(x + 280), static_cast<float>(y), 260, 100);
  white(1);
  drawAt(bmpCircle, x + 11, y);
  drawAt(bmpFrame, x + 11, y);
}

void TLogoGO::drawLettersAtRest(int from, int to) {
  white(1);
  for (int k = from; k <= to; ++k) drawAt(logoLetters[k], xpos[k], ypos[k]);
}

void TLogoGO::drawMotto(float alpha) {
  white(alpha);
  drawAt(bmpMotto, x + 11, y + 110);
  white(1);
}

int TLogoGO::stage_start() {
  a -= kFadeStep * delta;
  if (a < 0) a = 0;
  blackCover(a);
  return a == 0 ? 1 : 0;
}

int TLogoGO::stage0() { return timer.ticks() > 500 ? 1 : 0; }

int TLogoGO::Stage1() {
  // The alpha reaches 1 after 500 ms; the stage ends only past that, so its last frame shows the
  // plate fully opaque.
  const float k = static_cast<float>(timer.ticks()) / 500;
  white(std::min(k, 1.0f));
  drawAt(bmpBigRect, x, y);
  white(1);
  return k > 1 ? 1 : 0;
}

// The blue bar grows leftwards from the plate's right end while it and the
// frame fade in.
int TLogoGO::Stage2() {
  const float t = static_cast<float>(timer.ticks());
  // The width grows with the cube of time: 64 px at 400 ms, and the full 529 px after about 809
  // ms. The same ratio to the full width serves as the alpha of bar and frame.
  float w = std::pow(t / 100, 3.0f);
  int ended = 0;
  if (w > kBarWidth) {
    w = kBarWidth;
    ended = 1;
  }
  white(1);
  drawAt(bmpBigRect, x, y);
  blue(w / kBarWidth);
  plat::drawRect(static_cast<float>(x + 540) - w, static_cast<float>(y), w, 100);
  white(w / kBarWidth);
  drawAt(bmpFrame, x + 11, y);
  white(1);
  return ended;
}

// A blue cover withdraws rightwards and uncovers the arc.
int TLogoGO::Stage3() {
  const int t = timer.ticks();
  // The logarithm makes the cover start fast and slow down: 0 px up to 100 ms, about 139 px at 200
  // ms, all 529 px after about 1.4 s. Time 0 is kept away from the logarithm, and its negative
  // results below 100 ms are clamped to 0.
  float w = t > 0 ? 200 * std::log(static_cast<float>(t) / 100) : 0;
  if (w < 0) w = 0;
  int ended = 0;
  if (w > kBarWidth) {
    w = kBarWidth;
    ended = 1;
  }
  drawBase();
  blue(1);
  plat::drawRect(static_cast<float>(x + 11) + w, static_cast<float>(y), kBarWidth - w, 100);
  white(1);
  // The frame is drawn a second time because the cover has just painted over the one from
  // drawBase.
  drawAt(bmpFrame, x + 11, y);
  return ended;
}

// A letter falls at 1 px a millisecond from 100 px above the screen, lands,
// then bounces twice above its line (25 and 16 px) and settles 1083 ms later.
bool TLogoGO::dropLetter(int k, int t, float delayMs) {
  white(1);
  if (lastTimer[k] == -1) {
    // The delay acts as extra height, so a delayed letter enters later at the same speed. With no
    // delay and a rest line of 300, landing is noted at 401 ms, when yy is 301.
    const int yy = static_cast<int>(-100 + static_cast<float>(t) - delayMs);
    if (yy > ypos[k]) lastTimer[k] = t;
    drawAt(logoLetters[k], xpos[k], yy);
    return false;
  }
  // One degree lasts 3 ms, counted from the landing, so t must come from the same stage clock that
  // set lastTimer.
  const int d = (t - lastTimer[k]) / 3;
  if (d > 360) {
    drawAt(logoLetters[k], xpos[k], ypos[k]);
    return true;
  }
  // The sine is negative in its second half, and the absolute value turns that half into another
  // bounce above the line. The shrinking factor makes it lower: 25 px at 90 degrees, 16 px at 270.
  const int off = static_cast<int>(plat::sinDeg(d) * (30 - static_cast<double>(d) / 20));
  drawAt(logoLetters[k], xpos[k], ypos[k] - std::abs(off));
  return false;
}

int TLogoGO::Stage4() {
  const int t = timer.ticks();
  drawBase();
  int ended = 1;
  // The letters start 0, 100 and about 283 ms late. The loop never stops early, since dropLetter
  // also draws the letter and every one is needed in each frame.
  for (int k = 0; k <= 2; ++k)
    if (!dropLetter(k, t, 100 * std::pow(static_cast<float>(k), 1.5f))) ended = 0;
  return ended;
}

int TLogoGO::Stage5() {
  const int t = timer.ticks();
  drawBase();
  drawLettersAtRest(0, 2);
  int ended = 1;
  // This group falls from right to left: letter 6 first, then 5, 4 and 3 with delays of 50, about
  // 141 and about 260 ms.
  for (int k = 6; k >= 3; --k)
    if (!dropLetter(k, t, 50 * std::pow(static_cast<float>(6 - k), 1.5f))) ended = 0;
  return ended;
}

int TLogoGO::Stage6() {
  const float k = static_cast<float>(timer.ticks()) / 500;
  drawBase();
  drawLettersAtRest(0, kLetters - 1);
  drawMotto(std::min(k, 1.0f));
  return k > 1 ? 1 : 0;
}

int TLogoGO::Stage7() {
  drawBase();
  drawLettersAtRest(0, kLetters - 1);
  drawMotto(1);
  return timer.ticks() > 1000 ? 1 : 0;
}

int TLogoGO::Stage8() {
  drawBase();
  drawLettersAtRest(0, kLetters - 1);
  drawMotto(1);
  blackCover(fade);
  // Raised after drawing, so the first frame is still uncovered. The value is left at 1 or more,
  // which is where stage9 begins its fade in.
  fade += kFadeStep * delta;
  if (fade < 1) return 0;
  plat::setClsColor(0, 0, 0);
  return 1;
}

int TLogoGO::stage9() {
  // Without a partner logo this stage and the next two end at once, having drawn nothing over the
  // black background set by Stage8.
  if (!showPartnerLogo) return 1;
  white(1);
  drawAt(playLogo, 512, 384);
  blackCover(fade);
  fade -= kFadeStep * delta;
  return fade <= 0 ? 1 : 0;
}

int TLogoGO::stage10() {
  if (!showPartnerLogo) return 1;
  white(1);
  drawAt(playLogo, 512, 384);
  if (timer.ticks() <= 1500) return 0;
  plat::flip();
  return 1;
}

int TLogoGO::stage11() {
  if (!showPartnerLogo) return 1;
  white(1);
  drawAt(playLogo, 512, 384);
  blackCover(fade);
  // Tested before the step, so the stage ends only after the cover has been drawn at full
  // strength.
  if (fade >= 1) return 1;
  fade += kFadeStep * delta;
  return 0;
}

// ---- the intro ----

void wgrajTytulowaMuzyczke() { titleMusic = plat::loadSound("sfx/inne/intr.ogg", false); }

// Only the music volume silences the intro: the mute setting is the level
// music's switch, and the intro plays before any level.
void zagrajTytulowaMuzyczke() {
  if (options.musicVol <= 0) return;
  _musicChannel = plat::cueSound(titleMusic);
  // The volume is set between cueing and resuming, so the music does not begin at another level.
  plat::setChannelVolume(_musicChannel, 0.2f * options.musicVol);
  plat::resumeChannel(_musicChannel);
}

void stopTytulowaMuzyczke() {
  // There is no channel when the music volume was 0 and nothing was started.
  if (_musicChannel) plat::stopChannel(_musicChannel);
}

int Logo_go() {
  {
    TLogoGO logo;
    // The music is read before the logo's clock starts, so that reading it
    // takes no time from the first stage, and it plays from the first frame.
    wgrajTytulowaMuzyczke();
    logo.timer.reset();
    zagrajTytulowaMuzyczke();
    plat::setClsColor(180, 200, 220);
    for (;;) {
      plat::cls();
      deltaUpdate();
      if (logo.Draw() == 1) break;
      namespace key = plat::key;
      // Setting the stage directly leaves the timer running, which does no harm because stages 8
      // and 11 depend on fade alone. From stage 9 the cover thus darkens again from its present
      // strength.
      if (plat::keyDown(key::Space) || plat::keyDown(key::Enter) || plat::mouseDown(1)) {
        // The complete logo always shows while it fades out; only a
        // developer skips the partner logo too.
        if (logo.stage < 8)
          logo.stage = 8;
        else if (logo.stage > 8 && developerMarker())
          logo.stage = 11;
      }
      plat::flip(1);
    }
  }
  plat::cls();
  plat::flip();
  plat::setClsColor(0, 0, 0);
  // Drops the key or click that skipped the intro, so that it does not act on the next screen.
  plat::flushMouse();
  plat::flushKeys();
  stopTytulowaMuzyczke();
  return 0;
}
