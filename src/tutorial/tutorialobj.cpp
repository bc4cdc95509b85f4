#include "tutorial/tutorialobj.h"

TTutorialObj tutorialObj;

void TTutorialObj::setup() {}

int _updateTutorial(void*) { return 0; }
int _drawTutorial(void*) { return 0; }
