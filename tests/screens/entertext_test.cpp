#include "screens/entertext.h"

#include <memory>
#include <vector>

#include "menufixture.h"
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

// The name field of the entry's panel as it is drawn: the name and its caret stay inside it,
// however long and wide the name (a rename starts from a name that may be longer than the
// fifteen characters a new name holds).
TEST_F(EnterTextTest, TheNameAndItsCaretStayInsideTheField) {
  // The field's sunken face, x 306 to 685, and its rows with the rim below, 316 to 368.
  constexpr int kFieldLeft = 306, kFieldRight = 686, kFieldTop = 316, kFieldBottom = 368;
  const char* names[] = {"Ala",
                         "MMMMMMMMMMMMMMM",
                         "WWWWWWWWWWWWWWW",
                         "ŁŁŁŁŁŁŁŁŁŁŁŁŁŁŁ",
                         "WWWWWWWWWWWWWWWWWWW",
                         "ABCDEFGHIJKLMNOPQRS"};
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
  const auto empty = frame("", 0);
  for (const char* name : names) {
    SCOPED_TRACE(name);
    const auto drawn = frame(name, 1);
    int changed = 0, outside = 0, rightmost = 0;
    for (int y = 0; y < 768; ++y)
      for (int x = 0; x < 1024; ++x) {
        if (drawn->readPixel(x, y) == empty->readPixel(x, y)) continue;
        ++changed;
        rightmost = std::max(rightmost, x);
        if (x < kFieldLeft || x >= kFieldRight || y < kFieldTop || y > kFieldBottom) ++outside;
      }
    EXPECT_GT(changed, 0);
    EXPECT_EQ(outside, 0) << "drawn up to x " << rightmost;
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
