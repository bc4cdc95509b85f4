#include "screens/popup.h"

#include <algorithm>

#include "gui/button.h"
#include "gui/text.h"
#include "gui/window.h"
#include "menufixture.h"
#include "platform/keys.h"

namespace {

using PopUpTest = MenuTest;
using plat::headless::EventKind;

TEST_F(PopUpTest, AnswersTable) {
  // The buttons stand at y = text height + 320; a one-line message is one line of the label.
  const int y = [] {
    myPopUp.prepare("Sure?", nullptr, 1);
    return static_cast<int>(myPopUp.gui->getItem("yes")->dim.y);
  }();
  const int written = plat::headless::frameCount();
  struct Case {
    const char* name;
    int showNo;
    std::vector<plat::headless::Event> script;
    int answer;
  } cases[] = {
      {"yes clicked", 1, clickAt(2, 452, y), 1},
      {"no clicked", 1, clickAt(2, 572, y), 0},
      {"enter", 1, {at(2, EventKind::Key, plat::key::Enter)}, 1},
      {"escape", 1, {at(2, EventKind::Key, plat::key::Escape)}, 0},
      {"enter and escape together",
       1,
       {at(2, EventKind::Key, plat::key::Escape), at(2, EventKind::Key, plat::key::Enter)},
       1},
      // A click where NO would stand must not answer; Enter afterwards does.
      {"hidden no is not clickable",
       0,
       {clickAt(2, 572, y)[0], clickAt(2, 572, y)[1], at(8, EventKind::Key, plat::key::Enter)},
       1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A key and a click made before the box opened never answer it.
    plat::headless::postKey(plat::key::Enter);
    plat::headless::postClick(1);
    plat::pollSystem();
    runScript(c.script, written);
    EXPECT_EQ(myPopUp.mainLoop("Sure?", &mainMenu, c.showNo), c.answer);
  }
}

// The window grows by the message's height and the buttons move down by as much; the window's
// top and the text's top stay.
TEST_F(PopUpTest, LayoutFollowsTheMessage) {
  std::vector<int> heights;
  for (const char* message : {"One line.",
                              "Quite a lot longer message that has to be wrapped "
                              "over more than one line of the box"}) {
    myPopUp.prepare(message, nullptr, 1);
    const int h = myPopUp.gui->getItemAs<TText>("t1")->countH();
    heights.push_back(h);
    EXPECT_EQ(myPopUp.gui->getItem("main")->dim.h, h + 200) << message;
    EXPECT_EQ(myPopUp.gui->getItem("yes")->dim.y, h + 320) << message;
    EXPECT_EQ(myPopUp.gui->getItem("no")->dim.y, h + 320) << message;
    EXPECT_EQ(myPopUp.gui->getItem("main")->dim.y, 180) << message;
  }
  EXPECT_GT(heights[1], heights[0]);
}

// Where the box draws its yes button: the pixels that change when the button
// is hidden, on a cleared screen with the pointer away from the box.
struct Drawn {
  int left = 1024, right = -1, top = 768, bottom = -1;
  int centreX() const { return (left + right) / 2; }
  int centreY() const { return (top + bottom) / 2; }
};

Drawn drawnYes() {
  const auto shot = [] {
    plat::cls();
    myPopUp.draw();
    return plat::grabFramebuffer();
  };
  const auto with = shot();
  auto yes = myPopUp.gui->getItem("yes");
  yes->setState(0, 0);
  const auto without = shot();
  yes->setState(1, 1);
  Drawn d;
  for (int y = 0; y < 768; ++y)
    for (int x = 0; x < 1024; ++x) {
      if (with->readPixel(x, y) == without->readPixel(x, y)) continue;
      d.left = std::min(d.left, x);
      d.right = std::max(d.right, x);
      d.top = std::min(d.top, y);
      d.bottom = std::max(d.bottom, y);
    }
  return d;
}

// A message with one button has its yes button where the layout puts it, as a question has it
// beside the no button: drawn there and answered by a click there. The middle of the box, beside
// it, holds nothing.
TEST_F(PopUpTest, ALoneYesKeepsTheLayoutsPlace) {
  plat::moveMouse(0, 0);
  myPopUp.prepare("Sure?", nullptr, 1);
  const Drawn paired = drawnYes();
  myPopUp.prepare("Saved.", nullptr, 0);
  const Drawn alone = drawnYes();
  ASSERT_LT(alone.left, alone.right);
  EXPECT_EQ(alone.left, paired.left);
  EXPECT_EQ(alone.right, paired.right);
  EXPECT_EQ(alone.centreY(), paired.centreY());
  const auto& box = myPopUp.gui->getItem("main")->dim;
  const int middle = static_cast<int>(box.x + box.w / 2);
  ASSERT_GT(middle, alone.right + 2) << "the box's middle lies beside the button";

  const int written = plat::headless::frameCount();
  struct Case {
    const char* name;
    int x, y;
    int answer;
  } cases[] = {
      {"the middle of the drawn button", alone.centreX(), alone.centreY(), 1},
      {"its left end", alone.left + 2, alone.centreY(), 1},
      {"its right end", alone.right - 2, alone.centreY(), 1},
      // Escape afterwards: the click did not answer.
      {"the middle of the box", middle, alone.centreY(), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto script = clickAt(2, c.x, c.y);
    script.push_back(at(8, EventKind::Key, plat::key::Escape));
    runScript(script, written);
    EXPECT_EQ(myPopUp.mainLoop("Saved.", &mainMenu, 0), c.answer);
  }

  // A layout without a no button keeps the yes button in its place too.
  struct Without {  // the shared box gets its layout back whatever happens here
    std::vector<TGuiObjectPtr>& items;
    const std::vector<TGuiObjectPtr> kept = items;
    ~Without() { items = kept; }
  } without{myPopUp.gui->_listaObiektow};
  std::erase(without.items, myPopUp.gui->getItem("no"));
  myPopUp.prepare("Sure?", nullptr, 1);
  EXPECT_EQ(drawnYes().centreX(), alone.centreX());
}

}  // namespace
