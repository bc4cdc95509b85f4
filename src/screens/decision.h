#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cards/carddata.h"
#include "cards/cardpair.h"
#include "platform/image.h"
#include "platform/imagefont.h"
#include "shellbase/ekran.h"

class TLevel;

// What the dialog needs of the card table under it. The table stands above
// this library, so it fills these in when it connects itself (and sets the
// dialog's `ekran` to itself, the screen drawn behind); unset, there is no
// level and no overlay.
struct TDecisionHooks {
  std::function<std::shared_ptr<TLevel>()> level;  // the level on the table
  std::function<void()> drawDebug;                 // the table's developer overlay

  // Every slot by its name and member, for the start-up check that none is
  // left empty; the build fails while a slot of the struct is not named here.
  template <class F>
  static constexpr void forEachSlot(F&& f) {
    f("level", &TDecisionHooks::level);
    f("drawDebug", &TDecisionHooks::drawDebug);
  }
};

// The out-of-moves dialog over the card table: end the level, spend a
// reshuffle or spend a retry. A bonus the profile no longer holds is shown
// but cannot be chosen; the reshuffle is not offered at all when no two cards
// of one rank are left anywhere (table, deck, held wild cards). The loop
// returns "END", "SHUFFLE" or "RETRY": the last button clicked before the
// fade-out ends.
class TDecision : public TEkran {
 public:
  // The answers.
  static constexpr char END[] = "END";
  static constexpr char SHUFFLE[] = "SHUFFLE";
  static constexpr char RETRY[] = "RETRY";

  void setup() override;
  void draw() override;
  void update() override;
  void _drawBack();
  void _drawDebug();
  // The first other definition of the same rank name in `list`, paired with
  // `data`; both leave the list. Null, the list unchanged, when there is none.
  TCardPairPtr getPaire(TCardDataList& list, const TCardDataPtr& data);
  // Disjoint pairs, greedily in list order; `list` loses the paired entries.
  std::vector<TCardPairPtr> getPairesList(TCardDataList& list);
  // 1 when no pair can be made of all the level's cards (table cards of every
  // side and kind, the deck, the held wild cards), where a reshuffle is no use.
  int shuffleBezSensu();
  void prepare();
  std::string mainLoop();
  int goEnd();
  int goShuffle();
  int goRETRY();
  // Reshuffles while one is offered, a retry when the level is being lost,
  // otherwise the end; with `losing`, the end at once.
  void autoPlay(TAutoInput& input) override;

  // Whether the layout has "end"; without it Enter or Escape ends the level.
  bool hasEnd() const;

  static TDecisionHooks hooks;

  plat::ImagePtr panel;
  std::string txtInfo;
  std::string txtShuffle1, txtShuffle2;
  std::string txtRetry1, txtRetry2;
  plat::ImageFontPtr font;
};

extern TDecision playerDecision;
