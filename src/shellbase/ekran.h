#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "gui/gui.h"
#include "platform/pixmap.h"

// The base of every screen of the game, and of the sound manager and the
// context tutorial, which step once per frame like a screen. It runs the one
// frame loop every screen with a loop uses (`runLoop`; the loading screen and
// the match-start screen have none). The base declares no `mainLoop`:
// each screen's own passes `runLoop` its prepare and its control steps with
// its end test, and returns what its caller needs: for a screen the state
// machine runs, the next state (most return `wynik`; the result screens their
// `result_`, the more-games carousel and the help pages the main menu).
//
// The three animated values step toward their targets by rate x delta and come
// to rest exactly on them, so screens end their fades by testing value and
// target for equality.
struct TAutoInput;

class TEkran {
 public:
  TEkran();
  virtual ~TEkran();
  TEkran(const TEkran&) = delete;
  TEkran& operator=(const TEkran&) = delete;

  // Loads the screen's layout, images, fonts and texts once; the loading steps
  // call it. The base has nothing to load.
  virtual void setup();
  virtual void _drawGui();
  // A black veil of opacity `fade` over the whole virtual screen. It draws on
  // every call and leaves the drawing state as it set it (black, alpha `fade`).
  virtual void _drawFade();
  void _drawMouse();
  // Draws the screen behind (when there is one) and then sets the plain
  // drawing state at opacity `opacity` for what this screen draws over it. It
  // resets rather than scopes: the screen behind ends its drawing in any state.
  void _drawBehind(float opacity = 1);
  virtual void draw();
  virtual void _updatePer();
  virtual void _updateFade();
  void _updateAlpha();
  // Gives every widget the screen's alpha, then updates the layout.
  virtual void _updateGui();
  virtual void update();
  // Clears, draws the screen and grabs it, one pixel short of the virtual size.
  // Nothing in the game calls it; it stays as one of the class's named operations.
  plat::PixmapPtr _getMyScreen();
  // Fully shown, no veil.
  // Nothing in the game calls it; it stays as one of the class's named operations.
  void STANDARD_DATA();
  // The automatic player's answer while this screen is in front (see
  // shellbase/autoinput.h): posts this frame's clicks or keys, or nothing
  // while it waits. The base answers nothing and says so once per screen.
  virtual void autoPlay(TAutoInput& input);
  // Settles the frame factor before a loop whose first frame would otherwise
  // measure a long pause (25 refreshes, the last two close together).
  void _prepareDelta();

  std::string id = "Screen Object";
  std::string wynik;
  int _exit = 0;
  float alpha = 1.0f;
  float dAlpha = 1.0f;
  float fade = 0.0f;
  float dFade = 0.0f;
  float p = 0.0f;
  float dp = 0.0f;
  float aSpeed = 0.05f;
  float fSpeed = 0.05f;
  float pSpeed = 0.005f;
  TGuiPtr Gui;
  // The screen drawn behind this one (dialogs and overlays set it to the
  // screen that opened them). Screens live for the whole run, so it does not own.
  TEkran* ekran = nullptr;

  // Marks a screen's loop as running for as long as it lives: every modal
  // loop holds one, so `running()` lists the screens whose loops are open,
  // the one in front (taking the input) last. The runner's automatic player
  // reads it to answer the screen in front.
  class Running {
   public:
    explicit Running(TEkran& screen);
    ~Running();
    Running(const Running&) = delete;
    Running& operator=(const Running&) = delete;

   private:
    TEkran& screen_;
  };
  static const std::vector<TEkran*>& running();
  // The screen in front, or null outside every loop.
  static TEkran* inFront();

 protected:
  // One frame of the loop: clears the back buffer, runs `_updateAndDraw`,
  // flips, then `controls`, the screen's control steps and its end test,
  // which answers whether the loop goes on.
  bool runFrame(const std::function<bool()>& controls);
  // The modal loop of a screen. While it runs the screen is `Running`;
  // `prepare` comes first (a prepare that answers false ends the loop before
  // its first frame), then `runFrame` repeats until `controls` answers false.
  template <class Prepare>
  void runLoop(Prepare&& prepare, const std::function<bool()>& controls);
  // The same without a prepare step: for screens prepared before they run.
  void runLoop(const std::function<bool()>& controls);
  // A frame whose picture is not the screen's own (a transition inside a
  // running loop): clears, runs `body`, flips, then `controls`.
  bool runFrame(const std::function<void()>& body, const std::function<bool()>& controls);
  // The middle of every frame: `update`, then `draw`. A screen whose frame
  // wraps them in more steps overrides it.
  virtual void _updateAndDraw();
};

template <class Prepare>
void TEkran::runLoop(Prepare&& prepare, const std::function<bool()>& controls) {
  const Running inFront(*this);
  if constexpr (std::is_void_v<std::invoke_result_t<Prepare&>>)
    prepare();
  else if (!prepare())
    return;
  while (runFrame(controls)) {
  }
}

// One step of an animated value toward its target; it never passes the target.
void stepToward(float& value, float target, float rate);
