#include "screens/popup.h"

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

}  // namespace
