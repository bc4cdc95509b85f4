#pragma once

#include <memory>
#include <string>
#include <vector>

#include "cards/cardstates.h"
#include "platform/image.h"

// One card definition: the picture a card shows, its rank and its suit. Every
// card sprite, deck entry, level and profile entry refers to the catalogue's
// own shared object, so definitions compare by identity.
//
// Ids: 1..52 ordinary cards; 101 substitute, 102 event, 103 opponent's attack,
// 104 padlock, 105 key. The card catalogue keeps ids up to 100 in `cardsList`
// and the rest in `rsCardsList`.
class TCardData {
 public:
  ~TCardData() = default;

  int id = 0;
  plat::ImagePtr img;  // a strip or a plain image, shared by the definitions naming it
  int frame = 0;       // 0-based cell of `img`
  std::string nazwa;   // rank text; two cards pair when their texts are equal
  int kolor = 0;       // suit 1..4; 1 and 4 share a colour, 2 and 3 the other
  int seqN = 0;        // rank value for sequences: A 14, K 13, Q 12, J 11, else the number
};

using TCardDataPtr = std::shared_ptr<TCardData>;
using TCardDataList = std::vector<TCardDataPtr>;

// One table background; its image loads on first use.
class TBackground {
 public:
  ~TBackground() = default;

  // Loads `img` from `url`. A missing picture is reported once per background:
  // the level draws its background every frame and would otherwise raise the
  // message box on every one of them.
  int loadMe();
  // Loads the image when it is not loaded yet.
  int check();

  int id = 0;
  std::string url;
  plat::ImagePtr img;
  bool reported = false;
};

using TBackgroundPtr = std::shared_ptr<TBackground>;

extern TCardDataList cardsList;    // ids up to 100, in catalogue order
extern TCardDataList rsCardsList;  // ids above 100 (the special cards)
extern TCardDataList specCardsList;
extern std::vector<TBackgroundPtr> backGrounds;

// The catalogue readers of the fourth loading step, in the order
// loadCards, loadSpecCards, loadPowerUps, loadBackGrounds. loadCards also
// loads the card sprite's class images (backs, mask, bonus marks).
int loadCards(const std::string& path = "data/cards.dat");
int loadSpecCards(const std::string& path = "data/specCards.dat");
int loadPowerUps();
int loadBackGrounds(const std::string& path = "data/backgrounds.dat");

// Sequence value of a rank text (case-sensitive letters, else its leading integer).
int seqNFromNazwa(const std::string& nazwa);

// First definition with the id in `cardsList`, else in `rsCardsList`; null when none.
TCardDataPtr getCardDataByID(int id);
// First definition of `cardsList` with that suit and rank (rank compared ignoring case).
TCardDataPtr getCardData(const std::string& nazwa, int kolor);
// First definition of the wild-card catalogue with that id; null when none.
TCardDataPtr getSpecCardData(int id);
// First background with the id; null when none. Does not load the picture.
TBackgroundPtr getBackground(int id);
// Every definition of `cardsList` with an id below 100, in catalogue order.
TCardDataList createSimpleDeck();
