#pragma once

#include <memory>
#include <string>

#include "screens/resultscreen.h"

class TMecz;

// The result of the player's match once its last level is played: the won,
// drawn or lost title and paragraph, and the score line (side A first).
// Confetti falls whatever the result; a lost match starts the "match-lost"
// music. The profile is left as it is: the tournament step that follows
// decides what comes next.
class TMatchEndInfo : public TResultScreen {
 public:
  TMatchEndInfo();

  void prepare() override;
  void _drawInfo() override;
  virtual void _drawInfo2();
  virtual void _drawInfo3();
  virtual void _drawWyniki();
  int finish() { return 0; }

  // The match reported: the current profile's.
  static std::shared_ptr<TMecz> match();
  // "A 2:1 B" with the short names of side A and side B; empty without a match.
  static std::string scoreLine(const TMecz& mecz);

  std::string txtDraw;
  std::string txtUpss;
  std::string txtInfo2;
  std::string txtInfo3;

 protected:
  void readMoreTexts(const TTxtFilePtr& texts) override;
};

extern TMatchEndInfo matchEndInfo;
