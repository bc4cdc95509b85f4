// The wild-card fan: order, place angles, points on the arc, admission.
#include <cmath>

#include "datafile/vcmfile.h"
#include "profile_fixture.h"

namespace {

using FanTest = ProfileTest;

TEST_F(FanTest, PlaceAnglesAndRestPoints) {
  TProfile p;
  struct Case {
    int place;
    float angle;
    int x, y;
  };
  const Case cases[] = {{0, 220.0f, 797, 781},
                        {6, 230.615385f, 902, 755},
                        {12, 241.230769f, 1024, 734},
                        {13, 243.0f, 1046, 731}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.place);
    EXPECT_NEAR(TProfile::getSpecCardRotation(c.place), c.angle, 1e-4);
    TCard card;
    card.scK = TProfile::getSpecCardRotation(c.place);
    TDim at = p.countSpecCardPos(card);
    EXPECT_EQ(at.x, c.x);
    EXPECT_EQ(at.y, c.y);
  }
  EXPECT_EQ(TProfile::getSpecCardRotation(0), 220.0f);
  // A lift of 0.2 with a back 100 pixels high: 20 pixels above the rest point.
  TCard lifted;
  lifted.scK = 220;
  lifted.specOdl = 0.2f;
  lifted.revers = TCard::reversImg[0];
  EXPECT_EQ(p.countSpecCardPos(lifted).y, 761);
}

TEST_F(FanTest, AdmissionSortsAndRefusesAHeldRank) {
  TProfile p;
  p.specCards = {wildCard(5, 0, 0), wildCard(9, 0, 0)};
  p.setWildCardsPosition();
  auto held5 = p.specCards[0], held9 = p.specCards[1];
  EXPECT_EQ(held9->dscK, TProfile::getSpecCardRotation(1));

  auto same = wildCard(9, 0, 0);
  EXPECT_FALSE(p.getSpecCardFlyPosition(same));
  EXPECT_EQ(p.specCards.size(), 2u);
  EXPECT_EQ(p.haveSpecCard(*same), held9);

  auto lower = wildCard(7, 0, 0);
  lower->revers = TCard::reversImg[0];
  auto landing = p.getSpecCardFlyPosition(lower);
  ASSERT_TRUE(landing);
  ASSERT_EQ(p.specCards.size(), 3u);
  EXPECT_EQ(p.specCards[1], lower);
  EXPECT_EQ(lower->scK, TProfile::getSpecCardRotation(1));
  EXPECT_EQ(lower->specOdl, 1.0f);
  EXPECT_EQ(held9->dscK, TProfile::getSpecCardRotation(2));  // one place further on
  EXPECT_EQ(held5->dscK, TProfile::getSpecCardRotation(0));
  // It lands one back-image height above the rest point of its place.
  TCard rest;
  rest.scK = lower->scK;
  EXPECT_EQ(landing->y, p.countSpecCardPos(rest).y - 100);

  // One card per value 1..16; a second card of a value and a value outside drop out.
  auto stray = wildCard(1, 0, 0);
  stray->cd = std::make_shared<TCardData>();
  stray->cd->seqN = 17;
  p.specCards.push_back(stray);
  p.specCards.push_back(wildCard(5, 0, 0));
  p.sortSpecCards();
  EXPECT_EQ(p.specCards.size(), 3u);
  EXPECT_EQ(p.getSpecCard(42), nullptr);

  TProfile empty;
  empty.setWildCardsPosition();
  EXPECT_TRUE(empty.specCards.empty());
}

// The held wild cards are read by their numbers: one missing from the file costs only itself, said
// once, and those after it come back with their own numbers.
TEST_F(FanTest, WildCardsAfterAGapInTheFileAreKept) {
  auto p = makeProfile("Gap", 12);
  p->specCards = {wildCard(2, 801, 777), wildCard(5, 870, 760), wildCard(11, 950, 741)};
  ASSERT_TRUE(p->save());
  auto file = loadVCMFile(p->url);
  auto& held = file->getGroup({"profile", "wildCards", ""})->_listaGrup;
  ASSERT_EQ(held.size(), 3u);
  held.erase(held.begin() + 1);  // c2
  ASSERT_TRUE(file->save(p->url));

  testing::internal::CaptureStdout();
  const auto back = loadProfile(*p);
  const std::string out = testing::internal::GetCapturedStdout();
  ASSERT_TRUE(back);
  std::vector<int> ids, numbers;
  for (const auto& card : back->specCards) {
    ids.push_back(card->cd->id);
    numbers.push_back(card->numer);
  }
  EXPECT_EQ(ids, (std::vector<int>{2, 11}));
  EXPECT_EQ(numbers, (std::vector<int>{1, 3}));
  EXPECT_NE(out.find("Napotkano problem : " + p->url + ": profile::wildCards::c2 is missing\n"),
            std::string::npos)
      << out;
  EXPECT_EQ(out.find("Napotkano problem", out.find("Napotkano problem") + 1), std::string::npos)
      << out;
}

}  // namespace
