#include "levels/mecz.h"

#include "levels/queststate.h"

int TMecz::wynikGracza() const {
  auto player = currentPlayerTeam();
  return (player && sideA == player) ? wynik1 : wynik2;
}

int TMecz::wynikWroga() const {
  auto player = currentPlayerTeam();
  return (player && sideA == player) ? wynik2 : wynik1;
}
