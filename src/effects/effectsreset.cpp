/*
 * Clears the shared lists directly, without calling destroy(), the step that credits a particle's
 * bonus.
 */
#include "effects/effectsreset.h"

#include "effects/bonusbow.h"
#include "effects/caption.h"
#include "effects/konfetti.h"
#include "effects/particle.h"

void resetEffects() {
  captionsList.clear();
  particlesList.clear();
  emittersList.clear();
  TKonfetti::reset();
}
