#pragma once

// The GUI's hooks into the sound manager. The container asks for a click
// sound when a screen learns of a click and for a hover sound when the pointer
// moves onto another widget. Until the sound manager sets them they do nothing.
using GuiSoundHook = void (*)();

extern GuiSoundHook guiClickHook;
extern GuiSoundHook guiOverHook;

void guiClickSound();
void guiOverSound();
