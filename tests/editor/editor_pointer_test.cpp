// The pointer past the window's edges. While a button is held, a window goes
// on reporting the pointer beyond its edges (negative, or past the screen's
// size), and after a release out there its last position stays until the
// pointer comes back. Each case drives the editor so, on each side, and
// checks that what it places or draws lies where the pointer is seen on the
// screen, and that the level it saves has every card on the screen.

#include "../case_name.h"
#include "editor_fixture.h"

namespace {

using plat::headless::EventKind;

// Where the pointer goes past an edge, and the screen's pixel nearest it.
struct OutsideSide : CaseLabel {
  int x, y;
  int seenX, seenY;
};

class EditorPointerOutside;

struct OutsideAction : CaseLabel {
  void (*run)(EditorPointerOutside&, const OutsideSide&);
};

class EditorPointerOutside
    : public EditorTest,
      public ::testing::WithParamInterface<std::tuple<OutsideAction, OutsideSide>> {
 public:
  using EditorTest::dragLine;
  using EditorTest::frames;
  using EditorTest::key;

  // Presses `button` at `from`, drags out to the side's far point in steps
  // and releases it there: the last position the window reports.
  void dragOut(int button, int fx, int fy, const OutsideSide& side) {
    constexpr int kSteps = 20;
    plat::headless::postMove(fx, fy);
    plat::headless::post({0, EventKind::Down, button, 0, {}});
    frames(2);
    for (int i = 1; i <= kSteps; ++i) {
      plat::headless::postMove(fx + (side.x - fx) * i / kSteps, fy + (side.y - fy) * i / kSteps);
      frames(1);
    }
    plat::headless::post({0, EventKind::Up, button, 0, {}});
    frames(2);
  }

  // A press with the right button on the free table changes nothing, so this
  // only leaves the pointer outside.
  void leavePointerOutside(const OutsideSide& side) { dragOut(2, 400, 400, side); }

  // Saves the level through the save dialog and reads the file back.
  TLevelPtr savedLevel() {
    const std::string path = temp_ + "/outside.lvl";
    plat::headless::pushRequestFileAnswer(path);
    key('S');
    return loadLevel(path);
  }
};

void expectSeenAt(const TCardPtr& card, const OutsideSide& side) {
  ASSERT_TRUE(card);
  EXPECT_EQ(card->dim.x, static_cast<float>(side.seenX));
  EXPECT_EQ(card->dim.y, static_cast<float>(side.seenY));
}

bool onScreen(const TCard& card) {
  return card.dim.x >= 0 && card.dim.x < 1024 && card.dim.y >= 0 && card.dim.y < 768;
}

// A table card a key puts where the pointer was left.
void placedWithKey(EditorPointerOutside& t, const OutsideSide& side, int vk, int cardId) {
  t.leavePointerOutside(side);
  t.key(vk);
  ASSERT_EQ(editor.level->cards.size(), 1u);
  EXPECT_EQ(editor.level->cards[0]->cd->id, cardId);
  expectSeenAt(editor.level->cards[0], side);
}

const OutsideAction kOutsideActions[] = {
    {{"a line's end"},
     [](EditorPointerOutside& t, const OutsideSide& side) {
       t.dragOut(1, 400, 400, side);
       ASSERT_TRUE(editor.point[2].has_value());
       EXPECT_EQ(editor.point[2]->x, side.seenX);
       EXPECT_EQ(editor.point[2]->y, side.seenY);
       EXPECT_EQ(editor.level->cards.size(), 11u) << "one line was drawn";
     }},
    {{"a line's middle handle"},
     [](EditorPointerOutside& t, const OutsideSide& side) {
       t.dragLine(300, 400, 700, 400);
       ASSERT_TRUE(editor.point[3].has_value());
       t.dragOut(1, 500, 400, side);
       ASSERT_TRUE(editor.point[1].has_value());
       EXPECT_EQ(editor.point[1]->x, side.seenX);
       EXPECT_EQ(editor.point[1]->y, side.seenY);
       EXPECT_EQ(editor.level->cards.size(), 11u) << "the handle's drag placed no card";
     }},
    {{"a padlock card placed with K"},
     [](EditorPointerOutside& t, const OutsideSide& side) {
       placedWithKey(t, side, 'K', cardid::padlock);
     }},
    {{"a key card placed with M"},
     [](EditorPointerOutside& t, const OutsideSide& side) {
       placedWithKey(t, side, 'M', cardid::key);
     }},
    {{"a reserve placed with Space"},
     [](EditorPointerOutside& t, const OutsideSide& side) {
       t.leavePointerOutside(side);
       t.key(plat::key::Space);
       ASSERT_EQ(editor.level->listaRezerwowych.size(), 1u);
       expectSeenAt(editor.level->listaRezerwowych[0], side);
     }},
};

// Far enough out that a card put at the reported position, or a line drawn
// or bent to it, would lie wholly off the screen. Clear of the deck and the
// buttons, which a held button passing over would take.
const OutsideSide kOutsideSides[] = {
    {{"past the left edge"}, -1500, 350, 0, 350},
    {{"above the top edge"}, 200, -900, 200, 0},
    {{"past the right edge"}, 2600, 350, 1023, 350},
    {{"below the bottom edge"}, 200, 2000, 200, 767},
};

TEST_P(EditorPointerOutside, TakesThePointerAtTheScreensEdge) {
  const auto& [action, side] = GetParam();
  action.run(*this, side);
  const auto saved = savedLevel();
  ASSERT_TRUE(saved);
  EXPECT_FALSE(saved->cards.empty() && saved->listaRezerwowych.empty()) << "something was saved";
  for (const auto& c : saved->cards)
    EXPECT_TRUE(onScreen(*c)) << "table card at " << c->dim.x << ", " << c->dim.y;
  for (const auto& c : saved->listaRezerwowych)
    EXPECT_TRUE(onScreen(*c)) << "reserve at " << c->dim.x << ", " << c->dim.y;
}

INSTANTIATE_TEST_SUITE_P(Editor, EditorPointerOutside,
                         ::testing::Combine(::testing::ValuesIn(kOutsideActions),
                                            ::testing::ValuesIn(kOutsideSides)),
                         NamedByLabels());

}  // namespace
