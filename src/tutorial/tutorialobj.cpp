#include "tutorial/tutorialobj.h"

int _updateTutorial(void*) { return 0; }
int _drawTutorial(void*) { return 0; }
