#include "table/autoplayer.h"

#include <algorithm>

#include "datafile/listutil.h"
#include "datafile/numeric.h"
#include "levels/level.h"
#include "levels/mecz.h"
#include "levels/team.h"
#include "platform/headless/headless.h"
#include "platform/system.h"
#include "profiles/profile.h"
#include "table/maingame.h"
#include "table/tablestates.h"

namespace {

int id(const TCardPtr& c) { return c && c->cd ? c->cd->id : 0; }

bool atRest(const TCardPtr& c) {
  return c->state == CardState::None || c->state == CardState::Normal;
}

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
  s.specClicked = game_.specClicked;
  s.records = game_.zapis.size();
  s.fan = profile ? profile->specCards.size() : 0;
  s.shuffling = game_._shuffle;
  s.reshuffles = profile ? profile->CReshuffle : 0;
  s.undos = profile ? profile->CUndo : 0;
  return s;
}

void TAutoPlayer::tally() {
  auto profile = currentProfile();
  if (!profile) return;
  // A counter drops only when its bonus is spent; a bonus found raises it.
  if (tallied_) {
    shuffles += std::max(0, reshufflesLeft_ - profile->CReshuffle);
    undos += std::max(0, undosLeft_ - profile->CUndo);
  }
  tallied_ = true;
  reshufflesLeft_ = profile->CReshuffle;
  undosLeft_ = profile->CUndo;
  // A held wild card matched flies to the erase pile ("ERASE", or "ERASE-3"
  // when the sequence breaks meanwhile) for 50 frames; a discarded or
  // destroyed one never flies in those states. Taken back and played again,
  // it counts again.
  std::set<const TCard*> flying;
  for (const auto& c : game_.erasedCards)
    if (c->spec != 0 && (c->state == CardState::Erase || c->state == CardState::Erase3))
      flying.insert(c.get());
  for (const TCard* c : flying)
    if (!matchedWild_.count(c)) ++fanPlays;
  matchedWild_ = std::move(flying);
}

bool TAutoPlayer::inFan(const TCardPtr& card) const {
  auto profile = currentProfile();
  return profile && contains(profile->specCards, card);
}

bool TAutoPlayer::idle() const {
  if (game_.state != TableState::Game || !game_.level) return false;
  if (game_.nothingIsHappening() == 0) return false;
  for (const auto& c : game_.level->listaRezerwowych)
    if (!atRest(c)) return false;
  return true;
}

void TAutoPlayer::aim(Target target, const TCardPtr& card, int x, int y) {
  before_ = signature();
  lastTarget_ = target;
  lastCard_ = card;
  checkLast_ = true;
  plat::headless::postMove(x, y);
  plat::headless::postClick(1);
  ++clicks;
}

void TAutoPlayer::clickCard(const TCardPtr& card) {
  if (inFan(card)) return clickFan(card);
  aim(Target::Card, card, truncInt(card->dim.x), truncInt(card->dim.y));
}

void TAutoPlayer::clickFan(const TCardPtr& card) {
  // The left part of a fan card: its right neighbour lies over the rest.
  aim(Target::Fan, card, truncInt(card->dim.x) - 28, truncInt(card->dim.y) - 30);
}

void TAutoPlayer::clickDeck() {
  TDim d = game_.level->getDeckDim();
  aim(Target::Deck, nullptr, truncInt(d.x), truncInt(d.y));
}

void TAutoPlayer::clickButton(Target button) {
  // Where the table's layout puts the button (its position is its centre); a
  // layout without it gets a click on nothing, and the move is made directly.
  const auto item =
      game_.Gui ? game_.Gui->getItem(button == Target::Shuffle ? "shuffle" : "back") : nullptr;
  if (item)
    aim(button, nullptr, truncInt(item->dim.x), truncInt(item->dim.y));
  else
    aim(button, nullptr, 0, 0);
}

void TAutoPlayer::beforeFrame() {
  tally();
  if (!idle()) return;
  auto& level = *game_.level;
  auto profile = currentProfile();

  if (checkLast_) {
    checkLast_ = false;
    if (signature() == before_) {
      // The click reached nothing it could change: make the move directly.
      ++directMoves;
      switch (lastTarget_) {
        case Target::Card:
          game_.clickCard(lastCard_);
          break;
        case Target::Fan:
          lastCard_->state = CardState::PullUp;  // as under the pointer
          game_.clickSpecCardUse(lastCard_);
          break;
        case Target::Deck:
          game_.giveDeckCard();
          break;
        case Target::Shuffle:
          game_.shuffle();
          break;
        case Target::Back:
          game_.cofnij();
          break;
      }
      return;
    }
  }

  auto faceUp = [&](const TCardPtr& c) {
    if (inFan(c)) return c->isSpecFree() != 0;
    return c->side == 1 && atRest(c) &&
           (contains(level.cards, c) || contains(level.listaRezerwowych, c));
  };

  if (pending_) {
    TCardPtr second = pending_;
    pending_ = nullptr;
    if ((game_.picked || game_.specClicked) && faceUp(second)) {
      clickCard(second);
      return;
    }
  }
  if (game_.picked) {  // a pick the plan no longer needs: put it down
    clickCard(game_.picked);
    return;
  }
  if (game_.specClicked) {  // the same for a fan choice
    clickFan(game_.specClicked);
    return;
  }
  for (const auto& c : level.cards)
    if (c->spec && c->side == 1 && atRest(c) && !tried_.count(c.get())) {
      tried_.insert(c.get());
      clickCard(c);
      return;
    }
  for (const auto& c : level.cards)
    if (!c->spec && c->side == 1 && atRest(c) &&
        (id(c) == cardid::event || id(c) == cardid::enemyAttack)) {
      clickCard(c);
      return;
    }
  if (passive) {
    if (level.isDeckCard()) clickDeck();
    return;
  }
  for (const auto& pair : game_.getPairesList()) {
    if (!faceUp(pair->card1) || !faceUp(pair->card2)) continue;
    // A held wild card is chosen in the fan first, then its table partner.
    const bool fanSecond = inFan(pair->card2);
    const TCardPtr& first = fanSecond ? pair->card2 : pair->card1;
    pending_ = fanSecond ? pair->card1 : pair->card2;
    if (inFan(first) && TMainGame::trace) plat::print("AUTO : WILD CARD " + first->cd->nazwa);
    clickCard(first);
    return;
  }
  TCardPtr substitute, ordinary;
  for (const auto& c : level.cards) {
    if (c->spec || c->side != 1 || !atRest(c)) continue;
    if (id(c) == cardid::substitute && !substitute) substitute = c;
    if (id(c) > 0 && !cardid::isSpecial(id(c)) &&
        (!ordinary || (ordinary->helpDeck && !c->helpDeck)))
      ordinary = c;
  }
  if (substitute && ordinary) {
    pending_ = ordinary;
    clickCard(substitute);
    return;
  }
  // No pair in view. Once a level, a deal that brought nothing is taken back
  // (the same card comes again), and covered cards are reshuffled.
  if (!undoTried_ && profile && profile->CUndo > 0 && !game_.zapis.empty() &&
      game_.zapis.back()->typ == recordtype::addDeck && game_.zapis.back()->card1 &&
      game_.zapis.back()->card1->state == CardState::Normal) {
    undoTried_ = true;
    if (TMainGame::trace) plat::print("AUTO : BACK");
    clickButton(Target::Back);
    return;
  }
  const auto covered = std::count_if(level.cards.begin(), level.cards.end(), [](const TCardPtr& c) {
    return c->helpDeck == 0 && c->side == 0;
  });
  if (!shuffleTried_ && profile && profile->CReshuffle > 0 && covered >= 3) {
    shuffleTried_ = true;
    if (TMainGame::trace) plat::print("AUTO : SHUFFLE");
    clickButton(Target::Shuffle);
    return;
  }
  if (level.isDeckCard()) clickDeck();
}

void TMainGame::autoPlay(TAutoInput& input) {
  // A fresh player for every level the table is given: what it tried and
  // planned belongs to the level before.
  static std::unique_ptr<TAutoPlayer> player;
  static const TLevel* playing = nullptr;
  if (!player || playing != level.get()) {
    player = std::make_unique<TAutoPlayer>(*this);
    playing = level.get();
  }
  player->passive = input.losing;
  player->beforeFrame();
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
  autoinput::install(input_);
}

TAutoPlaySession::~TAutoPlaySession() { autoinput::uninstall(); }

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
  player_->tally();
  result.wynik = result.finished ? mainGame.finish() : mainGame.wynik;
  result.points = level->score;
  result.goalsFor = mainGame.levelWynikGracza();
  result.goalsAgainst = mainGame.levelWynikWroga();
  result.moves = mainGame.movesCounter;
  result.fanPlays = player_->fanPlays;
  result.shuffles = player_->shuffles;
  result.undos = player_->undos;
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
