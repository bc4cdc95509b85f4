#pragma once

// The effects of the match events on the card table. Only the fan-on-field
// event is here yet: the card table's developer key F runs it.

// One of the player's held wild cards, drawn at random, flies off and is
// gone; nothing happens when none is held.
int event_fan_on_field();
