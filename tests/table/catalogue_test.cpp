/*
 * Checks the card, wild-card and background loaders, first on the shipped catalogues and then on
 * small files written to a temporary directory. The loaders fill shared global lists, which the
 * lookups by id, rank and suit then search, and they print their problems to stdout, so the tests
 * capture that output around each load. Since the lists outlive a load, a test that reads its own
 * files replaces what later lookups find.
 */
#include <gtest/gtest.h>

#include <set>

#include "../platform/temp_dir.h"
#include "game_data.h"
#include "platform/headless/headless.h"
#include "times_in.h"

using Catalogue = GameData;

// The capital letters A, K, Q and J have fixed values, and other text is read as a leading number:
// " 7" gives 7, "9x" stops at the x and gives 9, and a lower-case "k" has no digits and gives 0.
TEST(CardRank, SeqNFollowsTheRankText) {
  struct Case {
    const char* nazwa;
    int seqN;
  } cases[] = {{"A", 14}, {"K", 13}, {"Q", 12}, {"J", 11}, {"10", 10}, {"2", 2},
               {"a", 0},  {"k", 0},  {"", 0},   {" 7", 7}, {"-3", -3}, {"9x", 9}};
  for (const auto& c : cases) EXPECT_EQ(seqNFromNazwa(c.nazwa), c.seqN) << c.nazwa;
}

TEST_F(Catalogue, ShippedCataloguesLoadWithoutAProblem) {
  testing::internal::CaptureStdout();
  loadCards();
  loadSpecCards();
  loadBackGrounds();
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out.find("Napotkano problem"), std::string::npos) << out;

  ASSERT_EQ(cardsList.size(), 52u);
  // The ids 101 to 105 looked up below need at least five entries here.
  ASSERT_GE(rsCardsList.size(), 5u);
  EXPECT_EQ(specCardsList.size(), 52u);
  // The first thirteen definitions are thirteen distinct ranks.
  std::set<std::string> ranks;
  for (int i = 0; i < 13; ++i) ranks.insert(cardsList[static_cast<size_t>(i)]->nazwa);
  EXPECT_EQ(ranks.size(), 13u);
  for (const auto& cd : cardsList) {
    ASSERT_TRUE(cd->img) << cd->id;
    // Frames count from 0, so a frame equal to the number of frames would already lie past the end
    // of the strip.
    EXPECT_LT(cd->frame, plat::imageFrames(cd->img));
    EXPECT_GE(cd->kolor, 1);
    EXPECT_LE(cd->kolor, 4);
  }
  for (int id = 101; id <= 105; ++id) ASSERT_TRUE(getCardDataByID(id)) << id;
  EXPECT_EQ(getCardDataByID(104)->nazwa, getCardDataByID(105)->nazwa);
  for (const auto& img : TCard::reversImg) EXPECT_TRUE(img);
  EXPECT_TRUE(TCard::mask);
  for (int b = 1; b <= 4; ++b) EXPECT_TRUE(TCard::bonusImg[static_cast<size_t>(b)]);
  EXPECT_TRUE(collidePoint);
  for (int id = 1; id <= 4; ++id) {
    auto bg = getBackground(id);
    ASSERT_TRUE(bg) << id;
    // check has to run before the size is read, as it is the step that looks for the picture named
    // by url.
    bg->check();
    EXPECT_EQ(plat::imageWidth(bg->img), 1024);
    EXPECT_EQ(plat::imageHeight(bg->img), 768);
  }
}

TEST_F(Catalogue, IdsAreRoutedByTheirRange) {
  TempDir dir;
  // Five entries give three ordinary cards: 7, 100 and the second 7. Id 101 goes to rsCardsList
  // and c5 is dropped. Id 100 marks the border: it is an ordinary card, but the simple deck takes
  // only ids below 100.
  dir.write("cards.dat",
            "cards {\n imgs = 1\n img1 = \"none.png\", \"0\"\n i = 1000000\n"
            " c1 {\n  id = 7\n  img = 1\n  nazwa = \"K\"\n  kolor = 2\n }\n"
            " c2 {\n  id = 100\n  img = 1\n  nazwa = \"5\"\n  kolor = 1\n }\n"
            " c3 {\n  id = 101\n  img = 1\n  nazwa = \"S\"\n }\n"
            " c4 {\n  id = 7\n  img = 1\n  nazwa = \"Q\"\n  kolor = 2\n }\n"
            " c5 {\n  id = 9\n  img = 3\n  nazwa = \"4\"\n }\n}\n");
  dir.write("spec.dat",
            "cards {\n imgs = 1\n img1 = \"none.png\", \"72 100 1\"\n i = 1\n"
            " c1 {\n  id = 55\n  img = 1\n  nazwa = \"A\"\n }\n}\n");
  // Emptied by hand so that front() below can only be the id 101 read from this file.
  rsCardsList.clear();
  testing::internal::CaptureStdout();
  loadCards(dir / "cards.dat");
  loadSpecCards(dir / "spec.dat");
  std::string out = testing::internal::GetCapturedStdout();

  // The huge count reads only the entries present; the one naming no image is left out.
  ASSERT_EQ(cardsList.size(), 3u);
  // c5 names image 3 while imgs is 1. That differs from a number within imgs whose entry is
  // absent, which leaves the card in the list without a picture, as imggap.dat shows further down.
  EXPECT_NE(out.find("Napotkano problem : card c5"), std::string::npos) << out;
  EXPECT_EQ(getCardDataByID(7)->nazwa, "K");  // the first of two with one id
  EXPECT_EQ(getCardDataByID(101), rsCardsList.front());
  EXPECT_EQ(getCardDataByID(55), nullptr);  // wild-card definitions are found only as such
  EXPECT_EQ(getSpecCardData(55)->seqN, 14);
  // This lookup ignores the case of the rank, unlike seqNFromNazwa, which gives 0 for "k".
  EXPECT_EQ(getCardData("k", 2), getCardDataByID(7));
  EXPECT_EQ(getCardData("K", 3), nullptr);
  auto deck = createSimpleDeck();  // every ordinary definition below id 100, in order
  ASSERT_EQ(deck.size(), 2u);
  EXPECT_EQ(deck[0]->id, 7);
  EXPECT_EQ(deck[1]->id, 7);
  EXPECT_NE(deck[0], deck[1]);
  EXPECT_EQ(getCardDataByID(7), getCardDataByID(7));  // the catalogue's own object
}

// Each catalogue reads its entries by their numbers: an entry missing from the numbering is said
// once and reads as an empty entry at its own number (a card without a picture is left out), and
// the entries after it are all there.
TEST_F(Catalogue, EntriesAfterAGapInTheNumberingAreRead) {
  const std::string strip = "\"gfx/cards/deck.png\", \"72 100 52\"";
  TempDir dir;
  dir.write("gap.dat",
            "cards {\n imgs = 1\n img1 = " + strip +
                "\n i = 3\n"
                " c1 {\n  id = 1\n  img = 1\n  nazwa = \"A\"\n  kolor = 1\n }\n"
                " c3 {\n  id = 3\n  img = 1\n  frame = 2\n  nazwa = \"3\"\n  kolor = 1\n }\n}\n");
  dir.write("imggap.dat", "cards {\n imgs = 3\n img1 = " + strip + "\n img3 = " + strip +
                              "\n i = 2\n c1 {\n  id = 1\n  img = 3\n  nazwa = \"A\"\n }\n"
                              " c2 {\n  id = 2\n  img = 2\n  nazwa = \"2\"\n }\n}\n");
  // An absent background keeps its place as an entry with id 0, so this file yields 0 and 7, while
  // an absent card adds nothing to its list.
  dir.write("bg.dat",
            "backGrounds {\n i = 2\n bg2 {\n  id = 7\n  url = \"gfx/backgrounds/b.jpg\"\n }\n}\n");
  // The count is cut to 10000: bg1 keeps its id 1 and the other 9999 entries read as id 0. The gap
  // from bg2 to bg10000 is reported as one range, not line by line.
  dir.write("huge.dat", "backgrounds {\n i = 1000000000\n bg1 {\n  id = 1\n }\n}\n");
  std::vector<int> hugeIds(10000, 0);
  hugeIds[0] = 1;
  const struct {
    const char* what;
    int (*load)(const std::string&);
    std::string file;
    std::vector<int> ids;  // of the list the reader fills
    std::vector<std::string> problems;
  } cases[] = {
      {"cards", loadCards, dir / "gap.dat", {1, 3}, {"gap.dat: cards::c2 is missing"}},
      {"wild cards", loadSpecCards, dir / "gap.dat", {1, 3}, {"gap.dat: cards::c2 is missing"}},
      // A card naming the missing image has no picture; one naming the image after it has its.
      {"images", loadCards, dir / "imggap.dat", {1, 2}, {"imggap.dat: cards::img2 is missing"}},
      {"backgrounds",
       loadBackGrounds,
       dir / "bg.dat",
       {0, 7},
       {"bg.dat: backGrounds::bg1 is missing"}},
      {"a huge count",
       loadBackGrounds,
       dir / "huge.dat",
       hugeIds,
       {"huge.dat: backgrounds::i is 1000000000, more than 10000",
        "huge.dat: backGrounds::bg2 to backGrounds::bg10000 are missing"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    rsCardsList.clear();
    testing::internal::CaptureStdout();
    c.load(c.file);
    const std::string out = testing::internal::GetCapturedStdout();
    std::vector<int> ids;
    // The loader itself tells which global list to read, so a row with a new loader needs a branch
    // here too.
    if (c.load == loadBackGrounds)
      for (const auto& bg : backGrounds) ids.push_back(bg->id);
    else
      for (const auto& cd : c.load == loadCards ? cardsList : specCardsList) ids.push_back(cd->id);
    EXPECT_EQ(ids, c.ids);
    size_t lines = 0;
    for (const auto& p : c.problems) {
      EXPECT_NE(out.find("Napotkano problem : " + dir.path() + "/" + p), std::string::npos) << out;
      ++lines;
    }
    // Finding each expected message does not rule out extra ones; the total count does.
    EXPECT_EQ(timesIn(out, "Napotkano problem"), lines) << out;
  }
  // Searches the current cardsList on each call and gives an empty pointer when id 3 is absent, so
  // the ASSERT has to come before its fields are read.
  const auto three = [&] {
    for (const auto& cd : cardsList)
      if (cd->id == 3) return cd;
    return TCardDataPtr{};
  };
  loadCards(dir / "gap.dat");
  ASSERT_TRUE(three());
  EXPECT_EQ(three()->frame, 2);
  EXPECT_TRUE(three()->img);
  loadCards(dir / "imggap.dat");
  EXPECT_TRUE(cardsList[0]->img);   // image 3
  EXPECT_FALSE(cardsList[1]->img);  // image 2, missing
  // The shipped catalogues again, for the tests that follow.
  rsCardsList.clear();
  loadCards();
  loadSpecCards();
  loadBackGrounds();
}

TEST_F(Catalogue, AMissingBackgroundPictureIsReportedOnce) {
  auto bg = std::make_shared<TBackground>();
  bg->id = 9;
  bg->url = "gfx/backgrounds/none.jpg";
  plat::headless::clearMessages();
  // Five calls stand for five frames: a failed load must be remembered, or the message would come
  // once a frame.
  for (int frame = 0; frame < 5; ++frame) bg->check();
  ASSERT_EQ(plat::headless::messages().size(), 1u);
  EXPECT_EQ(plat::headless::messages()[0].text,
            "Backgroud file 'gfx/backgrounds/none.jpg' not found!");
  EXPECT_FALSE(bg->img);
}
