// Picking, matching and scoring: pairs by rank, sequences, the pass
// multiplier, points and goals. The multiplier and every award are single
// precision floats, truncated toward zero where they become points.

#include <algorithm>

#include "cards/tablehelpers.h"
#include "datafile/delta.h"
#include "datafile/numeric.h"
#include "effects/bonusbow.h"
#include "effects/caption.h"
#include "effects/captionimg.h"
#include "effects/particle.h"
#include "levels/level.h"
#include "levels/mecz.h"
#include "levels/team.h"
#include "platform/system.h"
#include "profiles/profile.h"
#include "sound/globalsnd.h"
#include "table/maingame.h"
#include "table/rules.h"

namespace {

using tablehelp::trunc;

// The match whose score the goals change: the profile's own, which is the
// table's during play; the table's when no profile plays.
std::shared_ptr<TMecz> scoredMatch(const std::shared_ptr<TMecz>& table) {
  auto profile = currentProfile();
  if (profile && profile->mecz) return profile->mecz;
  return table;
}

// False also when there is no match, profile or team, and callers then treat the player as side B.
bool playerIsSideA(const std::shared_ptr<TMecz>& m) {
  auto profile = currentProfile();
  return m && profile && profile->team && profile->team == m->sideA;
}

}  // namespace

// Special cards are tried first, then wild cards not yet in play, and only then the ordinary pick.
// A first click picks a card, a second click on it drops it, and a click on another card either
// matches it or moves the pick there.
int TMainGame::clickCard(const TCardPtr& card) {
  if (!card) return 0;
  _prepareHint();
  if (clickRealySpecialCard(card) != 0) {
    picked = nullptr;
    return 0;
  }
  if (card->spec != 0 && card->state == CardState::None) {
    clickSpecCard(card);
    return 0;
  }
  // A wild card chosen earlier stands in as the first card of the pair when nothing is picked.
  if (specClicked != card && !picked) picked = specClicked;
  if (!picked) {
    picked = card;
    specClicked = nullptr;
    return 0;
  }
  if (card == picked) {
    picked = nullptr;
    specClicked = nullptr;
    return 0;
  }
  // Call this once per attempt: on a match it also plays sounds, checks bonuses and counts the
  // match.
  if (matchCards(picked, card) == 0) {
    picked = card;
    specClicked = nullptr;
    return 0;
  }
  ++movesCounter;
  TDim spot0 = getEraseDim(0), spot1 = getEraseDim(1);
  // Recorded before the erase, sequence and score steps change anything. addScore looks for this
  // pair's record at the end of zapis, so no other record may come between.
  zdarzenie(Z_MatchCards(picked, card, spot0, spot1));
  // Must be read before matchSequence or matchSequenceReset overwrites lastSeqN. After 7, the
  // values 6, 7 and 8 continue the run; 14 and 2 also adjoin.
  bool continues = matchSequenceRight(card) != 0;
  if (!continues) eraseErasedCards();
  TCardPtr first = picked;
  first->erase(&spot0, 0);
  card->erase(&spot1, 0);
  // Runs before scoring, so a pair that ends a long run is already paid at the raised dPass. With
  // dPass 0.5, a pair of matching colour earns 75 and 37.5, shown as 75 and 37, for a total of
  // 112.
  if (continues)
    matchSequence(card);
  else
    matchSequenceReset(card);

  // The lines stand in a column from 40 px above the card down, 40 px apart.
  const auto score = tablerules::scorePair(first->cd.get(), card->cd.get(), dPass, continues);
  const float x = card->dim.x, y = card->dim.y;
  float offset = -40;
  for (const auto& line : score.lines) {
    addScoreCaption(line.value, line.kind, trunc(x), trunc(y + offset));
    offset += 40;
  }
  addScore(score.total, card, first);
  picked = nullptr;
  specClicked = nullptr;
  return 0;
}

int TMainGame::matchCards(const TCardPtr& first, const TCardPtr& second) {
  if (!first || !second || !first->cd || !second->cd) return 0;
  if (first->cd->nazwa != second->cd->nazwa) return 0;
  globalSnd.playMySound("kick" + std::to_string(plat::rand(0, 4)));
  deckCount = 0;
  checkIfBonus(first);
  checkIfBonus(second);
  // seqCombo does not include the present pair yet, so a run's full length is read when the pair
  // after it is matched.
  if (seqCombo > bestPass) bestPass = seqCombo;
  globalSnd.playMySound("match-cards");
  if (trace) plat::print("SEQ COMBO : " + std::to_string(seqCombo));
  globalSnd.playSequence(seqCombo);
  globalSnd.playMySound("deck");
  ++matchesCounter;
  return 1;
}

int TMainGame::matchSequenceRight(const TCardPtr& card) {
  if (!card || !card->cd) return 0;
  return tablerules::continuesSequence(card->cd->seqN, lastSeqN) ? 1 : 0;
}

int TMainGame::matchSequence(const TCardPtr& card) {
  // Taken before the increment, so the caption shows once per run: with minPassCombo 3, on the
  // step from 3 to 4.
  const bool reachesLongPass = seqCombo == minPassCombo;
  lastSeqN = card && card->cd ? card->cd->seqN : 0;
  ++seqCombo;
  sequenceCard = card ? card->cd : nullptr;
  if (reachesLongPass) {
    globalSnd.playPassComment(pickedCommentator, 1);
    captionIf(captionimg::longPass, 512, 184, 2000, false);
  }
  return 0;
}

int TMainGame::matchSequenceReset(const TCardPtr& card) {
  lastSeqN = card && card->cd ? card->cd->seqN : 0;
  sequenceCard = card ? card->cd : nullptr;
  // The ended run is paid before seqCombo drops to 1, since giveSequencePass works out the raise
  // from it. The new run already counts this card's pair.
  if (seqCombo > minPassCombo) {
    giveSequencePass();
    globalSnd.playMySound("kick" + std::to_string(plat::rand(0, 4)));
  }
  seqCombo = 1;
  return 0;
}

int TMainGame::giveSequencePass() {
  // Raises dPass by 0.1 plus 0.1 for each step beyond minPassCombo, up to maxPass: a run of 5 with
  // a minimum of 3 adds 0.3.
  dPass = tablerules::sequencePass(dPass, seqCombo, minPassCombo, maxPass);
  showWyniki();
  dKickFrame = 8;
  globalSnd.playPassComment(pickedCommentator, 1);
  createClockBow(524, 688, 370, 724, &bowsList);
  if (dPass > bestMultiplier) bestMultiplier = dPass;
  return 0;
}

int TMainGame::theSameColor(const TCardDataPtr& a, const TCardDataPtr& b) {
  return tablerules::sameColour(a.get(), b.get()) ? 1 : 0;
}

int TMainGame::addScoreCaption(int value, const std::string& kind, int x, int y) {
  int label = 0;
  if (kind == "PERFECT")
    label = 1;
  else if (kind == "COLOR")
    label = 0;
  else if (kind == "POINTS")
    label = 2;
  else if (kind == "SEQ")
    label = 3;
  createTextCaption(label, value, static_cast<float>(x), static_cast<float>(y), 0, nullptr);
  return 0;
}

// With two cards the points travel in two bows and no total changes here; without them they are
// credited at once.
int TMainGame::addScore(int points, const TCardPtr& card1, const TCardPtr& card2) {
  if (card1 && card2) {
    // The second bow carries the remainder, so an odd award stays whole: 75 splits into 37 and 38.
    const int half = points / 2;
    auto b1 = createScoreBow(trunc(card1->dim.x), trunc(card1->dim.y), 923, 65, &bowsList, half);
    auto b2 =
        createScoreBow(trunc(card2->dim.x), trunc(card2->dim.y), 923, 65, &bowsList, points - half);
    // The pair's undo record cancels the bows when the pair is taken back
    // before they land.
    if (!zapis.empty() && zapis.back()->typ == recordtype::matchNormal) {
      auto& r = *zapis.back();
      if ((r.card1 == card1 && r.card2 == card2) || (r.card1 == card2 && r.card2 == card1))
        r.bows = {b1, b2};
    }
    return 0;
  }
  if (level) level->score += points;
  // The editor's test run plays without a match: the level keeps its score
  // and no goal can fall.
  if (!mecz) return 0;
  // A goal needs more than the goal score, and the excess is kept: at 900 of 1000, adding 150
  // scores and leaves 50, while adding 100 does not score. One call gives one goal at most.
  if (tablerules::scorePoints(*mecz, points, getGoalScore())) goal();
  return 0;
}

// The threshold belongs to the opposing team, so it varies with the opponent.
int TMainGame::getGoalScore() {
  if (!mecz) return 0;
  auto opponent = playerIsSideA(mecz) ? mecz->sideB : mecz->sideA;
  return opponent ? opponent->goalScore : 0;
}

int TMainGame::goal() {
  globalSnd.playGoalComment(pickedCommentator, 1);
  auto m = scoredMatch(mecz);
  const bool sideA = playerIsSideA(m);
  if (m) ++(sideA ? m->wynik1 : m->wynik2);
  // The level keeps its own tally, which takeBackLevel subtracts from the match on a retry.
  if (level) ++(sideA ? level->wynik1 : level->wynik2);
  globalSnd.playMySound("good" + std::to_string(plat::rand(0, 2)));
  captionIf(plat::rand(captionimg::win1, captionimg::win3), 512, 384, 3000, true);
  captionIf(captionimg::goal, 512, 184, 2000, false);
  showWyniki();
  return 0;
}

int TMainGame::goalOpponent() {
  captionIf(plat::rand(captionimg::bad1, captionimg::bad3), 512, 384, 2000, true);
  captionIf(captionimg::opponentGoal, 512, 184, 2000, false);
  globalSnd.playOpponentGool(pickedCommentator, 1);
  auto m = scoredMatch(mecz);
  const bool sideA = playerIsSideA(m);
  if (m) ++(sideA ? m->wynik2 : m->wynik1);
  if (level) ++(sideA ? level->wynik2 : level->wynik1);
  showWyniki();
  return 0;
}

int TMainGame::removeScore(int points) {
  for (int i = 0; i < 55; ++i) {
    const int a = plat::rand(-10, 10);
    const int b = plat::rand(-10, 10);
    createFallParticle(static_cast<float>(923 + a), static_cast<float>(65 + b));
  }
  // Only the points towards the next goal stop at zero; allScore and the level's score can go
  // negative, and goals already scored stand.
  if (mecz) tablerules::losePoints(*mecz, points);
  if (level) level->score -= points;
  return 0;
}

// Changes the target only; _updatePass moves the displayed pass towards it.
int TMainGame::addPass(float amount) {
  dPass = tablerules::raisePass(dPass, amount, maxPass);
  return 0;
}

int TMainGame::removePass(float amount) {
  dPass = tablerules::lowerPass(dPass, amount);
  return 0;
}

// The kick plays first: kickFrame climbs to dKickFrame, and passing it resets both to 0. The shown
// pass holds still until then, and afterwards closes on dPass by 0.05 per unit of delta.
int TMainGame::_updatePass() {
  if (kickFrame < dKickFrame) {
    kickFrame += 0.3f * delta;
    if (kickFrame > dKickFrame) {
      kickFrame = 0;
      dKickFrame = 0;
    }
  }
  if (kickFrame > dKickFrame) kickFrame = std::max(dKickFrame, kickFrame - 0.3f * delta);
  if (kickFrame == 0) {
    if (pass < dPass)
      pass = std::min(dPass, pass + 0.05f * delta);
    else if (pass > dPass)
      pass = std::max(dPass, pass - 0.05f * delta);
  }
  return 0;
}

int TMainGame::levelWynikGracza() {
  if (!level) return 0;
  return playerIsSideA(mecz) ? level->wynik1 : level->wynik2;
}

// Mirror of levelWynikGracza; both must use the same side test, or the two tallies could show the
// same team.
int TMainGame::levelWynikWroga() {
  if (!level) return 0;
  return playerIsSideA(mecz) ? level->wynik2 : level->wynik1;
}
