// A whole quest played by the automatic player: the real game as the "game"
// mode runs it (start-up, per-user folder under the runner's home, loading,
// state machine), with every screen in front answering through its autoPlay.
//
// Arguments after "--": a number (the seed of the player's variety; default
// the runner's --seed), "lose" (play to go out), "quit-at=N" (leave the game
// just before the Nth level of this run starts, as a player who closes it;
// the profile is saved, and a second run in the same --home resumes),
// "retry-at=F" or "restart-at=F" (from frame F, the first frame of play
// with a retry left clicks the table's RETRY where it is drawn, or opens the
// pause menu and takes its RESTART; once the table has ended for the retry
// and saved, the run is cut short as a kill would cut it, before the level
// is dealt again: nothing more is saved, and the last lines are the LEFT ON
// line below, with "levels", and "QUEST : CUT AT RETRY"; with "levels" the
// frame the retry is asked for and the retries left then come first:
//   RETRY TAKEN : 1068 retries 1),
// "menu-at=F" (from frame F, the first frame of play opens the pause menu
// and takes its MAIN MENU; the automatic player then takes PLAY and
// CONTINUE on the main menu, and the same run plays on with the level it
// keeps in memory; with "levels" the frame the menu is taken comes first,
// then the LEFT ON line below as the table has ended and saved:
//   MENU TAKEN : 2210),
// "levels" (print a line as each level starts afresh, not resumed:
//   LEVEL START : match 2 level 3 points 1512
// with the match's points at that moment, and the frame each pass starts at:
//   PASS : GET-NEXT-LEVEL 5123
// the frame at which the table counts each level's result and each one at
// which a reshuffle starts:
//   LEVEL DECIDED : 4987
//   RESHUFFLE : 3120
// and each frame at which a card dealt from the deck sets off for its spot:
//   DEAL : 2204
// and the frame at which a match event's panel, an opponent's attack panel or
// a match event's mini-game opens over the table, and each at which a
// mini-game shows its result (its pop-up, or a penalty kick's end):
//   EVENT : 2310
//   ATTACK : 13400
//   MINI-GAME : find-ball 2520
//   MINI-GAME RESULT : 2790
//   EVENT END : 2850
// (the table in front again). A game left inside one says how the table
// settled it: "LEAVING : EVENT PLAYED" or "LEAVING : EVENT TO COME" (ATTACK
// for an attack);
// and each kick of a penalty shoot-out as it starts, with the kicks taken
// before it, and the shoot-out's end with its result and every kick taken
// (1 a goal, 0 a miss, the player's first):
//   SHOOT-OUT KICK : 3 61234
//   SHOOT-OUT : match 4 WIN kicks 1101101010
// and the frame from which a kick's result is fixed: a penalty's ball struck
// in a match event (MINI-GAME) or in a shoot-out, where the opponent's card
// picked fixes the opponent's kick:
//   MINI-GAME STRUCK : 10102
//   SHOOT-OUT STRUCK : 61301
// and, for a game left at the frame limit with a tutorial tip on screen, the
// tip (saved as shown, it does not come back):
//   TIP ON SCREEN : WILD-CARD
// and the player's match as a game left at the frame limit saved it, and as
// the saved game is resumed: its template id, its sides, score and points
// (what the card table's scoreboard shows):
//   LEFT ON : match 5 BRA 0:0 ITA points 0
//   RESUMED ON : match 5 BRA 0:0 ITA points 0
// and, as the game is saved on leaving (the frame limit, MAIN MENU, a retry
// cut short), each card of the saved level the landing left in a motion, a
// dealt card still on its way among them:
//   NOT AT REST : MOVE at 701, 583
// tools/quit-sweep.sh leaves the game at chosen moments by them).
//
// The last line says how the quest ended:
//   QUEST : WIN-ALL matches 7 goals 15:4
//   QUEST : LOSE-THE-WHOLE-GAME matches 3 goals 2:5
//   QUEST : LOSE-THE-WHOLE-GAME LEFT OUT BY THE KEY N matches 3 goals 12:6
// (the second when the key N on the tables left the player's team out of the bracket, and the
// level played after it ended the tournament as one lost in the groups)
//   QUEST : QUIT AT LEVEL 5
// A run fails (exit code 1) with "QUEST : FRAME LIMIT" when it reaches the
// frame limit first, "QUEST : CUT AT RETRY" when it was cut short there,
// "QUEST : NOTHING ANSWERS" when the automatic player has no answer it can
// give, and "QUEST : LEFT WITHOUT A RESULT" when the state machine ends
// before the quest has a result.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "levels/grupa.h"
#include "levels/level.h"
#include "levels/mecz.h"
#include "levels/poziom.h"
#include "levels/queststate.h"
#include "levels/team.h"
#include "levels/worldcup.h"
#include "minigames/enemygoal.h"
#include "minigames/eventpanel.h"
#include "minigames/find3cards.h"
#include "minigames/findball.h"
#include "minigames/penaltykick.h"
#include "minigames/remis.h"
#include "platform/graphics.h"
#include "platform/headless/headless.h"
#include "platform/keys.h"
#include "platform/system.h"
#include "profiles/profilemanager.h"
#include "runner.h"
#include "screens/ingamemenu.h"
#include "screens/mainmenu.h"
#include "screens/popup.h"
#include "shell/game.h"
#include "shellbase/autoinput.h"
#include "shellbase/control.h"
#include "shellbase/deltatime.h"
#include "shellbase/states.h"
#include "sound/globalsnd.h"
#include "table/maingame.h"
#include "table/tablestates.h"
#include "tutorial/tutorialobj.h"

namespace {

struct QuestArgs {
  unsigned seed = 0;
  bool losing = false;
  int quitAt = 0;  // 0: play to the end
  bool levels = false;
  int retryAt = 0;  // 0: no retry (nor MAIN MENU) of our own
  bool retryInMenu = false;
  bool mainMenu = false;  // the pause menu's MAIN MENU rather than its RESTART
};

bool parseArgs(const runner::Options& options, QuestArgs& out) {
  out.seed = static_cast<unsigned>(options.seed);
  for (const auto& arg : options.args) {
    if (arg == "lose") {
      out.losing = true;
    } else if (arg == "levels") {
      out.levels = true;
    } else if (arg.rfind("quit-at=", 0) == 0) {
      out.quitAt = std::atoi(arg.c_str() + 8);
      if (out.quitAt < 1) return false;
    } else if (arg.rfind("retry-at=", 0) == 0 || arg.rfind("restart-at=", 0) == 0 ||
               arg.rfind("menu-at=", 0) == 0) {
      out.mainMenu = arg.rfind("menu-at=", 0) == 0;
      out.retryInMenu = out.mainMenu || arg.rfind("restart-at=", 0) == 0;
      out.retryAt = std::atoi(arg.c_str() + arg.find('=') + 1);
      if (out.retryAt < 1) return false;
    } else if (!arg.empty() && arg.find_first_not_of("0123456789") == std::string::npos) {
      out.seed = static_cast<unsigned>(std::stoul(arg));
    } else {
      return false;
    }
  }
  return true;
}

bool isPlayers(const TMecz& m, const TTeam& team) {
  return (m.sideA && m.sideA->id == team.id) || (m.sideB && m.sideB->id == team.id);
}

struct Tally {
  int matches = 0;
  int goalsFor = 0;
  int goalsAgainst = 0;
  void add(const TMecz& m) {
    ++matches;
    goalsFor += m.wynikGracza();
    goalsAgainst += m.wynikWroga();
  }
};

// The player's matches of the tournament so far, read from the tournament
// itself, so a resumed run counts the matches of the run before too.
Tally tallyTournament(const TProfile& profile) {
  Tally t;
  const auto& cup = profile.worldCup;
  if (!cup || !profile.team) return t;
  if (cup->grupaGracza)
    for (const auto& m : cup->grupaGracza->mecze)
      if (m && m->roztrzygniety && isPlayers(*m, *profile.team)) t.add(*m);
  if (cup->faza == 1)
    for (int level = 1; level <= cup->poziom; ++level)
      if (auto poziom = cup->getPoziom(level))
        for (const auto& m : poziom->mecze)
          if (m && isPlayers(*m, *profile.team)) t.add(*m);
  return t;
}

// A tournament lost in the groups whose bracket was filled all the same: the jump across the
// bracket (the key N) left the player's team out of it, and the level after the key was its last.
bool leftOutByTheJump(const TProfile& profile) {
  const auto& cup = profile.worldCup;
  return cup && cup->pozaDrabinka(profile.team) && cup->poziom != 0;
}

// Every pass starts from a generator state made of the seed and where the
// quest stands, so a run resumed from its saved profile draws what the
// uninterrupted run draws from that point on.
void seedPass(unsigned seed, const std::string& state) {
  unsigned h = seed * 2654435761u;
  for (char c : state) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  if (auto& profile = profileManager.profile) {
    h = (h ^ static_cast<unsigned>(profile->meczID)) * 16777619u;
    h = (h ^ static_cast<unsigned>(profile->levelId)) * 16777619u;
    if (profile->worldCup) {
      h = (h ^ static_cast<unsigned>(profile->worldCup->faza)) * 16777619u;
      h = (h ^ static_cast<unsigned>(profile->worldCup->poziom)) * 16777619u;
    }
  }
  plat::seedRnd(static_cast<int>(h & 0x7fffffffu));
}

// The frame timer reads a whole-millisecond clock that moves 1000/60 ms a
// frame, so frames last 16 or 17 ms in a cycle of three and the table's
// motions take a frame more or less depending on where in that cycle a
// screen starts. Every pass starts at the same point of the cycle, with no
// wait left from the screen before, and with the frame timer taken up afresh,
// so its first frame counts from the pass's start rather than from the last
// frame of the screen before. Without that a match's end opened with a long
// first frame after its last level and a short one after a resumed run's
// menu, rained its confetti on other frames, and so drew the tournament's
// other results and the next match's first level otherwise. A resumed run,
// whose passes before it took other frames, thus plays on as the
// uninterrupted run does.
void alignPass(TAutoInput& input) {
  input.waitFrames = 0;
  for (int i = 0; i < 3 && std::fmod(plat::headless::clockMs(), 1.0) != 0.0; ++i) plat::flip();
  // Taken up twice, as a screen's own _prepareDelta does: no time passes
  // between the two, so `delta` also reads 0 until the pass's first frame,
  // whatever the pass before left in it.
  deltaUpdate();
  deltaUpdate();
  input.frameOrigin += input.frame;
  input.frame = 0;
}

// Most comments are refused for ten seconds after the one before, and a
// refused request draws no random number. Whether a pass draws its opening
// comment would then hang on how long ago the pass before it spoke, which a
// resumed run, started afresh, does not know. Every pass starts as the first
// pass of a fresh start does: with the spacing run out.
void freshCommentary() { globalSnd.commentTime = 0; }

// The match event's panels and mini-games as they come in front of the
// table, and the mini-games' results (see the head of this file).
void printEventMoments(const std::string& at) {
  static const TEkran* front = nullptr;
  static KickState kick = KickState::None;
  static bool inEvent = false;
  const TEkran* now = mainGame.live ? TEkran::inFront() : nullptr;
  const auto miniGame = [](const TEkran* screen) -> const char* {
    if (screen == &findBall) return "find-ball";
    if (screen == &find3Cards) return "free-kick";
    if (screen == &penaltyKick) return "penalty-kick";
    return nullptr;
  };
  if (now != front && now) {
    const auto& open = TEkran::running();
    if (now == &eventPanel) plat::print("EVENT" + at);
    if (now == &enemyGoal) plat::print("ATTACK" + at);
    if (now == &mainGame && inEvent) plat::print("EVENT END" + at);
    if (now == &eventPanel || now == &enemyGoal) inEvent = true;
    if (now == &mainGame) inEvent = false;
    // A mini-game comes back in front as its pop-up closes: it opened before.
    const char* name = front == &myPopUp ? nullptr : miniGame(now);
    if (name)
      plat::print(std::string("MINI-GAME : ") + name + " " +
                  std::to_string(plat::headless::frameCount()));
    if (now == &myPopUp && open.size() > 1 && miniGame(open[open.size() - 2]))
      plat::print("MINI-GAME RESULT" + at);
  }
  if (now == &penaltyKick && penaltyKick.state != kick && penaltyKick.state == KickState::End)
    plat::print("MINI-GAME RESULT" + at);
  front = now;
  kick = now == &penaltyKick ? penaltyKick.state : KickState::None;
}

bool isRunning(const TEkran& screen) {
  const auto& open = TEkran::running();
  return std::find(open.begin(), open.end(), &screen) != open.end();
}

// The frame a kick's result becomes fixed (see the head of this file).
void printStruck(const std::string& at) {
  static bool struck = false;
  const bool shootOut = isRunning(remis);
  bool now = false;
  if (isRunning(penaltyKick))
    now = penaltyKick.struck();
  else if (shootOut && isRunning(enemyGoal))
    now = enemyGoal.pickedEvent != nullptr;
  if (now && !struck) plat::print((shootOut ? "SHOOT-OUT STRUCK" : "MINI-GAME STRUCK") + at);
  struck = now;
}

// Each kick of a shoot-out starts as a pass does: at the same point of the
// frame cycle, with the frame timer taken up afresh and a generator state of
// its own, and so does what follows the shoot-out once it is decided. A
// shoot-out left midway and resumed counts the kicks already taken without
// playing them again, and plays the others as the uninterrupted run does.
void startKick(TAutoInput& input, unsigned seed, std::size_t kicks, bool levels) {
  const auto quest = currentQuest();
  if (levels && !remis.wynik.empty()) {
    std::string taken;
    if (quest)
      for (int goal : quest->shootOutKicks) taken += goal ? '1' : '0';
    plat::print("SHOOT-OUT : match " + std::to_string(quest ? quest->meczID : 0) + " " +
                remis.wynik + " kicks " + taken);
  } else if (levels) {
    plat::print("SHOOT-OUT KICK : " + std::to_string(kicks) + " " +
                std::to_string(plat::headless::frameCount()));
  }
  alignPass(input);
  seedPass(seed, "SHOOT-OUT " + std::to_string(kicks));
}

// The player's match of a campaign that can go on: "match 5 BRA 0:0 ITA points 0"; empty
// without one.
std::string playersMatch() {
  const auto& profile = profileManager.profile;
  if (!profile || !profile->worldCup || !profile->questLevel || !profile->mecz) return "";
  const auto& m = *profile->mecz;
  const auto side = [](const std::shared_ptr<TTeam>& t) { return t ? t->nameShort : "-"; };
  return "match " + std::to_string(m.id) + " " + side(m.sideA) + " " + std::to_string(m.wynik1) +
         ":" + std::to_string(m.wynik2) + " " + side(m.sideB) + " points " +
         std::to_string(m.punkty);
}

// How far the retry of "retry-at" or "restart-at", or the MAIN MENU of
// "menu-at", has come.
enum class RetryStep { Waiting, EscapePressed, InTheMenu, Done };
RetryStep retryStep = RetryStep::Waiting;

// That retry: from its frame, the table in front in play with a retry left,
// RETRY is clicked where it is drawn, or the pause menu opened (Escape) and
// its RESTART taken, its question answered yes. True while this, rather than
// the automatic player, answers the frame.
bool retryOfOurOwn(const QuestArgs& args) {
  using Step = RetryStep;
  auto& step = retryStep;
  if (args.retryAt == 0 || step == Step::Done) return false;
  TEkran* front = TEkran::inFront();
  if (step == Step::EscapePressed || step == Step::InTheMenu) {
    if (front == &inGameMenu) {
      step = Step::InTheMenu;
      if (inGameMenu.state == MenuState::Rest) {
        TAutoInput hand;
        hand.clickWidget(inGameMenu, args.mainMenu ? "MAINMENU" : "RESTART");
      }
      return true;
    }
    if (front == &myPopUp) {
      plat::headless::postKey(plat::key::Enter);
      return true;
    }
    if (step == Step::InTheMenu) step = Step::Done;
    return true;
  }
  if (plat::headless::frameCount() < args.retryAt) return false;
  const auto& profile = profileManager.profile;
  if (front != &mainGame || !mainGame.live || mainGame.state != TableState::Game || !profile ||
      (profile->CRetry <= 0 && !args.mainMenu) || mainGame.fade != 0)
    return false;
  // The retries left as the retry is asked for: a save after it holds one less.
  if (args.levels && args.mainMenu)
    plat::print("MENU TAKEN : " + std::to_string(plat::headless::frameCount()));
  else if (args.levels)
    plat::print("RETRY TAKEN : " + std::to_string(plat::headless::frameCount()) + " retries " +
                std::to_string(profile->CRetry));
  if (args.retryInMenu) {
    step = Step::EscapePressed;
    plat::headless::postKey(plat::key::Escape);
  } else {
    step = Step::Done;
    TAutoInput hand;
    hand.clickWidget(mainGame, "retry", 0);
  }
  return true;
}

// The cards of the saved quest level that the landing before the save left
// in a motion (see the head of this file).
void printNotAtRest() {
  const auto& profile = profileManager.profile;
  if (!profile || !profile->questLevel) return;
  const auto check = [](const TCardList& cards) {
    for (const auto& c : cards)
      if (c->state != CardState::None && c->state != CardState::Normal)
        plat::print("NOT AT REST : " + std::string(name(c->state)) + " at " +
                    std::to_string(static_cast<int>(c->dim.x)) + ", " +
                    std::to_string(static_cast<int>(c->dim.y)));
  };
  check(profile->questLevel->cards);
  check(profile->questLevel->listaRezerwowych);
}

void printLevelStart() {
  const auto& profile = profileManager.profile;
  if (!profile) return;
  plat::print("LEVEL START : match " + std::to_string(profile->meczID) + " level " +
              std::to_string(profile->levelId) + " points " +
              std::to_string(profile->mecz ? profile->mecz->punkty : 0));
}

int runQuestMode(const runner::Options& options) {
  QuestArgs args;
  if (!parseArgs(options, args)) {
    std::fprintf(stderr,
                 "quest: arguments are [SEED] [lose] [quit-at=N] "
                 "[retry-at=F | restart-at=F | menu-at=F] [levels]\n");
    return 2;
  }

  static TAutoInput input;
  input = TAutoInput{};
  input.seed = args.seed;
  input.losing = args.losing;
  autoinput::install(input);
  static QuestArgs hookArgs;
  hookArgs = args;
  if (args.retryAt > 0 && !args.levels)
    plat::headless::setInputHook([](int frame) {
      if (!retryOfOurOwn(hookArgs)) autoinput::answer(input, frame);
    });
  if (args.levels) {
    plat::headless::setInputHook([](int frame) {
      static int decided = 0, shuffling = 0, dealing = 0;
      const std::string at = " : " + std::to_string(plat::headless::frameCount());
      const int dealt = mainGame.live && mainGame.level ? mainGame.level->isCardMoving() : 0;
      if (dealt && !dealing) plat::print("DEAL" + at);
      dealing = dealt;
      if (mainGame.live && mainGame.allreadyWin != decided && mainGame.allreadyWin)
        plat::print("LEVEL DECIDED" + at);
      if (mainGame.live && mainGame._shuffle != shuffling && mainGame._shuffle)
        plat::print("RESHUFFLE" + at);
      decided = mainGame.live ? mainGame.allreadyWin : 0;
      shuffling = mainGame.live ? mainGame._shuffle : 0;
      printEventMoments(at);
      printStruck(at);
      if (!retryOfOurOwn(hookArgs)) autoinput::answer(input, frame);
    });
  }

  remis.onKick = [&args](std::size_t kicks) { startKick(input, args.seed, kicks, args.levels); };

  static std::string result;
  static bool reported;
  static bool levels;
  result.clear();
  reported = false;
  levels = args.levels;
  createGlobals();
  init();
  plat::onEnd([] {
    // A tip on screen as the game is left was saved as shown and does not come back: the resumed
    // game may start the next tip sooner (tools/quit-sweep.sh).
    if (levels && result.empty() && tutorialObj.actTip)
      plat::print("TIP ON SCREEN : " + tutorialObj.actTip->id);
    finishAll();
    if (levels && result.empty()) printNotAtRest();
    // Only the frame limit (or a closed window) ends the game this way
    // before the quest has its result.
    if (result.empty()) {
      const std::string saved = levels ? playersMatch() : "";
      if (!saved.empty()) plat::print("LEFT ON : " + saved);
      plat::print(input.gaveUp ? "QUEST : NOTHING ANSWERS" : "QUEST : FRAME LIMIT");
      std::fflush(nullptr);
      std::_Exit(1);
    }
    // The quest had its result, and the limit came while its last screens were
    // leaving: the result still closes the run.
    if (reported) return;
    reported = true;
    plat::print("QUEST : " + result);
    plat::print("FRAMES : " + std::to_string(plat::headless::frameCount()));
    std::fflush(nullptr);
  });
  mainMenu._prepareDelta();
  Control::start();

  int levelsStarted = 0;
  std::string previous;
  bool resumedLevel = false;
  bool leftForTheMenu = false;
  for (;;) {
    const std::string state = Control::where;
    // A retried level is the same level played again, not the next one: the
    // automatic player's count of retries is not saved, so a run left there
    // would be resumed with fresh retries.
    const bool retried = previous == states::RESTART_LEVEL;
    if (args.levels)
      plat::print("PASS : " + state + " " + std::to_string(plat::headless::frameCount()));
    // A level resumed from the saved game (one left on the tables before it
    // too) is not a level start.
    if (state == states::RESUME_QUEST) {
      resumedLevel = true;
      const std::string saved = args.levels ? playersMatch() : "";
      if (!saved.empty()) plat::print("RESUMED ON : " + saved);
    }
    if (args.levels && state == states::MAIN_GAME && !resumedLevel) printLevelStart();
    if (state == states::MAIN_GAME || state == states::GET_NEXT_LEVEL) resumedLevel = false;
    previous = state;
    if (retryStep != RetryStep::Waiting && args.mainMenu && state == states::MAIN_MENU &&
        !leftForTheMenu) {
      // The table has ended for our MAIN MENU and saved; the run goes on, and
      // the automatic player comes back to the level kept in memory.
      leftForTheMenu = true;
      const std::string saved = args.levels ? playersMatch() : "";
      if (!saved.empty()) plat::print("LEFT ON : " + saved);
      if (args.levels) printNotAtRest();
    }
    if (retryStep != RetryStep::Waiting && !args.mainMenu && state == states::RESTART_LEVEL) {
      // The table has ended for our retry and saved: cut short here, as a
      // kill would, the level not yet dealt again and nothing more saved.
      const std::string saved = args.levels ? playersMatch() : "";
      if (args.levels) printNotAtRest();
      if (!saved.empty()) plat::print("LEFT ON : " + saved);
      plat::print("QUEST : CUT AT RETRY");
      std::fflush(nullptr);
      std::_Exit(1);
    }
    if (state == states::MAIN_GAME && !retried && result.empty()) {
      ++levelsStarted;
      if (args.quitAt > 0 && levelsStarted == args.quitAt) {
        result = "QUIT AT LEVEL " + std::to_string(levelsStarted);
        break;
      }
    }
    alignPass(input);
    freshCommentary();
    seedPass(args.seed, state);
    if (!Control::pass()) break;
    const std::string next = Control::where;
    if (states::endsTheQuest(next) && result.empty()) {
      const auto& profile = profileManager.profile;
      const Tally t = profile ? tallyTournament(*profile) : Tally{};
      const bool leftOut =
          next == states::LOSE_THE_WHOLE_GAME && profile && leftOutByTheJump(*profile);
      result = next + (leftOut ? " LEFT OUT BY THE KEY N" : "") + " matches " +
               std::to_string(t.matches) + " goals " + std::to_string(t.goalsFor) + ":" +
               std::to_string(t.goalsAgainst);
      input.leave = true;
    }
  }
  ende();
  autoinput::uninstall();
  remis.onKick = nullptr;
  if (result.empty()) {
    plat::print("QUEST : LEFT WITHOUT A RESULT");
    return 1;
  }
  reported = true;
  plat::print("QUEST : " + result);
  plat::print("FRAMES : " + std::to_string(plat::headless::frameCount()));
  return 0;
}

}  // namespace

VANTORRA_HEADLESS_MODE(quest, "quest",
                       "a whole quest played by the automatic player (-- [SEED] [lose] [quit-at=N] "
                       "[retry-at=F | restart-at=F | menu-at=F] [levels])",
                       /*takesFile=*/false, runQuestMode);
