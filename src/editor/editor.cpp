#include "editor/editor.h"

TEditor editor;

void TEditor::setup() {}

std::string TEditor::mainLoop() { return "MAIN-MENU"; }
