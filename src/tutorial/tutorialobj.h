#pragma once

// The context tutorial's per-frame hooks for the screen that hosts it. They
// do nothing until the tutorial itself is built.
int _updateTutorial(void* screen);
int _drawTutorial(void* screen);
