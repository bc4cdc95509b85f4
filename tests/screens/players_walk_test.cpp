// Visits of the Players screen generated from a seed: a home of three players, each with a
// tournament of their own, a random sequence of the screen's operations, a close, and a fresh
// start that reads it all back. What the files hold is checked against a model of the visit.
//
// The seeds run are set by the environment (tools/players-walk.sh runs thousands):
// VANTORRA_PLAYERS_WALK="FIRST:COUNT" for the plain visits, VANTORRA_PLAYERS_KILL_WALK for the
// visits cut short at every call that changes a file, VANTORRA_PLAYERS_FULL_WALK for the visits
// in which each call that takes room on the disk fails in turn for lack of it.

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <random>

#include "cards/carddata.h"
#include "datafile/utf8.h"
#include "datafile/vcmfile.h"
#include "killatcall.h"
#include "levels/level.h"
#include "levels/levelmanager.h"
#include "levels/mecz.h"
#include "levels/team.h"
#include "levels/worldcup.h"
#include "menufixture.h"
#include "platform/files.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "shellbase/autoinput.h"
#include "shellbase/control.h"
#include "shellbase/states.h"

namespace {

namespace fs = std::filesystem;

// ---------------------------------------------------------------- the home

// A player's saved game: the profile file and the quest level beside it.
struct SavedGame {
  std::string profile, level;
};

// Where a tournament stands when the screen opens.
enum class Stage { InAMatch, InTheKnockout, BetweenMatches };
constexpr Stage kStages[] = {Stage::InAMatch, Stage::InTheKnockout, Stage::BetweenMatches};

// The profile file with `name` on its name line; the rest as it stands.
std::string withName(const std::string& bytes, const std::string& name) {
  const std::string key = "\n\tname = \"";
  const auto at = bytes.find(key);
  if (at == std::string::npos) return bytes;
  const auto end = bytes.find('\n', at + 1);
  return bytes.substr(0, at) + key + name + "\"" +
         (end == std::string::npos ? std::string() : bytes.substr(end));
}

std::string readBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void writeBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Every file under `root`, by its path below it.
using Files = std::map<std::string, std::string>;
Files filesUnder(const std::string& root) {
  Files out;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::end(it);
       it.increment(ec))
    if (it->is_regular_file())
      out[fs::relative(it->path(), root).string()] = readBytes(it->path().string());
  return out;
}

// The first line where two texts differ, both sides shown.
std::string firstLineDiffering(const std::string& want, const std::string& got) {
  std::istringstream a(want), b(got);
  std::string la, lb;
  for (int n = 1;; ++n) {
    const bool moreA = static_cast<bool>(std::getline(a, la));
    const bool moreB = static_cast<bool>(std::getline(b, lb));
    if (!moreA && !moreB) return "differs";
    if (!moreA) la = "(end of file)";
    if (!moreB) lb = "(end of file)";
    if (la != lb || !moreA || !moreB)
      return "line " + std::to_string(n) + ": was `" + la + "`, now `" + lb + "`";
  }
}

// The first file that differs, by name and line; empty when none does.
std::string firstFileDiffering(const Files& want, const Files& got) {
  for (const auto& [path, bytes] : want) {
    const auto found = got.find(path);
    if (found == got.end()) return "Profiles/" + path + " is gone";
    if (found->second != bytes)
      return "Profiles/" + path + " differs at " + firstLineDiffering(bytes, found->second);
  }
  for (const auto& [path, bytes] : got)
    if (!want.count(path)) return "Profiles/" + path + " was left behind";
  return "";
}

// A copy the visit kept of a player's files for CANCEL (`<saved file>.visit`, `.visit-2`, ...)
// still lying under `root`: once the visit is closed, or a start has finished it, none may be.
std::string visitCopyLeft(const std::string& root) {
  for (const auto& [path, bytes] : filesUnder(root))
    if (path.find(".visit") != std::string::npos) return "Profiles/" + path + " outlives its visit";
  return "";
}

// ---------------------------------------------------------------- the model of a visit

constexpr const char* kHomeNames[] = {"Auto", "Bob", "Cat"};
constexpr const char* kNewNames[] = {"Dan", "Eve", "Zed"};

// What the screen's list should show and which player is which. A player is a number: 0 to 2
// the players of the home, 3 on new players made in the visit.
struct Model {
  struct Row {
    int who;
    std::string name;
  };
  std::vector<Row> rows;
  int active = -1;   // the current player's row
  int clicked = -1;  // the selected row
  std::vector<int> deleted;
  std::map<int, std::vector<std::string>> namesHad;
  std::vector<int> everCurrent;
  std::vector<int> madeCurrentByDelete;  // in order
  int nextWho = 3;

  int indexOf(int who) const {
    for (size_t k = 0; k < rows.size(); ++k)
      if (rows[k].who == who) return static_cast<int>(k);
    return -1;
  }
  const std::string& nameOf(int who) const { return rows[static_cast<size_t>(indexOf(who))].name; }
  // The name entry refuses a name another listed player has, in any case; the renamed player's
  // own name is theirs to keep.
  bool taken(const std::string& name, const std::string& keep) const {
    if (!keep.empty() && utf8::equalsNoCase(name, keep)) return false;
    return std::any_of(rows.begin(), rows.end(),
                       [&](const Row& r) { return utf8::equalsNoCase(r.name, name); });
  }
  void makeCurrent(int who) {
    active = who;
    if (std::find(everCurrent.begin(), everCurrent.end(), who) == everCurrent.end())
      everCurrent.push_back(who);
  }
  // The player CANCEL leaves current: the last one a deletion of the active row made current,
  // unless CANCEL takes them back (a new player of the visit), else the one current at opening.
  // (A deletion whose next player cannot be read leaves nobody current, through CANCEL too; every
  // player of a walk can be read.)
  int keptByCancel(int openingCurrent) const {
    for (auto who = madeCurrentByDelete.rbegin(); who != madeCurrentByDelete.rend(); ++who)
      if (*who < 3) return *who;
    return openingCurrent;
  }
};

enum class Op { Select, New, Rename, Delete, Up, Down, Ok, Cancel, Escape };

struct Step {
  Op op;
  int row = -1;      // Select: the row chosen
  std::string name;  // New, Rename: the name typed
  bool yes = true;   // Delete: the answer to the question
  std::string text;  // the step as the report shows it
};

bool closes(Op op) { return op == Op::Ok || op == Op::Cancel || op == Op::Escape; }

// A name for NEW or RENAME: one nobody had, one a listed player has, one a player deleted in
// this visit gave up, the renamed player's own, or their own in another case.
std::string pickName(std::mt19937& rng, const Model& m, const std::string* own) {
  const int kind = static_cast<int>(rng() % (own ? 5 : 3));
  if (kind == 1 && !m.rows.empty()) {
    const auto& other = m.rows[rng() % m.rows.size()].name;
    return rng() % 2 ? other : utf8::upper(other);
  }
  if (kind == 2 && !m.deleted.empty()) {
    const int who = m.deleted[rng() % m.deleted.size()];
    return m.namesHad.at(who).back();
  }
  if (kind == 3) return *own;
  if (kind == 4) {
    const std::string upper = utf8::upper(*own);
    return upper != *own ? upper : own->substr(0, 1) + std::string(own->size() - 1, 'x');
  }
  return kNewNames[rng() % std::size(kNewNames)];
}

// The next step of the walk and what it does to the model. `last` closes the visit.
Step nextStep(std::mt19937& rng, Model& m, bool last) {
  Step s;
  if (last) {
    const Op close[] = {Op::Ok, Op::Cancel, Op::Escape};
    s.op = close[rng() % 3];
    s.text = s.op == Op::Ok ? "OK" : s.op == Op::Cancel ? "CANCEL" : "Escape";
    if (s.op == Op::Ok) {
      if (m.clicked >= 0) m.makeCurrent(m.clicked);
    }
    return s;
  }
  const int roll = static_cast<int>(rng() % 20);
  s.op = roll < 5    ? Op::Select
         : roll < 8  ? Op::New
         : roll < 13 ? Op::Rename
         : roll < 18 ? Op::Delete
         : roll < 19 ? Op::Up
                     : Op::Down;
  switch (s.op) {
    case Op::Select:
      s.row = static_cast<int>(rng() % m.rows.size());
      m.clicked = m.rows[static_cast<size_t>(s.row)].who;
      s.text = "select " + m.rows[static_cast<size_t>(s.row)].name;
      break;
    case Op::New: {
      s.name = pickName(rng, m, nullptr);
      s.text = "NEW \"" + s.name + "\"";
      if (m.rows.size() >= static_cast<size_t>(TProfileManager::kMaxProfiles)) {
        s.text += " (no room)";
      } else if (m.taken(s.name, "")) {
        s.text += " (taken)";
      } else {
        const int who = m.nextWho++;
        m.rows.push_back({who, s.name});
        m.namesHad[who].push_back(s.name);
        m.makeCurrent(who);
        m.clicked = who;
      }
      break;
    }
    case Op::Rename: {
      if (m.clicked < 0) {
        s.text = "RENAME (nothing selected)";
        break;
      }
      auto& row = m.rows[static_cast<size_t>(m.indexOf(m.clicked))];
      const std::string own = row.name;
      s.name = pickName(rng, m, &own);
      s.text = "RENAME " + own + " -> \"" + s.name + "\"";
      if (m.taken(s.name, own)) {
        s.text += " (taken)";
      } else {
        row.name = s.name;
        m.namesHad[row.who].push_back(s.name);
      }
      break;
    }
    case Op::Delete: {
      s.yes = rng() % 4 != 0;
      if (m.clicked < 0 || m.rows.size() <= 1) {
        s.text = "DELETE (not offered)";
        break;
      }
      s.text = "DELETE " + m.nameOf(m.clicked) + (s.yes ? "" : " (no)");
      if (!s.yes) break;
      const int gone = m.clicked;
      m.rows.erase(m.rows.begin() + m.indexOf(gone));
      m.deleted.push_back(gone);
      if (gone == m.active) {
        m.makeCurrent(m.rows.front().who);
        m.madeCurrentByDelete.push_back(m.rows.front().who);
      }
      m.clicked = m.active;
      break;
    }
    case Op::Up:
      s.text = "UP";
      break;
    default:
      s.text = "DOWN";
      break;
  }
  return s;
}

// A home and a visit, both drawn from the seed.
struct Walk {
  std::vector<std::string> order;  // the home's players as the index lists them
  std::map<std::string, Stage> stage;
  std::string current;
  std::vector<Step> steps;
  Model model;  // after the close
  Model opened;

  // The name of the player current after CANCEL (or Escape), as the home had it.
  std::string cancelCurrent() const {
    const auto at = std::find(order.begin(), order.end(), current) - order.begin();
    return order[static_cast<size_t>(model.keptByCancel(static_cast<int>(at)))];
  }

  std::string text() const {
    std::string out = "home";
    for (const auto& name : order)
      out += std::string(" ") + name +
             (stage.at(name) == Stage::InAMatch        ? "(current, in a match)"
              : stage.at(name) == Stage::InTheKnockout ? "(knockout)"
                                                       : "(between matches)");
    out += "; steps:";
    for (const auto& s : steps) out += " " + s.text + ";";
    return out;
  }
};

Walk drawWalk(unsigned seed) {
  std::mt19937 rng(seed);
  Walk w;
  w.order.assign(std::begin(kHomeNames), std::end(kHomeNames));
  std::shuffle(w.order.begin(), w.order.end(), rng);
  std::vector<std::string> byStage = w.order;
  std::shuffle(byStage.begin(), byStage.end(), rng);
  for (size_t k = 0; k < 3; ++k) w.stage[byStage[k]] = kStages[k];
  w.current = byStage[0];
  for (size_t k = 0; k < w.order.size(); ++k) {
    w.model.rows.push_back({static_cast<int>(k), w.order[k]});
    w.model.namesHad[static_cast<int>(k)].push_back(w.order[k]);
  }
  const int current =
      static_cast<int>(std::find(w.order.begin(), w.order.end(), w.current) - w.order.begin());
  w.model.makeCurrent(current);
  w.model.clicked = current;
  w.opened = w.model;
  const int length = 1 + static_cast<int>(rng() % 8);
  for (int k = 0; k <= length; ++k) w.steps.push_back(nextStep(rng, w.model, k == length));
  return w;
}

// ---------------------------------------------------------------- the fixture

class PlayersWalkTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    static bool loaded = false;
    if (!loaded) {
      loadCards();
      loadSpecCards();
      loadBackGrounds();
      loaded = true;
    }
    setWorldCupTrace(false);
  }
  void TearDown() override {
    plat::headless::setInputHook(nullptr);
    Control::where.clear();
    killatcall::unwatch();
    MenuTest::TearDown();
  }

  // The seeds an environment variable names ("FIRST:COUNT"), else the given ones.
  static std::pair<unsigned, unsigned> seeds(const char* variable, unsigned first, unsigned count) {
    if (const char* set = std::getenv(variable)) {
      unsigned a = 0, n = 0;
      if (std::sscanf(set, "%u:%u", &a, &n) == 2) return {a, n};
    }
    return {first, count};
  }

  std::string folderOf(const std::string& name) const {
    return profilesDir() + getProfileIdByName(name) + "/";
  }

  // A new run of the game: what a save cut short left half written goes, the catalogues are
  // read anew, then the index and the current profile.
  void freshStart() {
    plat::removeStaleTempFiles(profilesDir(), 1);
    resetManager();
    loadTeams();
    levelManager.mecze.clear();
    levelManager.setup();
    profileManager.loadProfiles();
    takePlayerNotices();
  }

  // The three tournaments, played once for the whole run, each saved under the name "Auto".
  const std::map<Stage, SavedGame>& tournaments() {
    static std::map<Stage, SavedGame> made;
    if (!made.empty()) return made;
    loadTeams();
    levelManager.mecze.clear();
    levelManager.setup();
    int team = 3;
    for (const Stage stage : kStages) made[stage] = playTo(stage, team += 7);
    fs::remove_all(folderOf("Auto"));
    setCurrentProfile(nullptr);
    return made;
  }

  SavedGame playTo(Stage stage, int teamId) {
    auto p = std::make_shared<TProfile>();
    p->name = "Auto";
    p->team = getTeamById(teamId);
    fs::create_directories(folderOf("Auto"));
    p->url = folderOf("Auto") + "profile.dat";
    setCurrentProfile(p);
    p->QUEST_startNew();
    p->CUndo = teamId;  // a mark of this game's own
    std::string state = p->setNextLevel();
    const auto winTheMatch = [&] {
      auto& m = *p->mecz;
      const bool a = m.sideA == p->team;
      (a ? m.wynik1 : m.wynik2) = 3;
      (a ? m.wynik2 : m.wynik1) = 1;
    };
    Control::where = states::MAIN_GAME;
    for (int guard = 0; guard < 100; ++guard) {
      if (stage == Stage::InAMatch && p->levelId >= 2) break;
      if (stage == Stage::BetweenMatches && state == states::TABELE) break;
      if (stage == Stage::InTheKnockout && state == states::FAZA_PUCHAROWA_START) break;
      if (p->mecz && p->meczLM && p->levelId == static_cast<int>(p->meczLM->levels.size()))
        winTheMatch();
      state = p->setNextLevel();
    }
    // The home is what the walk says it is.
    EXPECT_TRUE(p->questLevel);
    if (stage == Stage::InTheKnockout) {
      EXPECT_EQ(state, states::FAZA_PUCHAROWA_START);
    }
    if (stage == Stage::BetweenMatches) {
      EXPECT_EQ(state, states::TABELE);
    }
    if (stage == Stage::InAMatch && p->questLevel && !p->questLevel->cards.empty())
      p->questLevel->cards.pop_back();  // play has taken a card
    if (stage == Stage::BetweenMatches) Control::where = states::TABELE;
    EXPECT_TRUE(p->save());
    Control::where.clear();
    SavedGame saved{readBytes(p->url), readBytes(folderOf("Auto") + "questlevel.lvl")};
    fs::remove_all(folderOf("Auto"));
    return saved;
  }

  // The home of the walk on disk, as a run of the game left it.
  void installHome(const Walk& w) {
    const auto& games = tournaments();
    fs::remove_all(profilesDir());
    fs::create_directories(profilesDir());
    auto index = createVCMFile();
    index->setFloat("Profiles::i", 3);
    index->setString("Profiles::ActProfile", getProfileIdByName(w.current));
    int n = 0;
    for (const auto& name : w.order) {
      const auto& game = games.at(w.stage.at(name));
      fs::create_directories(folderOf(name));
      writeBytes(folderOf(name) + "profile.dat", withName(game.profile, name));
      writeBytes(folderOf(name) + "questlevel.lvl", game.level);
      const std::string key = "Profiles::Profile" + std::to_string(++n);
      index->setString(key, name, 0);
      index->setString(key, getProfileIdByName(name), 1);
    }
    index->save(TProfileManager::mainFile);
  }

  // The name entry and the question of one operation, answered as a player would: the name
  // typed once (a refused name is given up with Escape), the question answered `yes`.
  static void answer(const std::string& typed, bool yes) {
    static TAutoInput hand;
    static int entries = 0, frames = 0;
    hand = TAutoInput{};
    entries = 0;
    frames = 0;
    plat::headless::setInputHook([typed, yes](int) {
      if (++frames > 5000) {
        hand.key(plat::key::Escape);  // nothing else answers: leave whatever is open
        return;
      }
      if (hand.waitFrames > 0) {
        --hand.waitFrames;
        return;
      }
      TEkran* front = TEkran::inFront();
      if (front == &enterText && enterText.alpha == 1 && enterText.dAlpha == 1)
        entries++ == 0 ? hand.type(typed) : hand.key(plat::key::Escape);
      else if (front == &myPopUp)
        hand.key(yes ? plat::key::Enter : plat::key::Escape);
    });
  }

  // Plays the step on the screen.
  static void play(const Step& s) {
    auto& pm = profileManager;
    switch (s.op) {
      case Op::Select:
        // A row that a step refused on a full disk did not make is not there to be chosen.
        if (static_cast<size_t>(s.row) < pm._profilesList.size())
          pm.clicked = pm._profilesList[static_cast<size_t>(s.row)];
        break;
      case Op::New:
        answer(s.name + "\r", true);
        pm.goNEW();
        break;
      case Op::Rename:
        answer(std::string(pm.clicked ? pm.clicked->name.size() : 0, '\b') + s.name + "\r", true);
        pm.goRENAME();
        break;
      case Op::Delete:
        answer("", s.yes);
        pm.goDELETE();
        break;
      case Op::Up:
        pm.UP();
        break;
      case Op::Down:
        pm.DOWN();
        break;
      case Op::Ok:
        pm.goOK();
        break;
      case Op::Cancel:
        pm.goCANCEL();
        break;
      case Op::Escape:
        plat::headless::postKey(plat::key::Escape);
        plat::pollSystem();
        pm._controlKEYBOARD();
        break;
    }
    plat::headless::setInputHook(nullptr);
    takePlayerNotices();
  }

  // Opens the screen on the current home and plays the walk's steps and its close, as the
  // screen's loop ends it. What went astray on the way; empty when nothing did. `opened`: the
  // files as the opening left them; `callsBeforeClose`: the calls that change a file made until
  // the close.
  std::string visit(const Walk& w, Files* opened = nullptr, int* callsBeforeClose = nullptr) {
    auto& pm = profileManager;
    const Files before = opened ? filesUnder(profilesDir()) : Files{};
    pm.prepare();
    pm.screenOpen = true;
    takePlayerNotices();
    if (opened) {
      *opened = filesUnder(profilesDir());
      madeByOpening_.clear();
      for (const auto& [path, bytes] : *opened)
        if (!before.count(path)) madeByOpening_.push_back(path);
    }
    for (const auto& s : w.steps) {
      if (closes(s.op) && callsBeforeClose) *callsBeforeClose = killatcall::callsSeen();
      play(s);
      if (closes(s.op)) {
        if (pm.dAlpha != 0) return "after " + s.text + " the screen is still open";
        pm.screenOpen = false;
        mainMenu._prepareProfileManagerButton();
      }
    }
    return "";
  }

  // The names the screen lists now.
  static std::vector<std::string> listed(const TProfileDataList& list) {
    std::vector<std::string> out;
    for (const auto& e : list) out.push_back(e ? e->name : "(none)");
    return out;
  }
  static std::string joined(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& n : names) out += (out.empty() ? "" : ", ") + n;
    return "[" + out + "]";
  }

  // What a fresh start after the close finds, against the model; empty when all is as it
  // should be. CANCEL and Escape leave every file as at opening but the index, which names current
  // the player the last deletion of the current player made current (one the visit made is taken
  // back with it), else the player current at opening.
  std::string checkClosed(const Walk& w, const Files& opened) {
    const Op close = w.steps.back().op;
    const auto& pm = profileManager;
    const std::string chosen = close == Op::Ok ? w.model.nameOf(w.model.active) : w.cancelCurrent();
    if (!pm.profile || pm.profile->name != chosen)
      return "the screen leaves " + (pm.profile ? pm.profile->name : "nobody") + " current, not " +
             chosen;
    if (const std::string left = visitCopyLeft(profilesDir()); !left.empty()) return left;
    freshStart();
    const auto names = listed(pm.profiles);
    const std::string current = pm.profile ? pm.profile->name : "(none)";
    if (close != Op::Ok) {
      // A note the opening made for itself (none of the players' files) may go with the close.
      const Files now = filesUnder(profilesDir());
      Files want = opened;
      for (const auto& path : madeByOpening_)
        if (!now.count(path)) want.erase(path);
      auto& index = want["profiles.dat"];
      const std::string act = "ActProfile = \"";
      const auto at = index.find(act) + act.size();
      index.replace(at, index.find('"', at) - at, getProfileIdByName(chosen));
      const std::string differs = firstFileDiffering(want, now);
      if (!differs.empty()) return differs;
      if (names != w.order) return "the start lists " + joined(names);
      if (current != chosen) return "the start finds " + current + " current, not " + chosen;
      return "";
    }
    std::vector<std::string> want;
    for (const auto& r : w.model.rows) want.push_back(r.name);
    if (names != want) return "the start lists " + joined(names) + ", not " + joined(want);
    if (current != chosen) return "the start finds " + current + " current, not " + chosen;
    for (const auto& r : w.model.rows) {
      const std::string file = getProfileIdByName(r.name) + "/profile.dat";
      if (r.who >= 3) {
        if (storedProfileName(profilesDir() + file) != r.name)
          return "Profiles/" + file + " does not hold the new player " + r.name;
        continue;
      }
      const std::string home = getProfileIdByName(w.order[static_cast<size_t>(r.who)]) + "/";
      const std::string wanted = withName(opened.at(home + "profile.dat"), r.name);
      const std::string got = readBytes(profilesDir() + file);
      if (got != wanted)
        return "Profiles/" + file + " differs at " + firstLineDiffering(wanted, got);
      const std::string level = getProfileIdByName(r.name) + "/questlevel.lvl";
      if (readBytes(profilesDir() + level) != opened.at(home + "questlevel.lvl"))
        return "Profiles/" + level + " is not " + r.name + "'s level";
    }
    const Files now = filesUnder(profilesDir());
    for (const int who : w.model.deleted) {
      if (who >= 3) continue;
      const std::string home = getProfileIdByName(w.order[static_cast<size_t>(who)]) + "/";
      const bool kept = std::any_of(now.begin(), now.end(), [&](const auto& file) {
        const auto& had = w.model.namesHad.at(who);
        return std::any_of(had.begin(), had.end(), [&](const std::string& name) {
          const std::string game = withName(opened.at(home + "profile.dat"), name);
          return file.second == game;
        });
      });
      if (!kept) return "the deleted " + w.order[static_cast<size_t>(who)] + "'s game is gone";
    }
    return "";
  }

  // What the game prints on the way (a line for every save) is left out: a failing seed's report
  // stands alone.
  static std::string quietly(const std::function<std::string()>& run) {
    testing::internal::CaptureStdout();
    const std::string report = run();
    testing::internal::GetCapturedStdout();
    return report;
  }

  // Runs one seed's walk; its report, empty when it passed.
  std::string runWalk(unsigned seed) {
    const Walk w = drawWalk(seed);
    installHome(w);
    freshStart();
    Files opened;
    std::string problem = visit(w, &opened);
    if (problem.empty()) problem = checkClosed(w, opened);
    return problem.empty() ? ""
                           : "seed " + std::to_string(seed) + ": " + w.text() + "\n  " + problem;
  }

  std::vector<std::string> madeByOpening_;  // files the screen's opening made

  // The game a listed player holds: the number of the home's player whose game it is (as
  // opened, under any name they had in the visit), kNewPlayer for a new player's, -1 for anyone
  // else's. A cut between the file and the index may leave either name in either.
  static constexpr int kNewPlayer = 99;
  static int gameOf(const Walk& w, const Files& opened, const TProfileData& entry) {
    const std::string got = readBytes(entry.url);
    for (const auto& [who, names] : w.model.namesHad) {
      if (who >= 3) {
        const auto stored = storedProfileName(entry.url);
        if (stored && std::find(names.begin(), names.end(), *stored) != names.end())
          return kNewPlayer;
        continue;
      }
      const std::string home = getProfileIdByName(w.order[static_cast<size_t>(who)]) + "/";
      for (const auto& name : names) {
        const std::string game = withName(opened.at(home + "profile.dat"), name);
        if (got == game) return who;
      }
    }
    return -1;
  }

  // What a start finds: the players listed, each with the game they hold, and the current one.
  struct Found {
    std::vector<std::string> names;
    std::vector<int> games;
    std::string current;
    bool operator==(const Found&) const = default;
    std::string text() const {
      std::string out;
      for (size_t k = 0; k < names.size(); ++k)
        out += (k ? ", " : "") + names[k] +
               (games[k] < 0             ? "(nobody's game)"
                : games[k] == kNewPlayer ? "(new)"
                                         : "");
      return "[" + out + "] with " + current + " current";
    }
  };
  // The game of a home player under whatever name the file holds: on a full disk a refused step
  // leaves the walk's later steps acting on other rows than the model's (a rename of another
  // player), so the names the model gave are not all there is.
  static int gameOfAnyName(const Walk& w, const Files& opened, const TProfileData& entry) {
    const int game = gameOf(w, opened, entry);
    const auto stored = storedProfileName(entry.url);
    if ((game >= 0 && game < 3) || !stored) return game;
    const std::string got = readBytes(entry.url);
    for (int who = 0; who < 3; ++who) {
      const std::string home = getProfileIdByName(w.order[static_cast<size_t>(who)]) + "/";
      if (got == withName(opened.at(home + "profile.dat"), *stored)) return who;
    }
    // A NEW the model took for a name already taken makes a player when the step that took the
    // name was refused, and a later RENAME may rename them: a new player's game, under a name the
    // walk typed, with no level yet. A level file in the folder says nothing of that: a deleted
    // player's stays where it was, not read by a profile whose level flag is 0.
    const bool typed = std::any_of(w.steps.begin(), w.steps.end(), [&](const Step& s) {
      return (s.op == Op::New || s.op == Op::Rename) && s.name == *stored;
    });
    const bool noLevel = loadVCMFile(entry.url)->getFloat("Profile::questLevel") == 0;
    return typed && noLevel ? kNewPlayer : game;
  }
  static Found found(const Walk& w, const Files& opened, bool anyName = false) {
    Found f;
    const auto& pm = profileManager;
    for (const auto& entry : pm.profiles) {
      f.names.push_back(entry->name);
      f.games.push_back(anyName ? gameOfAnyName(w, opened, *entry) : gameOf(w, opened, *entry));
    }
    f.current = pm.profile ? pm.profile->name : "(none)";
    return f;
  }
  // What a start finds after the visit closed as the walk closes it.
  static Found foundAfterClose(const Walk& w) {
    Found f;
    const bool ok = w.steps.back().op == Op::Ok;
    const auto& rows = ok ? w.model.rows : w.opened.rows;
    for (const auto& r : rows) {
      f.names.push_back(r.name);
      f.games.push_back(r.who < 3 ? r.who : kNewPlayer);
    }
    f.current = ok ? w.model.nameOf(w.model.active) : w.cancelCurrent();
    return f;
  }

  // What one start finds after the visit was cut short; empty when it finds every player of
  // the home not deleted listed once with their own game and a player current. Cut short in
  // the close, the start finds what it finds when the visit was cut just before the close
  // (`beforeClose`), or what the close leaves: nothing in between.
  std::string checkCut(const Walk& w, const Files& opened, const Found* beforeClose) {
    freshStart();
    const auto& pm = profileManager;
    const Found f = found(w, opened);
    if (!pm.profile) return "the start finds no player current; it lists " + f.text();
    int count[3] = {};
    int currentGame = -1;
    for (size_t k = 0; k < f.names.size(); ++k) {
      if (f.games[k] < 0) return "the start lists " + f.text();
      if (f.games[k] < 3) ++count[f.games[k]];
      if (utf8::equalsNoCase(f.names[k], f.current)) currentGame = f.games[k];
    }
    for (int who = 0; who < 3; ++who) {
      const auto& d = w.model.deleted;
      const bool deleted = std::find(d.begin(), d.end(), who) != d.end();
      const std::string name = w.order[static_cast<size_t>(who)];
      if (count[who] > 1) return "the start lists " + name + "'s game twice: " + f.text();
      if (count[who] == 0 && !deleted) return "the start lists " + f.text() + ", not " + name;
    }
    const auto& ever = w.model.everCurrent;
    if (currentGame != kNewPlayer && std::find(ever.begin(), ever.end(), currentGame) == ever.end())
      return "the start finds " + f.text() + ": the visit never made " + f.current + " current";
    if (!beforeClose || f == *beforeClose) return "";
    const Found closed = foundAfterClose(w);
    if (f != closed)
      return "the start finds " + f.text() + ", neither as before the close (" +
             beforeClose->text() + ") nor as after it (" + closed.text() + ")";
    return "";
  }

  // Every listed player's saved game whole after a start: a profile the game reads as that
  // player's, and a home player's level as the opening found it (a copy cut short or a full disk
  // must leave no empty or half file in a player's place). Empty when all are whole.
  static std::string wholeGames(const Walk& w, const Files& opened, bool anyName = false) {
    for (const auto& entry : profileManager.profiles) {
      const int game = anyName ? gameOfAnyName(w, opened, *entry) : gameOf(w, opened, *entry);
      if (game < 0)
        return "Profiles/" + getProfileIdByName(entry->name) + "/profile.dat of the listed " +
               entry->name + " is not a game of theirs (" +
               std::to_string(readBytes(entry->url).size()) + " bytes)";
      if (game >= 3) continue;
      const std::string home = getProfileIdByName(w.order[static_cast<size_t>(game)]) + "/";
      const std::string level = plat::extractDir(entry->url) + "/questlevel.lvl";
      if (readBytes(level) != opened.at(home + "questlevel.lvl"))
        return "Profiles/" + getProfileIdByName(entry->name) + "/questlevel.lvl is not " +
               entry->name + "'s level (" + std::to_string(readBytes(level).size()) + " bytes)";
    }
    return "";
  }

  // Where a seed's report says the fault was met: the call and its place in the visit.
  static std::string atCall(int n, const std::vector<std::string>& made, int beforeClose) {
    return "call " + std::to_string(n) + " of " + std::to_string(made.size()) +
           (n > beforeClose ? " (" + std::to_string(n - beforeClose) + " in the close)" : "") +
           ", " + made[static_cast<size_t>(n - 1)];
  }

  // Plays the walk once without faults, counting its calls of `kinds`: the files as the opening
  // left them, the calls made, and how many were made before the close.
  struct Counted {
    Files opened;
    std::vector<std::string> made;
    int beforeClose = 0;
  };
  Counted countCalls(const Walk& w, unsigned kinds) {
    installHome(w);
    freshStart();
    killatcall::watch(profilesDir(), kinds);
    Counted c;
    visit(w, &c.opened, &c.beforeClose);
    c.made = killatcall::callsMade();
    return c;
  }

  // Runs one seed's walk cut short at each of its calls that change a file in turn; the first
  // cut that goes astray, empty when none does.
  std::string runCutWalks(unsigned seed) {
    const Walk w = drawWalk(seed);
    const Counted c = countCalls(w, killatcall::kEveryCall);
    const int beforeClose = c.beforeClose;
    std::optional<Found> atTheClose;
    for (int n = 1; n <= static_cast<int>(c.made.size()); ++n) {
      installHome(w);
      freshStart();
      const auto ended = killatcall::play(n, [&] { visit(w); });
      if (n == beforeClose + 1) {
        // Nothing of the close is done yet: what the start finds here is the visit before it.
        freshStart();
        atTheClose = found(w, c.opened);
      }
      std::string problem = ended == killatcall::Ended::Killed
                                ? checkCut(w, c.opened, atTheClose ? &*atTheClose : nullptr)
                                : "the visit was not cut short there";
      if (problem.empty()) problem = wholeGames(w, c.opened);
      if (problem.empty()) problem = visitCopyLeft(profilesDir());
      if (!problem.empty())
        return "seed " + std::to_string(seed) + ": " + w.text() + "\n  cut short at " +
               atCall(n, c.made, beforeClose) + ": " + problem;
    }
    return "";
  }

  // What one start finds after the walk played in a child process with its close `close`
  // (none: the game ends just before it), without faults.
  Found foundAfterPlaying(const Walk& w, const Files& opened, std::optional<Op> close) {
    Walk played = w;
    if (close)
      played.steps.back().op = *close;
    else
      played.steps.pop_back();
    installHome(w);
    freshStart();
    killatcall::play(0, [&] { visit(played); });
    freshStart();
    return found(w, opened, true);
  }

  // The players the screen lists as it closes, each with the game their files hold then, and the
  // current one: what the child that played the visit leaves for the test to read. A step the
  // game refused leaves the walk's later steps acting on other rows than the model's (a DELETE of
  // another player), so the model cannot say who is listed then; the screen can.
  static void writeShown(const std::string& path, const Walk& w, const Files& opened) {
    const auto& pm = profileManager;
    std::string text = (pm.profile ? pm.profile->name : "(none)") + "\n";
    for (const auto& entry : pm.profiles)
      text += std::to_string(gameOfAnyName(w, opened, *entry)) + " " + entry->name + "\n";
    writeBytes(path, text);
  }
  static Found readShown(const std::string& path) {
    std::istringstream in(readBytes(path));
    Found shown;
    std::getline(in, shown.current);
    int game = 0;
    std::string name;
    while (in >> game && std::getline(in >> std::ws, name)) {
      shown.games.push_back(game);
      shown.names.push_back(name);
    }
    return shown;
  }

  // Each player of the home listed once at most with their own game, once exactly unless the
  // visit deleted them, and nobody listed with another's game or none: empty when so.
  // Without `asModelled`, only each game once: a player missing is missing from the screen too.
  static std::string eachGameOnce(const Walk& w, const Found& f, bool asModelled = true) {
    int count[3] = {};
    for (const int game : f.games) {
      if (game < 0) return "the start lists " + f.text();
      if (game < 3 && ++count[game] > 1) return "the start lists a game twice: " + f.text();
    }
    for (int who = 0; who < 3 && asModelled; ++who) {
      const auto& d = w.model.deleted;
      if (count[who] == 0 && std::find(d.begin(), d.end(), who) == d.end())
        return "the start lists " + f.text() + ", not " + w.order[static_cast<size_t>(who)];
    }
    return "";
  }

  // Runs one seed's walk with each of its calls that take room on the disk failing in turn for
  // lack of it (the visit goes on as the game handles that, then the game ends and starts
  // again): the first that goes astray, empty when none does.
  std::string runFullDiskWalks(unsigned seed) {
    const Walk w = drawWalk(seed);
    const Counted c = countCalls(w, killatcall::kSpaceTaking);
    // What a start may find: the visit as its close leaves it, as CANCEL leaves it, or as it
    // stood before the close (a close that could not begin); or, when a step the game refused
    // changed the visit, the players as the screen listed them at its close.
    const Found closed = foundAfterPlaying(w, c.opened, w.steps.back().op);
    const Found cancelled = foundAfterPlaying(w, c.opened, Op::Cancel);
    const Found before = foundAfterPlaying(w, c.opened, std::nullopt);
    const std::string shownAtClose = profilesDir() + "../shown-at-close.txt";
    for (int n = 1; n <= static_cast<int>(c.made.size()); ++n) {
      installHome(w);
      freshStart();
      fs::remove(shownAtClose);
      const auto ended = killatcall::play(
          n,
          [&] {
            visit(w);
            writeShown(shownAtClose, w, c.opened);
          },
          killatcall::Fault::NoSpace);
      freshStart();
      std::string problem;
      const Found f = found(w, c.opened, true);
      const Found shown = readShown(shownAtClose);
      const bool asPlayed = f == closed || f == cancelled || f == before;
      if (ended != killatcall::Ended::Finished)
        problem = "the visit did not go on to its end";
      else if (!profileManager.profile)
        problem = "the start finds no player current; it lists " + f.text();
      else if (!asPlayed && f != shown)
        problem = "the start finds " + f.text() + ", not as the close leaves it (" + closed.text() +
                  "), nor as CANCEL does (" + cancelled.text() + "), nor as before the close (" +
                  before.text() + "), nor as the screen left it (" + shown.text() + ")";
      // Found as the screen left it: who is listed is what the player saw, each game once.
      if (problem.empty()) problem = eachGameOnce(w, f, asPlayed);
      if (problem.empty()) problem = wholeGames(w, c.opened, true);
      if (problem.empty()) problem = visitCopyLeft(profilesDir());
      if (!problem.empty())
        return "seed " + std::to_string(seed) + ": " + w.text() + "\n  no room on the disk at " +
               atCall(n, c.made, c.beforeClose) + ": " + problem;
    }
    return "";
  }
};

// Reports a few failing seeds whole, the shortest (VANTORRA_PLAYERS_WALK_SHOW of them, else 5),
// and the numbers of all that fail.
class Failures {
 public:
  static size_t shownWhole() {
    const char* set = std::getenv("VANTORRA_PLAYERS_WALK_SHOW");
    return set ? static_cast<size_t>(std::max(0, std::atoi(set))) : 5;
  }
  void add(unsigned seed, const std::string& report) {
    if (report.empty()) return;
    reports_.push_back(report);
    seeds_ += " " + std::to_string(seed);
  }
  // The shortest reports first: the fewest steps that show a fault are the easiest to follow.
  ~Failures() {
    std::stable_sort(
        reports_.begin(), reports_.end(),
        [](const std::string& a, const std::string& b) { return a.size() < b.size(); });
    for (size_t k = 0; k < reports_.size() && k < shownWhole(); ++k) ADD_FAILURE() << reports_[k];
    if (!seeds_.empty()) ADD_FAILURE() << "failing seeds:" << seeds_;
  }

 private:
  std::vector<std::string> reports_;
  std::string seeds_;
};

// Whatever the visit did, CANCEL and Escape leave every saved file as the screen found it and
// the same player current, or the player a deletion made current; OK leaves each player listed once
// under their new name with their own tournament, the deleted players' files on disk, and the
// chosen player current.
TEST_F(PlayersWalkTest, AVisitIsKeptWholeOrUndoneWhole) {
  const auto [first, count] = seeds("VANTORRA_PLAYERS_WALK", 1, 300);
  Failures failures;
  for (unsigned seed = first; seed < first + count; ++seed)
    failures.add(seed, quietly([&] { return runWalk(seed); }));
}

// Seeds the long walks found beyond the suite's range. 1517: a player renamed twice, the first new
// name's folder given back while the index on disk still listed the player leaving it; CANCEL
// then found that folder's copy of the game left behind.
TEST_F(PlayersWalkTest, TheLongWalksFindingsAreKeptWholeOrUndoneWhole) {
  Failures failures;
  for (unsigned seed : {1517u}) failures.add(seed, quietly([&] { return runWalk(seed); }));
}

// The same visits cut short at every call that changes a file (a file made or written, a copy, a
// flush, a rename, a file or folder removed, a folder made): one start afterwards finds every
// player of the home not deleted listed once with their own game, whole, and a player current,
// and a cut in the close leaves what a cut just before it leaves or what the close leaves.
TEST_F(PlayersWalkTest, AVisitCutShortAtAnyStepLosesNoPlayer) {
  const auto [first, count] = seeds("VANTORRA_PLAYERS_KILL_WALK", 1, 3);
  Failures failures;
  for (unsigned seed = first; seed < first + count; ++seed)
    failures.add(seed, quietly([&] { return runCutWalks(seed); }));
}

// The same visits with each call that takes room on the disk (a file made or written, a copy, a
// flush, a rename, a folder made) failing in turn for lack of it, the visit going on as the game
// handles that: one start afterwards finds the players as the close leaves them, as CANCEL does,
// or as they stood before the close, every listed player's game whole.
TEST_F(PlayersWalkTest, AFullDiskAtAnyStepLosesNoPlayer) {
  // From seed 4, the first in which a copy kept aside that the disk had no room for was put back
  // over a player's game, before copies were made whole.
  const auto [first, count] = seeds("VANTORRA_PLAYERS_FULL_WALK", 4, 2);
  Failures failures;
  for (unsigned seed = first; seed < first + count; ++seed)
    failures.add(seed, quietly([&] { return runFullDiskWalks(seed); }));
}

// Seeds the long full-disk walks found beyond the suite's range. 6012: a deleted player's folder
// taken twice (a new player of that name, deleted, then the current player renamed to it); CANCEL
// could not put back the later take's profile, put back the earlier take's, and the next start
// then put the later one back over it, leaving the new player's profile in the deleted player's
// place.
TEST_F(PlayersWalkTest, TheLongFullDiskWalksFindingsLoseNoPlayer) {
  Failures failures;
  for (unsigned seed : {6012u}) failures.add(seed, quietly([&] { return runFullDiskWalks(seed); }));
}

}  // namespace
