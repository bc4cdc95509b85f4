#include "gui/guiselector.h"

// Nothing here: a selector that must forget its option ids once the GUI has
// taken a click overrides this.
void TGuiSelector::_clean() {}
