#include "tutorial/tutorialscreen.h"

TTutorialScreen tutorial;

void TTutorialScreen::setup() {}
