#pragma once

#include "platform/keys.h"

// Input, refreshed by pollSystem (flip polls too). Hit queries count the
// presses since the previous query of the same key or button and clear them.
// Held queries answer true while the key or button is down, and also for the
// rest of the frame in which it went down (a frame ends at flip's present):
// a press and release between two frames reads as held by that frame.
namespace plat {

void pollSystem();

int keyHit(int key);
bool keyDown(int key);
// The next typed character (a Unicode code point; also 8, 13 and 27 for
// Backspace, Enter and Escape), 0 when none waits.
int getChar();
void flushKeys();  // clears hits, down states and typed characters

// Buttons: 1 left, 2 right, 3 middle.
int mouseHit(int button);
bool mouseDown(int button);
int mouseX();  // physical pixels
int mouseY();
int mouseZ();  // wheel steps since the mouse was last flushed
void moveMouse(int x, int y);
void flushMouse();

bool appSuspended();  // focus lost or minimised
bool appTerminate();  // the window was closed or the system asked to quit

void showMouse();
void hideMouse();

}  // namespace plat
