// Reading GUI description files: cutting the text into tokens and
// declarations, pairing keys with values, and handing each declaration to the
// creation function of its kind.
#include "datafile/filecount.h"
#include "datafile/textutil.h"
#include "datafile/utf8.h"
#include "gui/belka.h"
#include "gui/button.h"
#include "gui/gui.h"
#include "gui/guipictures.h"
#include "gui/text.h"
#include "gui/textentry.h"
#include "gui/theme.h"
#include "gui/vgmanimation.h"
#include "gui/vgmfont.h"
#include "gui/window.h"
#include "platform/files.h"

namespace {

// Puts the working folder back however the load ends.
class FolderGuard {
 public:
  explicit FolderGuard(std::string folder) : folder_(std::move(folder)) {}
  ~FolderGuard() { plat::changeDir(folder_); }
  FolderGuard(const FolderGuard&) = delete;
  FolderGuard& operator=(const FolderGuard&) = delete;

 private:
  std::string folder_;
};

std::string takeFront(std::deque<std::string>& tokens) {
  std::string t = std::move(tokens.front());
  tokens.pop_front();
  return t;
}

// A declaration's body: each `key = value` goes to `entry`; a key followed by
// another word than "=" goes to `other` with that word, which reads what
// follows and says whether a value for the key still comes. With `closing`
// the body ends at a "}" (true then); else, and without one, where the
// tokens run out (false).
template <class Entry, class Other>
bool readBody(std::deque<std::string>& tokens, bool closing, Entry entry, Other other) {
  int position = 1;
  std::string key;
  while (!tokens.empty()) {
    std::string token = takeFront(tokens);
    if (closing && token == "}") return true;
    if (position == 1) {
      key = std::move(token);
      position = 2;
    } else if (position == 2) {
      position = token == "=" || other(key, token) ? 3 : 1;
    } else {
      entry(key, token);
      position = 1;
    }
  }
  return false;
}

}  // namespace

TGuiPtr loadGui(const std::string& path) {
  auto gui = std::make_shared<TGui>();
  if (plat::fileType(path) == plat::FileType::File)
    gui->Load(path);
  else
    errorMsg("Plik : " + plat::realPath(path) + " nie istenieje!");
  return gui;
}

int TGui::Load(const std::string& path) {
  remPath = plat::realPath(plat::currentDir());
  FolderGuard restore(remPath);

  _listaObiektow.clear();
  _myPath = plat::realPath(path);

  const std::string text = plat::loadText(_myPath).value_or("");
  auto declarations = stworzListyTokenow(text);

  // Every path written in the file is relative to the file's own folder.
  const std::string folder = plat::extractDir(_myPath);
  if (!folder.empty()) plat::changeDir(folder);

  // A real screen declares a few dozen widgets; a file of many thousands is
  // broken or hostile, and every widget costs memory and time at each frame.
  if (declarations.size() > kMaxDeclarations) {
    reportProblem("GUI file " + _myPath + " holds " + std::to_string(declarations.size()) +
                  " declarations: only the first " + std::to_string(kMaxDeclarations) +
                  " are read");
    declarations.resize(kMaxDeclarations);
  }
  const guipictures::Sharing sharing;
  const OneErrorBox oneBox;  // the rest of a damaged file's reports go to standard output
  textLeft = kMaxTextChars;
  for (auto& tokens : declarations) readDeclaration(std::move(tokens));
  return 0;
}

std::vector<std::vector<std::string>> TGui::stworzListyTokenow(const std::string& text) {
  std::vector<std::string> tokens;
  std::string current;
  bool quoted = false;
  for (char c : text) {
    if ((c == '\n' || c == ' ' || c == '\t') && !quoted) {
      tokens.push_back(trim(current));
      current.clear();
    } else if (c == '"') {
      quoted = !quoted;
    } else {
      current += c;
    }
  }
  if (!trim(current).empty()) tokens.push_back(trim(current));

  // A top-level declaration runs to the brace that brings the depth from 1
  // back to 0; braces inside it (menus) stay in its group. Quoting does not
  // protect braces.
  std::vector<std::vector<std::string>> groups;
  std::vector<std::string> group;
  int depth = 0;
  for (auto& token : tokens) {
    if (token == "}") {
      if (depth == 1) {
        groups.push_back(std::move(group));
        group.clear();
        depth = 0;
      } else {
        --depth;
        group.push_back(token);
      }
    } else if (!token.empty()) {
      if (token == "{") ++depth;
      group.push_back(token);
    }
  }
  if (!group.empty()) groups.push_back(std::move(group));
  return groups;
}

void TGui::readDeclaration(std::vector<std::string> list) {
  std::deque<std::string> tokens(std::make_move_iterator(list.begin()),
                                 std::make_move_iterator(list.end()));
  if (tokens.empty()) return;
  const std::string kind = utf8::upper(takeFront(tokens));
  const std::string name = tokens.empty() ? std::string() : takeFront(tokens);
  if (!tokens.empty()) tokens.pop_front();  // meant to be "{"; nothing tests it
  const bool bar = kind == "BAR";

  TEntryList entries;
  TNestedList nested;
  readBody(
      tokens, false,
      [&](const std::string& key, const std::string& value) {
        entries.push_back(_createSimpleEntry(key, value));
      },
      [&](const std::string& key, const std::string& word) {
        if (bar) {
          nested.push_back(_odbierzDeklaracje(key, word, tokens));
          return false;
        }
        // The next token is taken as this key's value all the same.
        errorMsg("Nieprawidlowy wpis :" + word);
        return true;
      });

  if (bar)
    dodajObiektZlozony(kind, name, entries, nested);
  else
    dodajObiekt(kind, name, entries);
}

TSmallObjectPtr TGui::_odbierzDeklaracje(const std::string& kind, const std::string& name,
                                         std::deque<std::string>& tokens, int depth) {
  // Menus nest two or three deep. Every line of words without "=" opens one
  // more level, so a hostile file could otherwise run the stack dry here (and
  // in every walk over the tree later).
  constexpr int kMaxDepth = 32;
  if (depth >= kMaxDepth) {
    errorMsg("Za gleboko zagniezdzona deklaracja : " + kind + " " + name);
    tokens.clear();
    return nullptr;
  }
  auto object = std::make_shared<TSmallObject>();
  object->_typ = kind;
  object->_name = name;
  if (!tokens.empty()) tokens.pop_front();  // meant to be "{"

  const bool closed = readBody(
      tokens, true,
      [&](const std::string& key, const std::string& value) {
        object->_tokeny.push_back(_createSimpleEntry(key, value));
      },
      [&](const std::string& key, const std::string& word) {
        object->_tokeny.push_back(_odbierzDeklaracje(key, word, tokens, depth + 1));
        return false;
      });
  // A body that ran out before its closing brace loses the declaration.
  return closed ? object : nullptr;
}

TSimpleEntryPtr TGui::_createSimpleEntry(const std::string& key, const std::string& value) {
  auto entry = std::make_shared<TSimpleEntry>();
  entry->_typ = key;
  entry->_value = value;
  return entry;
}

int TGui::dodajObiekt(const std::string& kind, const std::string& name, const TEntryList& entries) {
  const std::string k = utf8::upper(kind);
  if (k == "BUTTON")
    addItem(TButton::CreateFromList(name, entries, this));
  else if (k == "TEXT")
    addItem(TText::createFromList(name, entries, this));
  else if (k == "TEXTENTRY")
    addItem(TTextEntry::createFromList(name, entries, this));
  else if (k == "ANIM")
    addItem(TVGMAnimation::createFromList(name, entries));
  else if (k == "WINDOW")
    addItem(TWindow::CreateFromList(name, entries, this));
  else if (k == "FONT")
    TVGMFont::createFromList(name, entries, this);
  else if (k == "THEME")
    TTheme::createFromList(name, entries, this);
  return 0;
}

int TGui::dodajObiektZlozony(const std::string& kind, const std::string& name,
                             const TEntryList& entries, const TNestedList& nested) {
  if (utf8::upper(kind) == "BAR") addItem(TBelka::createFromList(name, entries, nested, this));
  return 0;
}
