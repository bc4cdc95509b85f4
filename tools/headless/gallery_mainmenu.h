#pragma once

// The main menu at rest (veil cleared, bars in, logo down, buttons shown), for
// the screens drawn over it.
void settleMainMenu();
