#pragma once

// Every effect under way is dropped: captions, particles, emitters and
// confetti. The loaded pictures stay.
void resetEffects();
