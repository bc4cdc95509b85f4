#include "screens/popup.h"

TPopUp myPopUp;

void TPopUp::setup() {}
