#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "gui/declaration.h"
#include "gui/guiobject.h"

class TVGMFont;
class TTheme;

// One loaded GUI description file: a screen's widgets in declaration order
// (their update and draw order) with the fonts and themes the file declared.
// Screens ask it by widget id what was clicked and hovered in the last update,
// and reach widgets by id rather than holding them, so a reload leaves them
// working.
class TGui {
 public:
  TGui();
  virtual ~TGui() = default;

  // A new empty widget list; fonts and themes stay.
  int clear();
  // Nothing in the game calls it; it stays as one of the class's named operations.
  int setGuiAlpha(float alpha);
  // The first widget whose id equals `id` ignoring case; null when none.
  TGuiObjectPtr getItem(const std::string& id) const;
  int addItem(const TGuiObjectPtr& widget);
  // 1, with the click sound, when `id` was clicked in the last update.
  int clickedItem(const std::string& id);
  int update();
  int draw();
  int reload();

  // The most declarations (widgets, fonts, themes) a file may hold: past
  // them the rest of the file is left out with a problem line.
  static constexpr size_t kMaxDeclarations = 1000;
  // The most characters the texts of a file hold together (a real screen's
  // hold a few hundred): each letter is drawn on its own at every frame.
  static constexpr size_t kMaxTextChars = 16384;
  // The loader: reads the file in its own folder and makes its widgets; the
  // pictures it names are read once and shared by the widgets.
  int Load(const std::string& path);
  // One nested declaration of a menu bar, read up to its "}". `depth` counts
  // the declarations it sits in; past a few dozen the whole rest of the bar
  // is refused (null) with one report.
  TSmallObjectPtr _odbierzDeklaracje(const std::string& kind, const std::string& name,
                                     std::deque<std::string>& tokens, int depth = 0);
  TSimpleEntryPtr _createSimpleEntry(const std::string& key, const std::string& value);
  virtual int dodajObiektZlozony(const std::string& kind, const std::string& name,
                                 const TEntryList& entries, const TNestedList& nested);
  virtual int dodajObiekt(const std::string& kind, const std::string& name,
                          const TEntryList& entries);
  std::vector<std::vector<std::string>> stworzListyTokenow(const std::string& text);

  static int init(const std::string& path);

  // getItem with the downcast screens make; null for a missing id or another class.
  template <class T>
  std::shared_ptr<T> getItemAs(const std::string& id) const {
    return std::dynamic_pointer_cast<T>(getItem(id));
  }

  std::vector<std::shared_ptr<TVGMFont>> _fonts;
  std::vector<std::shared_ptr<TTheme>> _themes;
  std::vector<TGuiObjectPtr> _listaObiektow;
  std::string _clicked;
  std::string _over;
  std::shared_ptr<TTheme> _theme;
  std::string _url;
  std::string _myPath;
  std::string remPath;
  // What is left, while the file loads, of the characters its texts may
  // hold together.
  size_t textLeft = kMaxTextChars;

 private:
  void readDeclaration(std::vector<std::string> tokens);
};

using TGuiPtr = std::shared_ptr<TGui>;

// A new GUI, filled from the file when it exists; an empty one (after a
// report) otherwise. Never null.
TGuiPtr loadGui(const std::string& path);
TGuiPtr createGui();

// Developer switch: with it on, left Control + L reloads a GUI. Off in the game.
extern int VGUI_RELOAD;
