#pragma once

class TMainGame;

// Connects the level summary and the out-of-moves dialog, which lie in
// libraries below the table, to the table they are drawn over.
void connectTableOverlays(TMainGame& table);
