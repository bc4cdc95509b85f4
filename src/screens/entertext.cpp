#include "screens/entertext.h"

TEnterText enterText;

void TEnterText::setup() {}
