#pragma once

class TEkran;

// The card table, which lies above the mini-games: it registers its screen
// here when its hooks are installed, so a mini-game opened with no screen of
// its own shows the table behind itself. Null (nothing behind) until then.
extern TEkran* miniGameTable;

// What every mini-game draws first: the screen behind (the table when null),
// the event panel's darkening layer at the panel's own fade, and the event
// panel's picture centred on the screen at the mini-game's alpha.
void drawMiniGameBack(TEkran* behind, float alpha);
