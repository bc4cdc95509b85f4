#include "table/autoplayer.h"

#include <algorithm>

#include "datafile/numeric.h"
#include "levels/level.h"
#include "levels/mecz.h"
#include "levels/team.h"
#include "platform/headless/headless.h"
#include "profiles/profile.h"
#include "table/maingame.h"

namespace {

bool contains(const TCardList& list, const TCardPtr& c) {
  return std::find(list.begin(), list.end(), c) != list.end();
}

int id(const TCardPtr& c) { return c && c->cd ? c->cd->id : 0; }

bool atRest(const TCardPtr& c) { return c->state.empty() || c->state == "NORMAL"; }

}  // namespace

TAutoPlayer::Signature TAutoPlayer::signature() const {
  Signature s;
  s.picked = game_.picked;
  s.moves = game_.movesCounter;
  s.deck = game_.level->deck.size();
  s.cards = game_.level->cards.size();
  s.reserves = game_.level->listaRezerwowych.size();
  auto profile = currentProfile();
  s.restores = profile ? profile->CRestore : 0;
  s.state = game_.state;
  return s;
}

bool TAutoPlayer::idle() const {
  if (game_.state != "GAME" || !game_.level) return false;
  if (game_.nothingIsHappening() == 0) return false;
  for (const auto& c : game_.level->listaRezerwowych)
    if (!atRest(c)) return false;
  return true;
}

void TAutoPlayer::clickCard(const TCardPtr& card) {
  before_ = signature();
  lastCard_ = card;
  checkLast_ = true;
  plat::headless::postMove(truncInt(card->dim.x), truncInt(card->dim.y));
  plat::headless::postClick(1);
  ++clicks;
}

void TAutoPlayer::clickDeck() {
  before_ = signature();
  lastCard_ = nullptr;
  checkLast_ = true;
  TDim d = game_.level->getDeckDim();
  plat::headless::postMove(truncInt(d.x), truncInt(d.y));
  plat::headless::postClick(1);
  ++clicks;
}

void TAutoPlayer::beforeFrame() {
  if (!idle()) return;
  auto& level = *game_.level;

  if (checkLast_) {
    checkLast_ = false;
    if (signature() == before_) {
      // The click reached nothing it could change: make the move directly.
      ++directMoves;
      if (lastCard_) {
        if (lastCard_->spec) return;  // wild cards do nothing here yet
        game_.clickCard(lastCard_);
      } else {
        game_.giveDeckCard();
      }
      return;
    }
  }

  auto faceUp = [&](const TCardPtr& c) {
    return c->side == 1 && atRest(c) &&
           (contains(level.cards, c) || contains(level.listaRezerwowych, c));
  };

  if (pending_) {
    TCardPtr second = pending_;
    pending_ = nullptr;
    if (game_.picked && faceUp(second)) {
      clickCard(second);
      return;
    }
  }
  if (game_.picked) {  // a pick the plan no longer needs: put it down
    clickCard(game_.picked);
    return;
  }
  for (const auto& c : level.cards)
    if (c->spec && c->side == 1 && atRest(c) && !tried_.count(c.get())) {
      tried_.insert(c.get());
      clickCard(c);
      return;
    }
  for (const auto& c : level.cards)
    if (!c->spec && c->side == 1 && atRest(c) && (id(c) == 102 || id(c) == 103)) {
      clickCard(c);
      return;
    }
  for (const auto& pair : game_.getPairesList()) {
    if (!faceUp(pair->card1) || !faceUp(pair->card2)) continue;
    pending_ = pair->card2;
    clickCard(pair->card1);
    return;
  }
  TCardPtr substitute, ordinary;
  for (const auto& c : level.cards) {
    if (c->spec || c->side != 1 || !atRest(c)) continue;
    if (id(c) == 101 && !substitute) substitute = c;
    if (id(c) > 0 && id(c) < 101 && (!ordinary || (ordinary->helpDeck && !c->helpDeck)))
      ordinary = c;
  }
  if (substitute && ordinary) {
    pending_ = ordinary;
    clickCard(substitute);
    return;
  }
  if (level.isDeckCard()) clickDeck();
}

TAutoPlaySession::TAutoPlaySession(const std::string& levelFile) {
  if (teamsList.empty()) loadTeams();
  level = loadLevel(levelFile);
  auto match = std::make_shared<TMecz>();
  if (teamsList.size() >= 2) {
    match->sideA = teamsList[0];
    match->sideB = teamsList[1];
  }
  auto profile = std::make_shared<TProfile>();
  profile->team = match->sideA;
  profile->mecz = match;
  profile->levelId = 1;
  profile->meczID = 1;
  profile->questLevel = level;
  setCurrentProfile(profile);

  level->prepareAtStart(match->sideB);
  mainGame.setLevel(level, match);
  mainGame.prepare(0);
  player_ = std::make_unique<TAutoPlayer>(mainGame);
}

bool TAutoPlaySession::frame() {
  if (result.finished) return false;
  player_->beforeFrame();
  const bool more = mainGame.frame();
  cpu_ += mainGame.lastUpdateDrawMs;
  ++result.frames;
  if (!more) result.finished = true;
  return more;
}

TAutoPlayResult TAutoPlaySession::finish() {
  result.wynik = result.finished ? mainGame.finish() : mainGame.wynik;
  result.points = level->score;
  result.goalsFor = mainGame.levelWynikGracza();
  result.goalsAgainst = mainGame.levelWynikWroga();
  result.moves = mainGame.movesCounter;
  result.msPerFrame = result.frames > 0 ? cpu_ / result.frames : 0;
  return result;
}

TAutoPlayResult autoPlayLevel(const std::string& levelFile, int frameLimit,
                              const std::function<void(int frame)>& afterFrame) {
  TAutoPlaySession session(levelFile);
  while (frameLimit == 0 || session.result.frames < frameLimit) {
    const bool more = session.frame();
    if (afterFrame) afterFrame(session.result.frames);
    if (!more) break;
  }
  return session.finish();
}
