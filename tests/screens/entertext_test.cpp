#include "screens/entertext.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "datafile/utf8.h"
#include "menufixture.h"
#include "platform/pixmap.h"
#include "platform/system.h"
#include "shellbase/autoinput.h"

namespace {

using EnterTextTest = MenuTest;

// Typed text (Enter "\r", Escape "\x1b", Backspace "\b") and what the entry returns. Characters
// typed during the fade-in wait and are taken one per frame afterwards.
TEST_F(EnterTextTest, TypingTable) {
  struct Case {
    const char* name;
    const char* start;
    int hideCancel;
    const char* typed;
    const char* result;
  } cases[] = {
      {"a name", "", 1, "Ala_7\r", "Ala_7"},
      {"case kept as typed", "", 1, "aLa\r", "aLa"},
      {"fifteen at most", "", 1, "ABCDEFGHIJKLMNOPQ\r", "ABCDEFGHIJKLMNO"},
      {"one more after backspace", "", 1, "ABCDEFGHIJKLMNOPQ\bZ\r", "ABCDEFGHIJKLMNZ"},
      {"fifteen letters, not bytes", "", 1, "ŁóżkoŁóżkoŁóżkoX\r", "ŁóżkoŁóżkoŁóżko"},
      {"forbidden characters", "", 1, "a b{c}d=e\"f/g\\h.i'j(k)l:m;n,o\r", "abcdefghijklmno"},
      {"more forbidden", "", 1, "p+q-r*s!t@u#v$w%x^y&z?[<]>\r", "pqrstuvwxyz"},
      {"control characters", "", 1, "x\ty\x01\x7fz\r", "xyz"},
      {"enter on empty does nothing", "", 1, "\r\rQ\r", "Q"},
      {"backspace on empty", "", 1, "\b\bab\r", "ab"},
      {"escape cancels", "", 0, "ab\x1b", "//"},
      {"escape also without cancel", "", 1,
       "ab\x1b"
       "c\r",
       "//"},
      {"escape backs out of a rename", "Kasia", 1, "\b\bx\x1b", "//"},
      {"slashes never make the marker", "", 1, "//x\r", "x"},
      {"start text accepted", "Kasia", 1, "\r", "Kasia"},
      {"long start text shown whole", "ABCDEFGHIJKLMNOPQRS", 1, "T\r", "ABCDEFGHIJKLMNOPQRS"},
      {"long start text shortened first", "ABCDEFGHIJKLMNOP", 1, "\b\bX\r", "ABCDEFGHIJKLMNX"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    plat::flushKeys();
    plat::headless::setScript({typed(1, c.typed)});
    EXPECT_EQ(enterText.mainloop(&mainMenu, "Name:", c.start, c.hideCancel), c.result);
  }
}

TEST_F(EnterTextTest, CancelButtonFollowsTheCallerAndOkTheEntry) {
  enterText.prepare(nullptr, "Name:", "", 1);
  enterText.update();
  EXPECT_EQ(enterText.Gui->getItem("cancel")->_v, 0);
  EXPECT_EQ(enterText.Gui->getItem("ok")->_v, 0);
  enterText.prepare(nullptr, "Name:", "Ola", 0);
  enterText.update();
  EXPECT_EQ(enterText.Gui->getItem("cancel")->_v, 1);
  EXPECT_EQ(enterText.Gui->getItem("ok")->_v, 1);
  EXPECT_EQ(enterText.Gui->getItem("ok")->_a, 1);
}

// The widest letter, digit or "_" of the entry's font among the alphabets a name may be typed in
// (Latin with its accented letters, Greek, Cyrillic): a name of fifteen of them is the widest
// name that can be typed.
std::string widestLetter() {
  plat::setImageFont(enterText.font);
  std::string widest = "W";
  const auto consider = [&](char32_t from, char32_t to) {
    for (char32_t c = from; c <= to; ++c) {
      if (enterText.refused(static_cast<int>(c))) continue;
      const std::string letter = utf8::encode(c);
      if (plat::textWidth(letter) > plat::textWidth(widest)) widest = letter;
    }
  };
  consider(U'0', U'z');
  consider(0xC0, 0x17F);
  consider(0x391, 0x3C9);
  consider(0x400, 0x45F);
  return widest;
}

// The name being typed is drawn whole in the entry's font, centred on x = 500, with the caret,
// the size of "A", right after it at the same top. Fifteen characters, as many as a name takes,
// stay inside the panel's field however wide the letters; a longer start text (a rename of a
// name from a hand-edited index) is shown whole and centred as well.
TEST_F(EnterTextTest, TheNameStaysCentredAndWhole) {
  std::string widest15;
  for (int i = 0; i < 15; ++i) widest15 += widestLetter();
  const struct {
    std::string name;
    bool inField;
  } cases[] = {
      {"Ala", true},
      {"MMMMMMMMMMMMMMM", true},
      {"WWWWWWWWWWWWWWW", true},
      {"ŁŁŁŁŁŁŁŁŁŁŁŁŁŁŁ", true},
      {widest15, true},
      {"WWWWWWWWWWWWWWWWWWW", false},
  };
  const auto frame = [](const std::string& entry, int caret) {
    enterText.prepare(nullptr, "Name:", entry, 0);
    enterText.alpha = 1;  // faded in
    enterText.time = plat::millisecs() + 60000;
    enterText.update();
    enterText.Gui->getItem("ok")->setState(1, 1);  // as with any name: only the name differs
    enterText.caretOn = caret;
    plat::cls();
    enterText._drawBack();  // nothing behind it: the settings the entry draws with
    enterText._drawGui();
    enterText._drawEntry();
    return plat::grabFramebuffer();
  };
  struct Box {
    int left = 1024, right = -1, top = 768, bottom = -1;
  };
  const auto changed = [](const plat::PixmapPtr& a, const plat::PixmapPtr& b) {
    Box box;
    for (int y = 0; y < 768; ++y)
      for (int x = 0; x < 1024; ++x) {
        if (a->readPixel(x, y) == b->readPixel(x, y)) continue;
        box.left = std::min(box.left, x);
        box.right = std::max(box.right, x);
        box.top = std::min(box.top, y);
        box.bottom = std::max(box.bottom, y);
      }
    return box;
  };
  const auto empty = frame("", 0);
  // The field as the panel's picture draws it: its dark face ends at the light rim, found from
  // the middle of the text's row and column outwards.
  const auto rim = [&](int x, int y) { return (empty->readPixel(x, y) & 0xff) >= 80; };
  int fieldLeft = 500, fieldRight = 500, fieldTop = 350, fieldBottom = 350;
  while (fieldLeft > 0 && !rim(fieldLeft - 1, 350)) --fieldLeft;
  while (fieldRight < 1023 && !rim(fieldRight, 350)) ++fieldRight;
  while (fieldTop > 0 && !rim(500, fieldTop - 1)) --fieldTop;
  while (fieldBottom < 767 && !rim(500, fieldBottom)) ++fieldBottom;
  ASSERT_GT(fieldLeft, 0);
  ASSERT_LT(fieldRight, 1023);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    plat::setImageFont(enterText.font);
    const int w = plat::textWidth(c.name);
    const int caretW = plat::textWidth("A"), caretH = plat::textHeight("A");
    const int left = 500 - w / 2;
    const auto withCaret = frame(c.name, 1);
    const auto without = frame(c.name, 0);
    const Box caret = changed(withCaret, without);
    EXPECT_EQ(caret.left, left + w);
    EXPECT_EQ(caret.right, left + w + caretW - 1);
    EXPECT_EQ(caret.top, 340);
    EXPECT_EQ(caret.bottom, 340 + caretH - 1);
    const Box text = changed(without, empty);
    EXPECT_GE(text.left, left - 2);
    EXPECT_LE(text.left, left + caretW);
    EXPECT_LE(text.right, left + w + 2);
    EXPECT_GE(text.right, left + w - caretW);
    const Box all = changed(withCaret, empty);
    if (c.inField) {
      EXPECT_GE(all.left, fieldLeft);
      EXPECT_LT(all.right, fieldRight);
      EXPECT_GE(all.top, fieldTop);
      EXPECT_LT(all.bottom, fieldBottom);
    }
  }
}

// A name another profile has, in any case, brings the message and keeps the entry open; the
// start text itself (a rename keeping the name) passes.
TEST_F(EnterTextTest, TakenNamesAreRefusedInAnyCase) {
  addSaved("Kasia");
  struct Case {
    const char* name;
    const char* start;
    const char* typed;
    bool refused;
    const char* result;
  } cases[] = {
      {"same case", "", "Kasia\r", true, "Kasiax"},
      {"other case", "", "KASIA\r", true, "KASIAx"},
      {"a free name", "", "Kasi\r", false, "Kasi"},
      {"renamed to itself in another case", "Kasia", "\b\b\b\b\bKASIA\r", false, "KASIA"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    plat::flushKeys();
    myPopUp.txt.clear();
    // The message box flushes the keys on opening: Enter closes it, then "x" and Enter follow.
    plat::headless::setScript(
        {typed(1, c.typed), at(60, plat::headless::EventKind::Key, 13), typed(62, "x\r")});
    EXPECT_EQ(enterText.mainloop(&mainMenu, "Name:", c.start, 1), c.result);
    EXPECT_EQ(myPopUp.txt, c.refused ? enterText.txtAlready : "");
  }
  EXPECT_EQ(enterText.txtAlready, "This name is already taken. Please choose another one.");
}

// The automatic player types its one name and sends it. Refused (a player of
// that name whose profile cannot be read), it names the dialog as not
// answered and closes the game instead of sending the name again for ever.
struct AutoNaming {
  std::string result, out;
  bool gaveUp = false;
};
// The automatic player reports a screen that does not answer once per screen
// object in a process; each naming runs on an entry of its own, kept to the
// process's end so that no later one takes its address, and shows its report
// whatever ran before (a repeated run too).
TEnterText& freshEntry() {
  static std::vector<std::unique_ptr<TEnterText>> used;
  used.push_back(std::make_unique<TEnterText>());
  used.back()->setup();
  return *used.back();
}
AutoNaming nameAutomatically() {
  TAutoInput input;
  TEnterText& entry = freshEntry();
  autoinput::install(input);
  testing::internal::CaptureStdout();
  AutoNaming r;
  r.result = entry.mainloop(&mainMenu, "Name:", "", 1);
  r.out = testing::internal::GetCapturedStdout();
  autoinput::uninstall();
  r.gaveUp = input.gaveUp;
  return r;
}

TEST_F(EnterTextTest, TheAutomaticPlayerNamesItself) {
  const auto r = nameAutomatically();
  EXPECT_EQ(r.result, "Auto");
  EXPECT_FALSE(r.gaveUp);
  EXPECT_FALSE(plat::appTerminate());
  EXPECT_EQ(r.out.find("AUTO-PLAYER"), std::string::npos) << r.out;
}

TEST_F(EnterTextTest, TheAutomaticPlayerGivesUpWhenItsNameIsTaken) {
  addSaved("Auto");
  const auto r = nameAutomatically();
  EXPECT_EQ(r.result, TEnterText::kCancelled);
  EXPECT_TRUE(r.gaveUp);
  EXPECT_TRUE(plat::appTerminate());
  EXPECT_NE(r.out.find("AUTO-PLAYER : nothing answers"), std::string::npos) << r.out;
}

// While the chooser screen runs, names of its working list count too, so two new profiles
// named alike in one opening never share a folder.
TEST_F(EnterTextTest, WorkingListNamesCountWhileTheChooserRuns) {
  addSaved("Kasia");
  profileManager._profilesList = {copyProfileData(*profileManager.profiles[0]),
                                  createProfileData("Nowy", getProfileIdByName("Nowy"))};
  struct Case {
    bool open;
    const char* name;
    bool taken;
  } cases[] = {{true, "NOWY", true},
               {false, "NOWY", false},
               {true, "kasia", true},
               {false, "kasia", true},
               {true, "Other", false}};
  for (const auto& c : cases) {
    profileManager.screenOpen = c.open;
    enterText.entry = c.name;
    enterText.txtStart = "";
    EXPECT_EQ(enterText.checkEntry(), c.taken ? 1 : 0) << c.name << " open " << c.open;
  }
}

}  // namespace
