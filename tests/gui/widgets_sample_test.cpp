// The widgets sample (window, frame animation, text entry, menu bar on the
// start-up theme) read without a report, and its preview session replayed
// as the headless runner plays it: typed name, menu commands as clicked ids.
#include "datafile/textutil.h"
#include "gui/belka.h"
#include "gui/gui.h"
#include "gui/textentry.h"
#include "gui/vgmanimation.h"
#include "gui/window.h"
#include "platform/files.h"
#include "themefixture.h"

namespace {

class WidgetsSample : public ThemeTest {
 protected:
  const std::string folder = std::string(VANTORRA_TEST_DATA) + "/sample/";
};

TEST_F(WidgetsSample, ReplaysThePreviewSession) {
  TGuiPtr gui = loadGui(folder + "widgets.gui");
  ASSERT_TRUE(messages().empty()) << messages().front();
  auto window = gui->getItemAs<TWindow>("panel");
  auto entry = gui->getItemAs<TTextEntry>("name");
  auto glow = gui->getItemAs<TVGMAnimation>("glow");
  auto bar = gui->getItemAs<TBelka>("menu");
  ASSERT_TRUE(window && entry && glow && bar);
  EXPECT_EQ(window->theme, getTheme("temat1", gui.get()));
  EXPECT_NE(window->theme->oknoImg[0], nullptr);
  EXPECT_EQ(glow->allFrames, 4);
  EXPECT_EQ(glow->gfx->frames(), 4);
  EXPECT_EQ(bar->_menusList.size(), 2u);

  // The script without its captures (they would land in the working folder).
  std::vector<plat::headless::Event> events;
  std::string error;
  ASSERT_TRUE(
      plat::headless::parseScript(*plat::loadText(folder + "widgets.script"), events, error))
      << error;
  std::erase_if(events, [](const auto& e) { return e.kind == plat::headless::EventKind::Capture; });
  plat::headless::setScript(events);

  std::vector<std::string> clicked;
  bool animated = false;
  for (int frame = 0; frame < 320; ++frame) {
    mouse.update();
    gui->update();
    if (!gui->_clicked.empty()) clicked.push_back(gui->_clicked);
    animated |= glow->_frame > 1;
    gui->draw();
    plat::flip();
  }
  EXPECT_EQ(clicked, (std::vector<std::string>{"name", "help", "fullscreen"}));
  EXPECT_EQ(entry->getTxt(), "Caroline");
  EXPECT_TRUE(animated);
  for (const auto& m : bar->_menusList) EXPECT_EQ(m->_boxA, 0) << m->id;
  EXPECT_TRUE(messages().empty());
}

}  // namespace
