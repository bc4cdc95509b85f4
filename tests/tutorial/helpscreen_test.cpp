#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/keys.h"
#include "platform/pixmap.h"
#include "platform/textrec.h"
#include "screenfixture.h"
#include "tutorial/tutorialscreen.h"

namespace {

using HelpScreenTest = ScreenTest;

// One frame of what the help screen showed: its page and its fade.
struct Seen {
  int page;
  float fade;
  float dFade;
};

TEST_F(HelpScreenTest, ShippedPagesHaveTheirTextsAndPictures) {
  TTutorialScreen help;
  help.setup();
  for (const auto* block :
       {&help.txtPage0Info1, &help.txtPage0Info2, &help.txtPage0Info3, &help.txtPage1Info1,
        &help.txtPage1Info2, &help.txtPage1Info3, &help.txtPage1Info4, &help.txtPage1Info5})
    EXPECT_FALSE(block->empty());
  for (const auto* title : {&help.txtPage0Title1, &help.txtPage0Title2, &help.txtPage1Title1,
                            &help.txtPage1Title2, &help.txtPage1Title3, &help.txtContinue})
    EXPECT_FALSE(title->empty());
  EXPECT_TRUE(help.img[0]);
  EXPECT_TRUE(help.img[1]);
  EXPECT_FLOAT_EQ(help.dim2[3].x, 173);
  EXPECT_FLOAT_EQ(help.dim2[3].y, 612);
}

// Every line of the help texts sits on its page's cream box with room around
// it: the picture is cream all round the line's ink, a margin away from it.
// The boxes are part of the pictures and the texts stand at fixed places, so
// this is where the two must agree.
TEST_F(HelpScreenTest, ShippedTextsSitInsideTheirBoxesWithAMargin) {
  TTutorialScreen help;
  help.setup();
  const char* pictures[] = {"gfx/tutorial/tutorial-page-1.jpg", "gfx/tutorial/tutorial-page-2.jpg"};
  const std::vector<const std::vector<std::string>*> blocks[] = {
      {&help.txtPage0Info1, &help.txtPage0Info2, &help.txtPage0Info3},
      {&help.txtPage1Info1, &help.txtPage1Info2, &help.txtPage1Info3, &help.txtPage1Info4,
       &help.txtPage1Info5}};
  const auto isBlockLine = [](const auto& lists, const std::string& text) {
    for (const auto* list : lists)
      if (std::find(list->begin(), list->end(), text) != list->end()) return true;
    return false;
  };
  const auto cream = [](uint32_t c) {
    return ((c >> 16) & 0xff) > 225 && ((c >> 8) & 0xff) > 218 && (c & 0xff) > 195;
  };
  const int margin = 8;
  plat::textrec::enable(true);
  for (int page = 0; page < 2; ++page) {
    SCOPED_TRACE(pictures[page]);
    const auto picture = plat::loadPixmap(pictures[page]);
    ASSERT_NE(picture, nullptr);
    help.page = page;
    help.fade = 0;
    plat::textrec::clear();
    help.draw();
    int lines = 0;
    for (const auto& t : plat::textrec::drawing()) {
      if (!isBlockLine(blocks[page], t.text)) continue;
      SCOPED_TRACE(t.text);
      ++lines;
      const int x0 = static_cast<int>(t.ink.x) - margin,
                x1 = static_cast<int>(t.ink.right()) + margin;
      const int y0 = static_cast<int>(t.ink.y) - margin,
                y1 = static_cast<int>(t.ink.bottom()) + margin;
      for (int x = x0; x <= x1; ++x)
        for (int y : {y0, y1}) ASSERT_TRUE(cream(picture->readPixel(x, y))) << x << ", " << y;
      for (int y = y0; y <= y1; ++y)
        for (int x : {x0, x1}) ASSERT_TRUE(cream(picture->readPixel(x, y))) << x << ", " << y;
    }
    EXPECT_GT(lines, 10);
  }
  plat::textrec::enable(false);
}

// A key on the first page leads to the second, never straight out; a second
// key leaves. The screen answers the main menu when it runs as a state.
TEST_F(HelpScreenTest, KeysPageOnThenLeave) {
  for (const int vk : {int(plat::key::Escape), int(plat::key::Space), int(plat::key::Enter)}) {
    SCOPED_TRACE(vk);
    TTutorialScreen help;
    std::vector<Seen> seen;
    int keys = 0;
    everyFrame([&](int) {
      seen.push_back({help.page, help.fade, help.dFade});
      if (help.fade == 0 && help.dFade == 0) {
        plat::headless::postKey(vk);
        ++keys;
      }
    });
    EXPECT_EQ(help.mainLoop(), "MAIN-MENU");
    EXPECT_EQ(keys, 2);
    EXPECT_EQ(help.page, 1);
    EXPECT_EQ(help.fade, 1);  // the last frame is black
    // The first page was fully shown before the second came.
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front().page, 0);
  }
}

// A click while a page fades in does nothing; the same click once the page is
// fully shown starts its fade-out.
TEST_F(HelpScreenTest, ClicksWaitForThePageToShow) {
  TTutorialScreen help;
  float dFadeAfterEarlyClick = -1;
  bool clickedShown = false;
  everyFrame([&](int n) {
    if (n == 2) plat::headless::postClick(1);  // fading in
    if (n == 5) dFadeAfterEarlyClick = help.dFade;
    if (help.page == 0 && help.fade == 0 && help.dFade == 0) {
      plat::headless::postClick(1);
      clickedShown = true;
    }
    if (help.page == 1 && help.fade == 0) plat::headless::postClick(1);
  });
  EXPECT_EQ(help.mainLoop(), "MAIN-MENU");
  EXPECT_EQ(dFadeAfterEarlyClick, 0);
  EXPECT_TRUE(clickedShown);
  EXPECT_EQ(help.page, 1);
}

// A key while the first page fades in turns the fade around; the second page
// follows once the screen is black.
TEST_F(HelpScreenTest, KeyDuringTheFadeInReversesIt) {
  TTutorialScreen help;
  std::vector<Seen> seen;
  everyFrame([&](int n) {
    seen.push_back({help.page, help.fade, help.dFade});
    if (n == 3) plat::headless::postKey(plat::key::Escape);
    if (help.page == 1 && help.fade == 0) plat::headless::postKey(plat::key::Escape);
  });
  help.mainLoop();
  bool wentBlackOnPage0 = false;
  for (const auto& s : seen) {
    if (s.page == 0) {
      EXPECT_GT(s.fade, 0);  // the first page never showed fully
    }
    if (s.page == 0 && s.fade == 1 && s.dFade == 1) wentBlackOnPage0 = true;
  }
  EXPECT_TRUE(wentBlackOnPage0);
  EXPECT_EQ(help.page, 1);
}

TEST_F(HelpScreenTest, AutomaticPlayerClosesIt) {
  TTutorialScreen help;
  help.setup();
  TAutoInput input;
  autoinput::install(input);
  EXPECT_EQ(help.mainLoop(), "MAIN-MENU");
  EXPECT_EQ(help.page, 1);
}

// The layout aids wrap their corner index within the page shown.
TEST_F(HelpScreenTest, NextDimWrapsPerPage) {
  struct Case {
    int page, from, to;
  } cases[] = {{0, 2, 0}, {0, 0, 1}, {1, 2, 3}, {1, 4, 0}};
  for (const auto& c : cases) {
    TTutorialScreen help;
    help.page = c.page;
    help.dimN = c.from;
    help.nextDim();
    EXPECT_EQ(help.dimN, c.to) << c.page << " " << c.from;
  }
  // A corner index left over from the second page moves a corner of the first.
  TTutorialScreen help;
  help.setup();
  help.page = 1;
  help.dimN = 4;
  help.page = 0;
  help.moveRight();
  EXPECT_FLOAT_EQ(help.dim1[1].x, 85);  // 4 wraps to corner 1 of three
}

}  // namespace
