#include "screens/questcontinue.h"

TQuestContinue questContinue;

void TQuestContinue::setup() {}
