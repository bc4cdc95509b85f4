// The level file: what TLevel::save writes and loadLevel reads back.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "cards/tablehelpers.h"
#include "datafile/filecount.h"
#include "datafile/numeric.h"
#include "datafile/vcmfile.h"
#include "levels/level.h"
#include "platform/files.h"

namespace {

bool hasEntry(const TVCMFile& f, const std::string& key) { return !f.getString(key, 0).empty(); }

void setRange(TVCMFile& f, const std::string& key, int minimum, int maximum) {
  f.setFloat(key, static_cast<float>(minimum), 0);
  f.setFloat(key, static_cast<float>(maximum), 1);
}

void readRange(const TVCMFile& f, const std::string& key, int& minimum, int& maximum) {
  minimum = readInt(f, key, 0);
  maximum = readInt(f, key, 1);
}

const std::string kSettings = "level::settings::";
const std::string kCardsCount = "level::cards::i";
const std::string kReservesCount = "level::rezerwowi::i";
const std::string kDeckCount = "level::deck::i";

// Every level is laid out on the 1024x768 screen, and the editor places cards
// where the mouse points; a card this far out is a broken or hostile file,
// and left in it would only cost time in every uncovering pass.
constexpr float kTableReach = 4096;

bool onTable(float x, float y) {
  return std::isfinite(x) && std::isfinite(y) && std::fabs(x) <= kTableReach &&
         std::fabs(y) <= kTableReach;
}

std::string positionText(float x, float y) { return floatText(x) + ", " + floatText(y); }

}  // namespace

// ---- writing ----

void TLevel::_saveStandards(TVCMFile& f) const {
  f.setFloat(kSettings + "deckX", static_cast<float>(deckX));
  f.setFloat(kSettings + "deckY", static_cast<float>(deckY));
  f.setFloat(kSettings + "deckC", static_cast<float>(spots));
  f.setFloat(kSettings + "backGround", static_cast<float>(backGround ? backGround->id : 0));
  f.setFloat(kSettings + "deckImg", static_cast<float>(deckImg));
  setRange(f, kSettings + "wildShot", wildShotMin, wildShotMax);
  setRange(f, kSettings + "wildCards", wildCardsMin, wildCardsMax);
  setRange(f, kSettings + "bonusshuffle", bonusShuffleMin, bonusShuffleMax);
  setRange(f, kSettings + "bonusundo", bonusUndoMin, bonusUndoMax);
  setRange(f, kSettings + "bonusretry", bonusRetryMin, bonusRetryMax);
  setRange(f, kSettings + "bonusrestore", bonusRestoreMin, bonusRestoreMax);
  f.setFloat(kSettings + "cardsCount", static_cast<float>(cardsCounter), 1);
  // A level saved in mid-play (the profile's quest level) keeps what the
  // player has earned in it so far.
  f.setFloat(kSettings + "score", static_cast<float>(score));
  setRange(f, kSettings + "goals", wynik1, wynik2);
  if (pointsAtStart >= 0) f.setFloat(kSettings + "startPoints", static_cast<float>(pointsAtStart));
  if (fewestCardsLeft >= 0)
    f.setFloat(kSettings + "fewestCardsLeft", static_cast<float>(fewestCardsLeft));
}

void TLevel::_saveRezerwowi(TVCMFile& f) const {
  f.setFloat("level::rezerwowi::i", static_cast<float>(listaRezerwowych.size()));
  int n = 0;
  for (const auto& c : listaRezerwowych) {
    std::string key = "level::rezerwowi::rez" + std::to_string(++n);
    f.setFloat(key, static_cast<float>(c->cd ? c->cd->id : 0), 0);
    f.setFloat(key, c->dim.x, 1);
    f.setFloat(key, c->dim.y, 2);
  }
}

void TLevel::_saveCards(TVCMFile& f) const {
  f.setFloat("level::cards::i", static_cast<float>(cards.size()));
  int n = 0;
  for (const auto& c : cards) {
    std::string base = "level::cards::card" + std::to_string(++n) + "::";
    f.setFloat(base + "id", static_cast<float>(c->cd ? c->cd->id : 0));
    f.setFloat(base + "dim", c->dim.x, 0);
    f.setFloat(base + "dim", c->dim.y, 1);
    f.setFloat(base + "dim", c->rot, 2);
    f.setFloat(base + "helpDeck", static_cast<float>(c->helpDeck));
    f.setFloat(base + "spec", static_cast<float>(c->spec));
    if (c->bonusC) f.setFloat(base + "bonus", static_cast<float>(c->bonusC));
  }
}

void TLevel::_saveDeck(TVCMFile& f) const {
  f.setFloat("level::deck::i", static_cast<float>(deck.size()));
  int n = 0;
  for (const auto& d : deck)
    f.setFloat("level::deck::d" + std::to_string(++n), static_cast<float>(d ? d->id : 0));
}

bool TLevel::save(const std::string& path) const {
  TVCMFile f;
  f.setFloat("Level::id", static_cast<float>(id));
  _saveStandards(f);
  _saveRezerwowi(f);
  _saveCards(f);
  _saveDeck(f);
  return f.save(path);
}

void saveLevel(const TLevelPtr& level, const std::string& path) {
  if (level) level->save(path);
}

// ---- reading ----

namespace {

// A card dealt on a spot off the table could be neither seen nor clicked:
// only the spots that fit beside the deck are taken, and a deck too near the
// edge for the two that dealing needs moves in until they fit.
void _fitLevelSpots(TLevel& l) {
  const std::string deck = "(" + std::to_string(l.deckX) + ", " + std::to_string(l.deckY) + ")";
  const int fit = TLevel::spotsThatFit(l.deckX, l.deckY, l.spots);
  if (fit == l.spots) return;
  if (fit >= 2) {
    reportProblem("level asks for " + std::to_string(l.spots) +
                  " help-deck spots, but beside its deck at " + deck + " only " +
                  std::to_string(fit) + " fit on the table: " + std::to_string(fit) + " are taken");
    l.spots = fit;
    return;
  }
  l.spots = 2;
  TLevel::keepSpotsOnTable(l.deckX, l.deckY, l.spots);
  reportProblem("level help-deck spots beside its deck at " + deck +
                " lie off the table: the deck moves to (" + std::to_string(l.deckX) + ", " +
                std::to_string(l.deckY) + ")");
}

}  // namespace

void _loadLevelSettings(TLevel& l, TVCMFile& f) {
  l.deckX = readInt(f, kSettings + "deckX");
  l.deckY = readInt(f, kSettings + "deckY");
  // The spots are laid out from the deck in whole pixels: keep it on the table.
  const int reach = static_cast<int>(kTableReach);
  if (l.deckX < -reach || l.deckX > reach || l.deckY < -reach || l.deckY > reach) {
    reportProblem("level deck lies off the table (" + std::to_string(l.deckX) + ", " +
                  std::to_string(l.deckY) + ")");
    l.deckX = std::clamp(l.deckX, -reach, reach);
    l.deckY = std::clamp(l.deckY, -reach, reach);
  }
  // Older writers stored the holder as "xdeckImg"; the writer's own key wins.
  l.deckImg = hasEntry(f, kSettings + "deckImg") ? readInt(f, kSettings + "deckImg")
                                                 : readInt(f, kSettings + "xdeckImg");
  if (hasEntry(f, kSettings + "background")) {
    int bg = readInt(f, kSettings + "background");
    if (getBackground(bg))
      l.setBackground(bg);
    else
      reportProblem("level background " + std::to_string(bg) + " does not exist");
  } else {
    l.setBackground(0);
  }
  readRange(f, kSettings + "wildShot", l.wildShotMin, l.wildShotMax);
  readRange(f, kSettings + "wildCards", l.wildCardsMin, l.wildCardsMax);
  readRange(f, kSettings + "bonusShuffle", l.bonusShuffleMin, l.bonusShuffleMax);
  readRange(f, kSettings + "bonusRetry", l.bonusRetryMin, l.bonusRetryMax);
  readRange(f, kSettings + "bonusUndo", l.bonusUndoMin, l.bonusUndoMax);
  readRange(f, kSettings + "bonusRestore", l.bonusRestoreMin, l.bonusRestoreMax);
  l.cardsCounter = truncTally(f.getFloat(kSettings + "cardsCount", 1));
  // Dealing alternates between the first two spots, so a level has at least
  // two; the table has room beside the deck for four.
  l.spots =
      hasEntry(f, kSettings + "deckC") ? std::clamp(readInt(f, kSettings + "deckC"), 2, 4) : 2;
  _fitLevelSpots(l);
  l.countSpots();
  l.id = readInt(f, "level::id");
  l.score = truncTally(f.getFloat(kSettings + "score"));
  l.wynik1 = truncTally(f.getFloat(kSettings + "goals", 0));
  l.wynik2 = truncTally(f.getFloat(kSettings + "goals", 1));
  // Neither is ever below 0; a file without them leaves them not known.
  l.pointsAtStart = hasEntry(f, kSettings + "startPoints")
                        ? std::max(0, truncTally(f.getFloat(kSettings + "startPoints")))
                        : -1;
  l.fewestCardsLeft = hasEntry(f, kSettings + "fewestCardsLeft")
                          ? std::max(0, truncTally(f.getFloat(kSettings + "fewestCardsLeft")))
                          : -1;
}

void _loadLevelCards(TLevel& l, TVCMFile& f) {
  l.allowedSpec = {};
  auto self = l.shared_from_this();
  for (int n : listedItems(f, kCardsCount, "level::cards::card", true, kLevelListLimit)) {
    std::string base = "level::cards::card" + std::to_string(n) + "::";
    int cardId = readInt(f, base + "id");
    auto definition = getCardDataByID(cardId);
    if (!definition) {
      reportProblem("level card " + std::to_string(n) + " names no card definition (" +
                    std::to_string(cardId) + ")");
      continue;
    }
    const float x = f.getFloat(base + "dim", 0), y = f.getFloat(base + "dim", 1);
    if (!onTable(x, y)) {
      reportProblem("level card " + std::to_string(n) + " lies off the table (" +
                    positionText(x, y) + ")");
      continue;
    }
    auto card = std::make_shared<TCard>();
    card->cd = definition;
    card->dim.x = x;
    card->dim.y = y;
    card->rot = f.getFloat(base + "dim", 2);
    card->spec = readInt(f, base + "spec");
    card->helpDeck = readInt(f, base + "helpDeck");
    card->bonusC = std::clamp(readInt(f, base + "bonus"), bonus::none, bonus::restore);
    card->level = self;
    card->numer = n;
    card->revers = TCard::reversImg[l.reversN];
    if (card->spec) l.allowedSpec.push_back(getSpecCardData(cardId));
    l.addCard(card);
    if (card->helpDeck == 0)
      l.allCards.push_back(
          createDim(truncInt(card->dim.x), truncInt(card->dim.y), truncInt(card->rot), n));
  }
}

void _loadLevelRezerwowi(TLevel& l, TVCMFile& f) {
  l.listaRezerwowych = {};
  auto self = l.shared_from_this();
  for (int n : listedItems(f, kReservesCount, "level::rezerwowi::rez", false, kLevelListLimit)) {
    std::string key = "level::rezerwowi::rez" + std::to_string(n);
    int cardId = readInt(f, key, 0);
    auto definition = getCardDataByID(cardId);
    if (!definition) {
      reportProblem("level reserve card " + std::to_string(n) + " names no card definition (" +
                    std::to_string(cardId) + ")");
      continue;
    }
    const float x = f.getFloat(key, 1), y = f.getFloat(key, 2);
    if (!onTable(x, y)) {
      reportProblem("level reserve card " + std::to_string(n) + " lies off the table (" +
                    positionText(x, y) + ")");
      continue;
    }
    auto card = std::make_shared<TCard>();
    card->cd = definition;
    card->dim = createSimpleDim(truncInt(x), truncInt(y));
    card->rot = 0;
    card->spec = 0;
    card->level = self;
    card->numer = n;
    card->side = 1;
    card->revers = TCard::reversImg[l.reversN];
    l.listaRezerwowych.push_back(card);
  }
}

void _loadLevelDeck(TLevel& l, TVCMFile& f) {
  for (int n : listedItems(f, kDeckCount, "level::deck::d", false, kLevelListLimit)) {
    int cardId = readInt(f, "level::deck::d" + std::to_string(n));
    auto definition = getCardDataByID(cardId);
    if (!definition) {
      reportProblem("level deck entry " + std::to_string(n) + " names no card definition (" +
                    std::to_string(cardId) + ")");
      continue;
    }
    l.deck.push_back(definition);
    l.deckPom.push_back(getCardDataByID(cardId));
  }
}

bool levelListsFit(const TVCMFile& file) {
  // As the reader takes the counts: a count that is no number reads as none.
  return std::ranges::none_of(std::array{&kCardsCount, &kReservesCount, &kDeckCount},
                              [&](const std::string* key) {
                                return file.getFloat(*key) > static_cast<float>(kLevelListLimit);
                              });
}

TLevelPtr loadLevel(const std::string& path) {
  auto file = loadVCMFile(path);
  // A file that is there but holds no level (empty, or its braces broken)
  // would play as a table with nothing on it, won at once: say so. A missing
  // file is already named by the data file.
  if (plat::fileType(path) == plat::FileType::File) {
    if (!file->readOk())
      reportProblem("level " + path + " is damaged: it cannot be read");
    else if (!file->getGroup({"level", ""}))
      reportProblem("level " + path + " is damaged: it holds no level");
  }
  return levelFromFile(*file);
}

TLevelPtr levelFromFile(TVCMFile& file) {
  auto level = std::make_shared<TLevel>();
  _loadLevelSettings(*level, file);
  _loadLevelCards(*level, file);
  _loadLevelRezerwowi(*level, file);
  _loadLevelDeck(*level, file);
  return level;
}
