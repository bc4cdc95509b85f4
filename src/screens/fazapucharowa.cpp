#include "screens/fazapucharowa.h"

TFazaPucharowa fazaPucharowa;

void TFazaPucharowa::setup() {}

std::string TFazaPucharowa::mainLoop() { return "TABELE"; }
