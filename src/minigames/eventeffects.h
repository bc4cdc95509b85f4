#pragma once

// The effects of the match events on the card table, one function per event
// id; each returns 0. The event panel applies the picked card's event after it
// has closed; the card table's developer key F runs the fan on the field.

int event_Goal();
int event_Red_Card();
int event_Yellow_Card();
int event_Free_Kick();
int event_Penalty_Kick();
int event_Audience();
int event_Red_Card_2();
int event_Yellow_Card_2();
int event_find_ball();
int event_turnover();
int event_great_coaching();
// One of the player's held wild cards, drawn at random, flies off and is
// gone; nothing happens when none is held.
int event_fan_on_field();
int event_own_goal();
int event_audience_frenzy();
int event_good_teamWork();

// The event of that id (eventid::goal to eventid::goodTeamWork); any other
// id does nothing.
int applyEvent(int id);

// Events that open a mini-game (free kick, penalty kick, find the ball).
bool isMiniGameEvent(int id);
// A mini-game event's effect from the game's result: a goal for a won kick,
// 500 points off for a ball not found.
int applyMiniGameResult(int id, bool won);

// A match event under way as the player leaves. Once the panel has picked
// its card, the event's outcome is fixed and is counted now, as the next
// frames would count it: the effect applied, and a mini-game the player
// leaves before winning it counts as not won (the kick not taken, the ball
// not found); a penalty whose ball is struck counts as its flight ends.
// Returns 1 then, the event played; 0 while no card is picked (the panel
// still opening or turning its cards), the event still to come.
int settleEventForLeaving();
