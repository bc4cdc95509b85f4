// What the editor does where a designer might expect it to tidy up: the right
// press that removes the card hovered last, cards and the deck put exactly
// where the pointer says, the spots and reserves it does not refuse, and the
// save that asks nothing. Each case drives the editor with the mouse and keys.

#include <fstream>

#include "../case_name.h"
#include "editor_fixture.h"
#include "platform/dialogs.h"

namespace {

namespace key = plat::key;
using plat::headless::EventKind;

class EditorRules;

struct EditorRuleCase : CaseLabel {
  void (*run)(EditorRules&);
};

class EditorRules : public EditorTest, public ::testing::WithParamInterface<EditorRuleCase> {
 public:
  using EditorTest::dragLine;
  using EditorTest::expectDeckAccounted;
  using EditorTest::frames;
  using EditorTest::key;
  using EditorTest::leftClick;
  using EditorTest::pointAt;
  using EditorTest::rightClick;
  using EditorTest::temp_;

  void wheel(int steps) {
    plat::headless::post({0, EventKind::Wheel, steps, 0, {}});
    frames(1);
  }

  // Takes what lies at `from` (the press itself reads as no hold), moves it
  // to `to` in steps and lets go.
  void drag(int fx, int fy, int tx, int ty, int steps) {
    plat::headless::postMove(fx, fy);
    button(EventKind::Down);
    frames(2);
    for (int i = 1; i <= steps; ++i) {
      plat::headless::postMove(fx + (tx - fx) * i / steps, fy + (ty - fy) * i / steps);
      frames(1);
    }
    button(EventKind::Up);
    frames(1);
  }

  // The deck at (400, 400) with `spots` spots, taken at `fromX` and dragged
  // to (toX, toY).
  void dragDeck(int spots, int fromX, int toX, int toY) {
    editor.level->deckX = 400;
    editor.level->deckY = 400;
    editor.level->spots = spots;
    editor.level->countSpots();
    drag(fromX, 400, toX, toY, 4);
    EXPECT_TRUE(editor.level->cards.empty()) << "the deck drag placed no card";
  }

  TCardPtr onlyReserve() {
    EXPECT_EQ(editor.level->listaRezerwowych.size(), 1u);
    return editor.level->listaRezerwowych.empty() ? nullptr : editor.level->listaRezerwowych[0];
  }

  static TCardPtr reserveAt(int x, int y) {
    auto c = std::make_shared<TCard>();
    c->cd = getCardDataByID(cardid::substitute);
    c->side = 1;
    c->dim = createSimpleDim(x, y);
    c->revers = TCard::reversImg[0];
    return c;
  }
};

void expectAt(const TCardPtr& card, float x, float y) {
  ASSERT_TRUE(card);
  EXPECT_EQ(card->dim.x, x);
  EXPECT_EQ(card->dim.y, y);
}

const EditorRuleCase kEditorRuleCases[] = {
    {{"a right press over no card removes the card hovered last"},
     [](EditorRules& t) {
       t.leftClick(300, 300);
       ASSERT_EQ(editor.level->cards.size(), 1u);
       const auto definition = editor.level->cards[0]->cd;
       t.pointAt(700, 500);
       t.rightClick(700, 500);
       EXPECT_TRUE(editor.level->cards.empty());
       EXPECT_EQ(editor.level->deck.back(), definition) << "back at the end of the deck";
       t.expectDeckAccounted();
     }},
    {{"a second right press over no card removes nothing more"},
     [](EditorRules& t) {
       t.leftClick(300, 300);
       t.leftClick(600, 300);
       const auto first = editor.level->cards[0];
       t.pointAt(800, 500);
       t.rightClick(800, 500);
       t.rightClick(800, 500);
       ASSERT_EQ(editor.level->cards.size(), 1u);
       EXPECT_EQ(editor.level->cards[0], first);
       t.expectDeckAccounted();
     }},
    {{"a reserve put on the tray lies at the pointer"},
     [](EditorRules& t) {
       t.pointAt(500, 720);
       t.key(key::Space);
       expectAt(t.onlyReserve(), 500, 720);
     }},
    {{"a reserve put under the top panel lies at the pointer"},
     [](EditorRules& t) {
       t.pointAt(900, 30);
       t.key(key::Space);
       expectAt(t.onlyReserve(), 900, 30);
     }},
    {{"a reserve put on the left edge lies at the pointer"},
     [](EditorRules& t) {
       t.pointAt(5, 300);
       t.key(key::Space);
       expectAt(t.onlyReserve(), 5, 300);
     }},
    {{"a reserve dragged onto the tray keeps its offset to the pointer"},
     [](EditorRules& t) {
       t.pointAt(300, 400);
       t.key(key::Space);
       // Down beside the deck: a held button that passes over the deck takes it along.
       t.drag(310, 400, 320, 760, 8);
       expectAt(t.onlyReserve(), 310, 760);
     }},
    {{"a turned reserve dragged past the left edge stops where its upright card meets the edge"},
     [](EditorRules& t) {
       t.pointAt(300, 400);
       t.key(key::Space);
       t.pointAt(300, 400);
       t.wheel(6);
       const auto reserve = t.onlyReserve();
       ASSERT_EQ(reserve->rot, 90);
       // Taken 45 px right of its centre, the turned card would go to -43:
       // it shows the editor its end, but in play it lies upright and whole
       // past the edge. It stops where its upright card's last column is
       // the screen's first.
       t.drag(345, 400, 2, 400, 8);
       const float halfW = static_cast<float>(plat::imageWidth(reserve->revers) / 2);
       expectAt(reserve, 1 - halfW, 400);
       EXPECT_TRUE(TEditor::reserveReachable(*reserve));
       reserve->dim.x -= 1;
       EXPECT_FALSE(TEditor::reserveReachable(*reserve));
     }},
    {{"a loaded level keeps its reserve under the tray and its other settings"},
     [](EditorRules& t) {
       const std::string path = t.temp_ + "/low-reserve.lvl";
       std::ofstream(path) << "level {\n\tid = 1\n\tsettings {\n\t\tdeckX = 300\n\t\tdeckY = 650\n"
                              "\t\tdeckC = 4\n\t}\n\trezerwowi {\n\t\ti = 1\n"
                              "\t\trez1 = 101, 400, 730\n\t}\n}\n";
       const auto asRead = loadLevel(path);
       plat::headless::pushRequestFileAnswer(path);
       t.key('L');
       expectAt(t.onlyReserve(), 400, 730);
       EXPECT_EQ(editor.level->deckX, asRead->deckX);
       EXPECT_EQ(editor.level->deckY, asRead->deckY);
       EXPECT_EQ(editor.level->spots, 4);
     }},
    {{"a key card on the top edge lies at the pointer"},
     [](EditorRules& t) {
       t.pointAt(500, 4);
       t.key('M');
       ASSERT_EQ(editor.level->cards.size(), 1u);
       expectAt(editor.level->cards[0], 500, 4);
     }},
    {{"a padlock card in the bottom right corner lies at the snapped pointer"},
     [](EditorRules& t) {
       t.key('G');
       t.pointAt(1020, 765);
       t.key('K');
       ASSERT_EQ(editor.level->cards.size(), 1u);
       EXPECT_EQ(editor.level->cards[0]->cd->id, cardid::padlock);
       expectAt(editor.level->cards[0], 1012, 759);
     }},
    {{"number pad plus adds a spot past the right edge"},
     [](EditorRules& t) {
       editor.level->deckX = 790;
       editor.level->countSpots();
       t.key(key::NumAdd);
       EXPECT_EQ(editor.level->spots, 3);
       ASSERT_EQ(editor.level->spot.size(), 3u);
       EXPECT_EQ(editor.level->spot[2].x, 790 + 270);
       t.key(key::NumAdd);
       t.key(key::NumAdd);
       EXPECT_EQ(editor.level->spots, 4) << "at most four";
     }},
    {{"the deck dragged to the right edge follows the pointer"},
     [](EditorRules& t) {
       t.dragDeck(2, 400, 980, 650);
       EXPECT_EQ(editor.level->deckX, 980);
       EXPECT_EQ(editor.level->deckY, 650);
       EXPECT_EQ(editor.level->spot.back().x, 980 + 180);
     }},
    {{"the deck dragged to the bottom edge follows the pointer"},
     [](EditorRules& t) {
       t.dragDeck(3, 400, 500, 767);
       EXPECT_EQ(editor.level->deckX, 500);
       EXPECT_EQ(editor.level->deckY, 767);
     }},
    {{"the deck dragged by a spot to the left edge stops where its pile stays in reach"},
     [](EditorRules& t) {
       // Taken at its second spot, the deck would go to 30 - 180. A full
       // deck piles its backs up to a back's width leftwards, so its top back
       // keeps a column on the screen only from half a back on.
       t.dragDeck(2, 580, 30, 400);
       EXPECT_EQ(editor.level->deckX, plat::imageWidth(TCard::reversImg[0]) / 2);
       EXPECT_EQ(editor.level->deckY, 400);
     }},
    {{"a loaded level that holds four reserves takes a fifth"},
     [](EditorRules& t) {
       for (int i = 0; i < 4; ++i)
         editor.level->listaRezerwowych.push_back(EditorRules::reserveAt(100 + 100 * i, 600));
       t.pointAt(500, 300);
       t.key(key::Space);
       EXPECT_EQ(editor.level->listaRezerwowych.size(), 5u);
     }},
    {{"the save dialog asks nothing before writing over a file"},
     [](EditorRules& t) {
       t.leftClick(300, 300);
       const std::string path = t.temp_ + "/kept.lvl";
       std::ofstream(path) << "an older file";
       plat::headless::clearMessages();
       plat::headless::pushRequestFileAnswer(path);
       t.key('S');
       ASSERT_FALSE(plat::headless::fileRequestsMade().empty());
       const auto& request = plat::headless::fileRequestsMade().back();
       EXPECT_EQ(request.title, "Save level file");
       EXPECT_TRUE(request.save);
       const auto args =
           plat::zenityArguments(request.title, request.filter, request.save, request.initialPath);
       EXPECT_NE(std::find(args.begin(), args.end(), "--save"), args.end());
       for (const auto& arg : args) EXPECT_EQ(arg.find("overwrite"), std::string::npos) << arg;
       EXPECT_TRUE(plat::headless::messages().empty());
       EXPECT_EQ(loadLevel(path)->cards.size(), 1u) << "the level was written over the file";
     }},
};

TEST_P(EditorRules, HoldsAsTheEditorDoes) { GetParam().run(*this); }

INSTANTIATE_TEST_SUITE_P(Editor, EditorRules, ::testing::ValuesIn(kEditorRuleCases),
                         NamedByLabel());

}  // namespace
