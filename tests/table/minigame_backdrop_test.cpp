#include <gtest/gtest.h>

#include "minigames/backdrop.h"
#include "table/maingame.h"

// The mini-games lie below the table and reach it only through its
// registration: without it a mini-game opened with no screen (a match event)
// would show nothing behind the panel.
TEST(MiniGameBackdrop, TheTableStandsBehindTheMiniGames) {
  mainGame.installHooks();
  EXPECT_EQ(miniGameTable, &mainGame);
}
