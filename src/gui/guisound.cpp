/*
 * Passes each sound request to its hook when one is set.
 */
#include "gui/guisound.h"

GuiSoundHook guiClickHook = nullptr;
GuiSoundHook guiOverHook = nullptr;

void guiClickSound() {
  if (guiClickHook) guiClickHook();
}

void guiOverSound() {
  if (guiOverHook) guiOverHook();
}
