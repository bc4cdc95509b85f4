#include "minigames/eventeffects.h"

#include "cards/card.h"
#include "platform/system.h"
#include "profiles/profile.h"

int event_fan_on_field() {
  auto profile = currentProfile();
  if (!profile || profile->specCards.empty()) return 0;
  const int n = plat::rand(1, static_cast<int>(profile->specCards.size()));
  auto card = profile->specCards[static_cast<size_t>(n - 1)];
  if (card) card->destroyMe(nullptr, 0);
  return 0;
}
