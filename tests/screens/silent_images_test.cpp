// Only the loaders that tell the player about a missing picture (the loading
// screen's, the main menu's, the cup screen's lights) show the box; the
// Players screen's panel, the out-of-moves dialog's panel and a tutorial tip's
// picture go without theirs in silence.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "datafile/vcmfile.h"
#include "headless_test.h"
#include "platform/files.h"
#include "platform/graphics.h"
#include "profiles/profilemanager.h"
#include "screens/decision.h"
#include "tutorial/tutorialobj.h"
#include "tutorial/tutorialtip.h"

namespace {

class SilentImages : public HeadlessTest {
 protected:
  void SetUp() override {
    startHeadless();
    const std::string dir = makeTempDir();
    ASSERT_FALSE(dir.empty());
    ASSERT_TRUE(plat::changeDir(dir));  // a folder without any picture
    ASSERT_TRUE(plat::graphics(1024, 768));
  }

  // The screens are shared by the whole run: they are set up from the shipped
  // data again for the tests that follow.
  void TearDown() override {
    if (enterDataFolder()) {
      profileManager.setup();
      playerDecision.setup();
    }
    HeadlessTest::TearDown();
  }
};

TEST_F(SilentImages, AMissingPanelOrTipPictureShowsNoBox) {
  const struct {
    const char* what;
    std::function<bool()> load;  // true when the picture is there
  } cases[] = {
      {"the Players screen's panel",
       [] {
         profileManager.setup();
         return profileManager.img != nullptr;
       }},
      {"the out-of-moves dialog's panel",
       [] {
         playerDecision.setup();
         return playerDecision.panel != nullptr;
       }},
      {"a tip's picture",
       [] {
         auto file = createVCMFile();
         file->LoadText("tutorial {\n\ttut1 {\n\t\timg = \"gfx/gui/tutorial/gone.png\"\n\t}\n}\n");
         TTutorialTip tip;
         tutorialObj._setupTipImg(tip, *file, 1);
         return tip.img != nullptr;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    plat::headless::clearMessages();
    EXPECT_FALSE(c.load());
    for (const auto& box : plat::headless::messages())
      EXPECT_EQ(box.text.find("Couldn't load image file"), std::string::npos) << box.text;
  }
}

}  // namespace
