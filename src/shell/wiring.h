#pragma once

#include <string>
#include <vector>

// The game's one place where the code lower in the library order is connected
// to the code above it: the shell's hooks to the profiles and the sound, the
// GUI's click sounds, the menus to the credits, the help pages and the
// mini-games, the tournament to its shoot-out, and the cards, levels,
// profiles, effects, panels and overlays to the card table and the tutorial.
// The start-up calls it before anything is loaded; calling it again connects
// the same again.
void connectHooks();

// One hook slot: its name ("struct.slot") and whether something is connected.
struct THookSlot {
  std::string name;
  bool connected = false;
};

// Every hook slot of the game, each named once. A slot left empty makes its
// caller silently do nothing, so after connectHooks every one must be connected.
std::vector<THookSlot> hookSlots();
