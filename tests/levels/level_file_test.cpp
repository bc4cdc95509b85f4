/*
 * Checks what a level keeps when it goes through a file and what the reader makes of old, damaged
 * or oversized ones. A case either fills a TLevel and saves it, or writes the level text by hand,
 * into a temporary folder, then reads it with loadLevel and compares the fields. The reader
 * reports trouble on standard output and still returns a level, so most hand-written cases capture
 * the output around the load and look for the problem line. Table cases overwrite the same c.lvl
 * for each row, so a row must write its file before loading it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../platform/temp_dir.h"
#include "datafile/vcmfile.h"
#include "level_fixture.h"
#include "times_in.h"

using LevelFile = LevelTest;

// The fields get values that differ from what an empty level reads, and minimum and maximum mostly
// differ too, so a field that is skipped or swapped with its neighbour shows up. A field newly
// added to the format needs a value here and a check below.
TEST_F(LevelFile, SaveAndLoadKeepTheLevel) {
  TempDir dir;
  auto level = std::make_shared<TLevel>();
  level->id = 12;
  level->deckX = 300;
  level->deckY = 650;
  level->deckImg = 1;
  level->spots = 4;
  level->setBackground(3);
  level->wildShotMin = 1, level->wildShotMax = 2;
  level->wildCardsMin = 0, level->wildCardsMax = 3;
  level->bonusShuffleMin = 1, level->bonusShuffleMax = 3;
  level->bonusUndoMin = 2, level->bonusUndoMax = 4;
  level->bonusRetryMin = 0, level->bonusRetryMax = 1;
  level->bonusRestoreMin = 1, level->bonusRestoreMax = 1;
  level->cardsCounter = 37;
  level->score = 1450;
  level->wynik1 = 2;
  level->wynik2 = 1;
  level->pointsAtStart = 640;
  level->fewestCardsLeft = 12;
  auto a = addCard(level, 5, 100.25f, 200, 0);
  a->rot = 12.5f;
  a->bonusC = 3;
  // The last argument puts this card on help deck 1, while the card before it, with 0, belongs to
  // the layout. The two kinds are treated differently when allCards is filled on loading.
  auto b = addCard(level, 104, 400, 300, 1);
  b->spec = 1;
  auto reserve = std::make_shared<TCard>();
  reserve->cd = getCardDataByID(9);
  reserve->dim.x = 100.7f;
  reserve->dim.y = 40.2f;
  level->listaRezerwowych.push_back(reserve);
  // One card stands in the deck twice, so the list must keep repeats and not collapse to distinct
  // cards.
  level->deck = {getCardDataByID(1), getCardDataByID(102), getCardDataByID(1)};
  ASSERT_TRUE(level->save(dir / "a.lvl"));

  auto text = dir.read("a.lvl");
  // The text itself is checked because the round trip alone would not notice a change in the
  // number format: fractions are written with seven decimals.
  EXPECT_NE(std::string(text.begin(), text.end()).find("12.5000000"), std::string::npos);

  auto back = loadLevel(dir / "a.lvl");
  EXPECT_EQ(back->id, 12);
  EXPECT_EQ(back->deckX, 300);
  EXPECT_EQ(back->deckY, 650);
  EXPECT_EQ(back->deckImg, 1);
  EXPECT_EQ(back->spots, 4);
  // Stops the case if the count is wrong, since spot[3] is read next. Spots stand 90 apart to the
  // right of the deck, so the fourth is at 300 + 4 * 90 = 660.
  ASSERT_EQ(back->spot.size(), 4u);
  EXPECT_EQ(back->spot[3].x, 660);
  EXPECT_EQ(back->backGround, getBackground(3));
  EXPECT_EQ(back->wildShotMax, 2);
  EXPECT_EQ(back->wildCardsMax, 3);
  EXPECT_EQ(back->bonusShuffleMin, 1);
  EXPECT_EQ(back->bonusUndoMax, 4);
  EXPECT_EQ(back->bonusRetryMax, 1);
  EXPECT_EQ(back->bonusRestoreMin, 1);
  EXPECT_EQ(back->cardsCounter, 37);
  EXPECT_EQ(back->score, 1450);
  EXPECT_EQ(back->wynik1, 2);
  EXPECT_EQ(back->wynik2, 1);
  EXPECT_EQ(back->pointsAtStart, 640);
  EXPECT_EQ(back->fewestCardsLeft, 12);
  ASSERT_EQ(back->cards.size(), 2u);
  EXPECT_FLOAT_EQ(back->cards[0]->dim.x, 100.25f);
  EXPECT_FLOAT_EQ(back->cards[0]->rot, 12.5f);
  EXPECT_EQ(back->cards[0]->bonusC, 3);
  EXPECT_EQ(back->cards[0]->cd, getCardDataByID(5));
  EXPECT_EQ(back->cards[1]->helpDeck, 1);
  // The number is the card's place in the file, counted from 1, and the help-deck card takes one
  // like the others.
  EXPECT_EQ(back->cards[1]->numer, 2);
  EXPECT_EQ(back->cards[1]->level.lock(), back);
  ASSERT_EQ(back->allCards.size(), 1u);  // help-deck cards have no layout place
  // The layout place holds the turn in whole degrees, so 12.5 becomes 12, and in h the card's
  // number in the file.
  EXPECT_EQ(back->allCards[0].w, 12);
  EXPECT_EQ(back->allCards[0].h, 1);
  ASSERT_EQ(back->allowedSpec.size(), 1u);
  ASSERT_EQ(back->listaRezerwowych.size(), 1u);
  // Reserve cards keep whole pixels only: 100.7 and 40.2 lose their fractions, where a card on the
  // table keeps 100.25. They also come back face up.
  EXPECT_EQ(back->listaRezerwowych[0]->dim.x, 100);
  EXPECT_EQ(back->listaRezerwowych[0]->dim.y, 40);
  EXPECT_EQ(back->listaRezerwowych[0]->side, 1);
  ASSERT_EQ(back->deck.size(), 3u);
  EXPECT_EQ(back->deck[1], getCardDataByID(102));
  // Loading fills deckPom with the same cards in the same order as the deck.
  EXPECT_EQ(back->deckPom, back->deck);
}

// A level not yet played, or saved before a retry knew the points it began
// with and the clock its fewest cards, writes neither and reads both as not
// known.
TEST_F(LevelFile, StartingPointsAndFewestCardsAreKeptOnlyOnceKnown) {
  TempDir dir;
  auto level = std::make_shared<TLevel>();
  ASSERT_TRUE(level->save(dir / "a.lvl"));
  auto text = dir.read("a.lvl");
  const std::string written(text.begin(), text.end());
  // The file's key for pointsAtStart is startPoints, a different word from the field, so the
  // search has to use the key.
  EXPECT_EQ(written.find("startPoints"), std::string::npos);
  EXPECT_EQ(written.find("fewestCardsLeft"), std::string::npos);
  auto back = loadLevel(dir / "a.lvl");
  EXPECT_EQ(back->pointsAtStart, -1);
  EXPECT_EQ(back->fewestCardsLeft, -1);

  // -1 stands for not known, so the writer has to tell it apart from 0. A plain test for non-zero
  // would drop these two values, and they would come back as -1.
  level->pointsAtStart = 0;  // 0 is known: a match without points
  level->fewestCardsLeft = 0;
  ASSERT_TRUE(level->save(dir / "b.lvl"));
  back = loadLevel(dir / "b.lvl");
  EXPECT_EQ(back->pointsAtStart, 0);
  EXPECT_EQ(back->fewestCardsLeft, 0);
}

// A level saved in mid-play by the game before it started every level with an
// empty matched-cards pile may hold the pile's pair (level::pile::*): the
// level reads as it is, the pile's keys ignored without a word, and a level
// written now keeps no pile.
TEST_F(LevelFile, AMatchedPileInTheFileIsIgnored) {
  // Each row is only the pile group; the rest of the file is the same for all. The unknown card 77
  // is the telling row: in a cards group that id brings a problem line, so silence here shows that
  // the pile's cards are not even looked up.
  struct Case {
    const char* name;
    const char* pile;
  } cases[] = {
      {"a pair, as it was written", " pile {\n  i = 2\n  p1 = 5\n  p2 = 104\n }\n"},
      {"one card", " pile {\n  i = 1\n  p1 = 5\n }\n"},
      {"an unknown card", " pile {\n  i = 2\n  p1 = 5\n  p2 = 77\n }\n"},
  };
  TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The deck at (512, 700) leaves room for its spots. A deck that did not would add a problem
    // line of its own and fail the check for silence.
    dir.write("c.lvl",
              std::string("level {\n settings {\n  deckX = 512\n  deckY = 700\n }\n") +
                  " cards {\n  i = 1\n  card1 {\n   id = 3\n   dim = 300, 200, 0\n  }\n }\n" +
                  c.pile + "}\n");
    testing::internal::CaptureStdout();
    auto back = loadLevel(dir / "c.lvl");
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.find("Napotkano problem"), std::string::npos) << out;
    ASSERT_EQ(back->cards.size(), 1u);
    EXPECT_EQ(back->cards[0]->cd, getCardDataByID(3));
    // Saving the level just loaded shows that the pile was not carried along in memory either: the
    // word may not occur anywhere in the new file.
    ASSERT_TRUE(back->save(dir / "again.lvl"));
    const auto again = dir.read("again.lvl");
    EXPECT_EQ(std::string(again.begin(), again.end()).find("pile"), std::string::npos);
  }
}

TEST_F(LevelFile, ReadingOlderAndDamagedFiles) {
  // A deck with room for four help-deck spots (without one the spots of a
  // deck at 0, 0 lie off the top of the table).
#define DECK " deckX = 400\n deckY = 400\n"
  // The expected values follow a load of text. An old xdeckImg counts only when deckImg is absent,
  // even if deckImg is 0. deckC is held to 2 to 4, so 9 gives 4 and 1 gives 2. Of two cardsCount
  // numbers the second is the counter, and a lone 37 leaves it at 0. Upper-case keys read the
  // same. A stated count is no promise: entries that are absent or unknown are left out and the
  // others stay, so a deck stating 4 with only d1 and d4 gives 2.
  struct Case {
    const char* name;
    const char* text;
    int deckImg, spots, cardsCounter, cards, deck;
    const char* problem;  // expected in the output, or ""
  } cases[] = {
      {"older holder key", "level {\n settings {\n" DECK " xdeckImg = 1\n }\n}\n", 1, 2, 0, 0, 0,
       ""},
      {"writer's key wins", "level {\n settings {\n" DECK " deckImg = 0\n xdeckImg = 1\n }\n}\n", 0,
       2, 0, 0, 0, ""},
      {"spots clamped high", "level {\n settings {\n" DECK " deckC = 9\n }\n}\n", 0, 4, 0, 0, 0,
       ""},
      {"spots clamped low", "level {\n settings {\n" DECK " deckC = 1\n }\n}\n", 0, 2, 0, 0, 0, ""},
      {"single cardsCount", "LEVEL {\n SETTINGS {\n" DECK " CARDSCOUNT = 37\n }\n}\n", 0, 2, 0, 0,
       0, ""},
      {"two cardsCount", "level {\n settings {\n" DECK " cardsCount = 0, 37\n }\n}\n", 0, 2, 37, 0,
       0, ""},
      {"unknown card skipped",
       "level {\n cards {\n  i = 2\n  card1 {\n   id = 77\n  }\n  card2 {\n   id = 3\n  }\n }\n}\n",
       0, 2, 0, 1, 0, "Napotkano problem : level card 1"},
      {"huge counts",
       "level {\n cards {\n  i = 99999999\n }\n deck {\n  i = 1e9\n  d1 = 4\n }\n}\n", 0, 2, 0, 0,
       1, "c.lvl: level::deck::d2 to level::deck::d500 are missing"},
      // Entries are read by their numbers: one missing costs only itself.
      {"a gap in the cards",
       "level {\n cards {\n  i = 3\n  card1 {\n   id = 3\n  }\n  card3 {\n   id = 4\n  }\n }\n}\n",
       0, 2, 0, 2, 0, "c.lvl: level::cards::card2 is missing\n"},
      {"a gap in the deck", "level {\n deck {\n  i = 4\n  d1 = 4\n  d4 = 5\n }\n}\n", 0, 2, 0, 0, 2,
       "c.lvl: level::deck::d2 to level::deck::d3 are missing\n"},
      {"unknown deck entry", "level {\n deck {\n  i = 2\n  d1 = 0\n  d2 = 4\n }\n}\n", 0, 2, 0, 0,
       1, "Napotkano problem : level deck entry 1"},
      {"unknown background", "level {\n settings {\n background = 42\n }\n}\n", 0, 2, 0, 0, 0,
       "Napotkano problem : level background 42"},
      {"unknown reserve card", "level {\n rezerwowi {\n  i = 1\n  rez1 = 77\n }\n}\n", 0, 2, 0, 0,
       0, "Napotkano problem : level reserve card 1"},
      {"deck far out", "level {\n settings {\n  deckX = 1e10\n  deckY = -1e10\n }\n}\n", 0, 2, 0, 0,
       0, "Napotkano problem : level deck lies off the table"},
      // A level that cannot be read would be played as an empty table, won at once.
      {"empty file", "", 0, 2, 0, 0, 0, "c.lvl is damaged: it holds no level"},
      {"no level group", "cup {\n id = 7\n}\n", 0, 2, 0, 0, 0,
       "c.lvl is damaged: it holds no level"},
      {"broken braces", "level {\n cards {\n  i = 1\n  card1 {\n   id = 3\n }\n", 0, 2, 0, 0, 0,
       "c.lvl is damaged: it cannot be read"},
  };
#undef DECK
  TempDir dir;
  for (const auto& c : cases) {
    dir.write("c.lvl", c.text);
    // Capturing starts right before the load and ends right after it, so the text belongs to this
    // row alone. No fatal check may come in between, or the capture would stay open.
    testing::internal::CaptureStdout();
    auto level = loadLevel(dir / "c.lvl");
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(level->deckImg, c.deckImg) << c.name;
    EXPECT_EQ(level->spots, c.spots) << c.name;
    EXPECT_EQ(static_cast<int>(level->spot.size()), c.spots) << c.name;
    EXPECT_EQ(level->cardsCounter, c.cardsCounter) << c.name;
    EXPECT_EQ(static_cast<int>(level->cards.size()), c.cards) << c.name;
    EXPECT_EQ(static_cast<int>(level->deck.size()), c.deck) << c.name;
    // No row has a valid reserve card; the one row that names a reserve uses the unknown id 77,
    // which must not leave an empty entry behind.
    EXPECT_TRUE(level->listaRezerwowych.empty()) << c.name;
    // Holds for each row because none names a known background: the unknown 42 falls back to
    // background 1, like a file that says nothing.
    EXPECT_EQ(level->backGround, getBackground(1)) << c.name;
    EXPECT_LE(std::abs(level->deckX), 4096) << c.name;  // the spots stay in whole pixels
    EXPECT_LE(std::abs(level->deckY), 4096) << c.name;
    // An empty text means the row must load without a problem line. Otherwise only the given part
    // has to occur, and further messages are allowed.
    if (*c.problem)
      EXPECT_NE(out.find(c.problem), std::string::npos) << c.name << ": " << out;
    else
      EXPECT_EQ(out.find("Napotkano problem"), std::string::npos) << c.name << ": " << out;
  }
}

// A card dealt on a help-deck spot off the table can be neither seen nor
// clicked: the reader takes the spots that fit beside the deck, with a
// problem line, and moves a deck that leaves no room for the two that dealing
// needs.
TEST_F(LevelFile, HelpDeckSpotsOffTheTableAreLeftOut) {
  // deckX, deckY and deckC go into the file; spots, wantX and wantY are what the level ends up
  // with. From 700 the third spot is at 970 and fits, but the fourth at 1060 does not, so 3 are
  // taken. From 950 not even two fit, so the deck moves to 802, where the second spot is at 802 +
  // 180 = 982 and its right edge exactly at 1024. When the deck has to move, as in the row with y
  // 760, only two spots are taken even if 3 were asked for.
  struct Case {
    int deckX, deckY, deckC;
    int spots, wantX, wantY;
    const char* problem;  // expected in the output, or ""
  } cases[] = {
      {790, 650, 2, 2, 790, 650, ""},
      {790, 650, 4, 2, 790, 650,
       "level asks for 4 help-deck spots, but beside its deck at (790, 650) only 2 fit on the "
       "table: 2 are taken"},
      {700, 650, 4, 3, 700, 650, "only 3 fit"},
      {622, 650, 4, 4, 622, 650, ""},
      {-48, 56, 4, 4, -48, 56, ""},
      {950, 650, 2, 2, 802, 650,
       "level help-deck spots beside its deck at (950, 650) lie off the table: the deck moves to "
       "(802, 650)"},
      {400, 760, 3, 2, 400, 712, "the deck moves to (400, 712)"},
      {400, 10, 2, 2, 400, 56, "the deck moves to (400, 56)"},
      {-200, 300, 2, 2, -48, 300, "the deck moves to (-48, 300)"},
  };
  TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.deckX) + ", " + std::to_string(c.deckY) + " with " +
                 std::to_string(c.deckC));
    dir.write("c.lvl", "level {\n settings {\n deckX = " + std::to_string(c.deckX) +
                           "\n deckY = " + std::to_string(c.deckY) +
                           "\n deckC = " + std::to_string(c.deckC) + "\n }\n}\n");
    testing::internal::CaptureStdout();
    auto level = loadLevel(dir / "c.lvl");
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(level->spots, c.spots);
    EXPECT_EQ(level->deckX, c.wantX);
    EXPECT_EQ(level->deckY, c.wantY);
    ASSERT_EQ(static_cast<int>(level->spot.size()), c.spots);
    // The rule behind the table: a spot's whole rectangle, not just its centre, lies within 1024 x
    // 768, and touching the border is allowed.
    for (const auto& s : level->spot) {
      EXPECT_GE(s.x - TLevel::spotW / 2, 0);
      EXPECT_LE(s.x + TLevel::spotW / 2, 1024);
      EXPECT_GE(s.y - TLevel::spotH / 2, 0);
      EXPECT_LE(s.y + TLevel::spotH / 2, 768);
    }
    if (*c.problem)
      EXPECT_NE(out.find(c.problem), std::string::npos) << out;
    else
      EXPECT_EQ(out.find("Napotkano problem"), std::string::npos) << out;
  }
}

// A level holds at most kLevelListLimit entries in each list: a file stating
// more is read up to the limit with one word per list, and is not taken for
// a level the game or the editor wrote.
TEST_F(LevelFile, ListsLongerThanALevelHoldsAreCut) {
  // Builds a level with the given list lengths and every entry valid, so any problem line in the
  // output comes from the lengths alone. The stated i always equals the number of entries written.
  const auto file = [](int cards, int reserves, int deck) {
    // The shipped levels' deck, with room for its spots.
    std::string text =
        "level {\n settings {\n  deckX = 790\n  deckY = 650\n }\n rezerwowi {\n  i = " +
        std::to_string(reserves) + "\n";
    for (int n = 1; n <= reserves; ++n)
      text += "  rez" + std::to_string(n) + " = 9, " + std::to_string(n % 90) + ", 40\n";
    text += " }\n cards {\n  i = " + std::to_string(cards) + "\n";
    for (int n = 1; n <= cards; ++n)
      text += "  card" + std::to_string(n) + " {\n   id = 4\n   dim = 300, 200, 0\n  }\n";
    text += " }\n deck {\n  i = " + std::to_string(deck) + "\n";
    for (int n = 1; n <= deck; ++n) text += "  d" + std::to_string(n) + " = 5\n";
    return text + " }\n}\n";
  };
  // The expected messages below spell out 500, 501 and 507, so they have to change together with
  // the limit.
  const int most = kLevelListLimit;
  struct Case {
    int cards, reserves, deck;
    std::vector<std::string> problems;
  } cases[] = {
      {most, most, most, {}},
      {most + 1, 0, 0, {"level::cards::i is 501, more than 500"}},
      {0, most + 1, 0, {"level::rezerwowi::i is 501, more than 500"}},
      {3, 2, most + 1, {"level::deck::i is 501, more than 500"}},
      {most + 7, most + 7, most + 7, {"cards::i is 507", "rezerwowi::i is 507", "deck::i is 507"}},
  };
  TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.cards) + " " + std::to_string(c.reserves) + " " +
                 std::to_string(c.deck));
    dir.write("c.lvl", file(c.cards, c.reserves, c.deck));
    // The check works on the parsed file, before a level is made of it. A list of exactly 500
    // still fits; a single list of 501 is enough for the answer no.
    EXPECT_EQ(levelListsFit(*loadVCMFile(dir / "c.lvl")), c.problems.empty());
    testing::internal::CaptureStdout();
    auto level = loadLevel(dir / "c.lvl");
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(static_cast<int>(level->cards.size()), std::min(c.cards, most));
    EXPECT_EQ(static_cast<int>(level->listaRezerwowych.size()), std::min(c.reserves, most));
    EXPECT_EQ(static_cast<int>(level->deck.size()), std::min(c.deck, most));
    for (const auto& problem : c.problems) EXPECT_NE(out.find(problem), std::string::npos) << out;
    // The count is exact: one line for each list that is too long, not one for each entry beyond
    // the limit. With three lists of 507 that makes 3 lines, not 21.
    EXPECT_EQ(timesIn(out, "Napotkano problem"), c.problems.size()) << out;
  }
}

// A card far outside the table (a broken or hostile file) is reported and
// left out; the cards around it keep their numbers in the file.
TEST_F(LevelFile, CardsOffTheTableAreLeftOut) {
  // The bound is 4096 to either side, itself included. 4096.5 must fail, so the check has to see
  // the number before its fraction is dropped, or a reserve card there would pass as 4096. 1e39 is
  // more than a float can hold and must be left out like any other far value.
  struct Case {
    const char* dim;
    bool kept;
  } cases[] = {
      {"938, 575, 0", true},      {"-4096, 4096, 30", true}, {"4096.5, 10, 0", false},
      {"10, -4097, 0", false},    {"1e9, 300, 0", false},    {"300, 1e38, 0", false},
      {"-1e38, -1e38, 0", false}, {"1e39, 300, 0", false},
  };
  TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.dim);
    const std::string card = std::string("  card2 {\n   id = 4\n   dim = ") + c.dim + "\n  }\n";
    // The same text serves the reserve card, so both readers are held to the same bound. Its third
    // number, the turn of a table card, does not stop a reserve from being kept.
    const std::string reserve =
        std::string(" rezerwowi {\n  i = 1\n  rez1 = 9, ") + c.dim + "\n }\n";
    dir.write("c.lvl", "level {\n" + reserve +
                           " cards {\n  i = 3\n  card1 {\n   id = 3\n   dim = 100, 100, 0\n  }\n" +
                           card + "  card3 {\n   id = 5\n   dim = 200, 100, 0\n  }\n }\n}\n");
    testing::internal::CaptureStdout();
    auto level = loadLevel(dir / "c.lvl");
    const std::string out = testing::internal::GetCapturedStdout();
    ASSERT_EQ(level->cards.size(), c.kept ? 3u : 2u);
    // The last card is number 3 whether or not card 2 was left out: numbers come from the key in
    // the file, not from the place in the list. The layout entry must carry the same number.
    EXPECT_EQ(level->cards.back()->numer, 3);
    EXPECT_EQ(level->allCards.back().h, 3);
    EXPECT_EQ(level->listaRezerwowych.size(), c.kept ? 1u : 0u);
    EXPECT_EQ(out.find("Napotkano problem : level card 2 lies off the table") != std::string::npos,
              !c.kept)
        << out;
    EXPECT_EQ(out.find("Napotkano problem : level reserve card 1 lies off the table") !=
                  std::string::npos,
              !c.kept)
        << out;
  }
}

// The caller gets a level and not a null pointer, so it can be used without a check. It has the
// default two spots, 90 apart from a deck at 0, and background 1.
TEST_F(LevelFile, AMissingFileGivesAnEmptyLevel) {
  auto level = loadLevel("data/levels/no-such-level.lvl");
  EXPECT_TRUE(level->cards.empty());
  EXPECT_TRUE(level->deck.empty());
  EXPECT_TRUE(level->listaRezerwowych.empty());
  EXPECT_EQ(level->deckX, 0);
  EXPECT_EQ(level->id, 0);
  ASSERT_EQ(level->spot.size(), 2u);
  EXPECT_EQ(level->spot[0].x, 90);
  EXPECT_EQ(level->spot[1].x, 180);
  EXPECT_EQ(level->backGround, getBackground(1));
}
