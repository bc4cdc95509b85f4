// The sample GUI description file: every kind of widget built so far, read
// without a report, with working ids.
#include "gui/button.h"
#include "gui/gui.h"
#include "gui/text.h"
#include "guitest.h"

namespace {

class Sample : public GuiTest {};

TEST_F(Sample, LoadsEveryKindWithoutAReport) {
  TGuiPtr gui = loadGui(std::string(VANTORRA_TEST_DATA) + "/sample/sample.gui");
  EXPECT_TRUE(messages().empty()) << messages().front();
  EXPECT_EQ(gui->_fonts.size(), 3u);
  const struct {
    const char* id;
    int typ;
  } buttons[] = {{"play", FSTEP_BUTTON}, {"options", FSTEP_BLEND_BUTTON}, {"blend", BLEND_BUTTON},
                 {"anim", ANIM_BUTTON},  {"round", SIMPLE_BUTTON},        {"locked", FSTEP_BUTTON},
                 {"exit", TEXT_BUTTON},  {"wave", TEXT_SPEC_BUTTON1}};
  for (const auto& b : buttons) {
    auto button = gui->getItemAs<TButton>(b.id);
    ASSERT_NE(button, nullptr) << b.id;
    EXPECT_EQ(button->_typ, b.typ) << b.id;
    EXPECT_GT(button->dim.x2 - button->dim.x1, 0) << b.id;
  }
  EXPECT_EQ(gui->getItemAs<TText>("optionsCaption")->_txt, "Options");
  EXPECT_EQ(gui->getItemAs<TText>("heading")->_align, TText::kCenter);

  // A click on the disabled button is nobody's; one on the round button is its.
  resetMouse(512, 460, 1);
  gui->update();
  EXPECT_EQ(gui->_clicked, "");
  resetMouse(512, 310, 1);
  gui->update();
  EXPECT_EQ(gui->clickedItem("ROUND"), 1);
}

}  // namespace
