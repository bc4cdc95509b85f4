// A whole tournament through the real campaign step, without the card table: the player's matches
// end as a policy says, the computer matches are simulated, the shoot-out stand-in answers as
// told. Prints the state after every step, then the final group tables and the bracket. The
// profile can be saved and read back at a chosen step; the run then goes on from what was read.
//
//   vantorra-headless --mode tournament --seed 7 -- --team 12 --policy random --shootout win
//   vantorra-headless --mode tournament -- --seeds 1-200 --policy win --save-at 5
//
// Every step draws from the generator reseeded with the seed and the step's number, so a run that
// saves and reads back the profile meets the same numbers as one that does not. With --seeds
// every seed of the range runs, each checked: every group ends with each team on three matches,
// "win" always wins the cup, "lose" never reaches the knockout phase, and with --save-at the run
// through the saved profile prints what the uninterrupted run prints.
//
// The tables show each team's points as the tournament keeps them: the knockout's simulated
// matches add to them too.

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "cards/carddata.h"
#include "levels/grupa.h"
#include "levels/level.h"
#include "levels/levelmanager.h"
#include "levels/mecz.h"
#include "levels/poziom.h"
#include "levels/team.h"
#include "levels/worldcup.h"
#include "platform/files.h"
#include "platform/system.h"
#include "profiles/profile.h"
#include "runner.h"
#include "shellbase/states.h"

namespace {

enum class Policy { Win, Lose, Draw, Random };

struct Config {
  int seed = 0;
  int team = 1;
  Policy policy = Policy::Random;
  std::string shootOut = "random";  // "win", "lose" or "random"
  int saveAt = 0;                   // 0: never
};

struct Run {
  std::vector<std::string> lines;
  std::string end;
  bool knockout = false;
  bool groupsComplete = true;
};

std::string teamName(const TTeamPtr& t) { return t ? t->name : std::string("-"); }

// The player's current match ends: its score by the policy (goals land in the match itself, as
// the card table's goals do).
void finishMatch(TProfile& p, Policy policy) {
  auto& m = *p.mecz;
  int mine = 0, theirs = 0;
  switch (policy) {
    case Policy::Win:
      mine = 2, theirs = 1;
      break;
    case Policy::Lose:
      mine = 0, theirs = 2;
      break;
    case Policy::Draw:
      mine = 1, theirs = 1;
      break;
    case Policy::Random:
      mine = plat::rand(0, 3), theirs = plat::rand(0, 3);
      break;
  }
  bool sideA = m.sideA == p.team;
  m.wynik1 = sideA ? mine : theirs;
  m.wynik2 = sideA ? theirs : mine;
}

int levelsOfMatch(const TProfile& p) {
  const auto& list = (p.worldCup->faza == 0 && p.meczLM) ? p.meczLM->levels : p.mecz->levels;
  return static_cast<int>(list.size());
}

void printTables(const TWorldCup& cup, const TTeamPtr& player, Run& run) {
  for (const auto& g : cup.grupa) {
    run.lines.push_back("GROUP " + g->nazwa);
    auto teams = g->team;
    std::stable_sort(teams.begin(), teams.end(),
                     [](const TTeamPtr& a, const TTeamPtr& b) { return a->punkty > b->punkty; });
    for (const auto& t : teams) {
      char row[160];
      std::snprintf(row, sizeof row, "  %-24s %d %d %d %d %3d:%-3d %3.0f%s", t->name.c_str(),
                    t->mecze, t->zwyciestwa, t->remisy, t->porazki, t->bramki1, t->bramki2,
                    t->punkty, t == player ? "  <" : "");
      run.lines.push_back(row);
      if (t->mecze != 3) run.groupsComplete = false;
    }
  }
  for (const auto& level : cup.poziomy) {
    if (!level || level->id > cup.poziom) continue;
    run.lines.push_back("KNOCKOUT LEVEL " + std::to_string(level->id));
    for (const auto& m : level->mecze) {
      bool own = player && (m->sideA == player || m->sideB == player);
      run.lines.push_back("  " + teamName(m->sideA) + " " + std::to_string(m->wynik1) + ":" +
                          std::to_string(m->wynik2) + " " + teamName(m->sideB) +
                          (own ? "  <" : ""));
    }
  }
}

TProfilePtr newProfile(const Config& c) {
  auto p = std::make_shared<TProfile>();
  p->name = "Runner";
  const std::string folder = plat::homeDir() + "/Profiles/" + p->getMyID();
  plat::createDir(folder, true);
  p->url = folder + "/profile.dat";
  p->team = getTeamById(c.team);
  return p;
}

Run runTournament(const Config& c, bool verbose) {
  Run run;
  auto say = [&](const std::string& line) {
    run.lines.push_back(line);
    if (verbose) std::printf("%s\n", line.c_str());
  };
  setShootOut([&] {
    if (c.shootOut == "win") return std::string(shootout::WIN);
    if (c.shootOut == "lose") return std::string(shootout::LOSE);
    return std::string(plat::rand(0, 1) ? shootout::WIN : shootout::LOSE);
  });
  plat::seedRnd(c.seed);
  auto p = newProfile(c);
  if (!p->team) {
    run.end = "no team " + std::to_string(c.team);
    return run;
  }
  setCurrentProfile(p);
  p->QUEST_startNew();
  if (!p->worldCup) {
    run.end = "no tournament";
    return run;
  }
  p->setNextLevel();  // the first level of match 1; the state machine goes on to the tables
  say("START-NEW-WORLD-CUP " + p->team->name + ", group " + p->worldCup->grupaGracza->nazwa);
  std::string state = states::TABELE;
  for (int step = 1; step <= 200 && !states::endsTheQuest(state); ++step) {
    plat::seedRnd(c.seed * 1000 + step);
    if (p->levelId >= levelsOfMatch(*p)) finishMatch(*p, c.policy);
    state = p->setNextLevel();
    run.knockout |= state == states::FAZA_PUCHAROWA_START;
    say("step " + std::to_string(step) + ": " + state + "  match " + std::to_string(p->meczID) +
        " level " + std::to_string(p->levelId));
    if (step == c.saveAt && !states::endsTheQuest(state)) {
      if (!p->save()) {
        run.end = "the profile was not saved";
        return run;
      }
      auto back = loadProfile(*p);
      if (!back || !back->worldCup) {
        run.end = "the saved profile did not read back";
        return run;
      }
      if (verbose) std::printf("(profile saved and read back after step %d)\n", step);
      p = back;
      setCurrentProfile(p);
    }
  }
  run.end = state;
  printTables(*p->worldCup, p->team, run);
  setCurrentProfile(nullptr);
  setShootOut(nullptr);
  return run;
}

bool parse(const std::vector<std::string>& args, Config& c, int& first, int& last, bool& trace) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    auto next = [&]() -> std::string { return i + 1 < args.size() ? args[++i] : std::string(); };
    if (a == "--team") {
      c.team = std::atoi(next().c_str());
    } else if (a == "--policy") {
      std::string v = next();
      if (v == "win")
        c.policy = Policy::Win;
      else if (v == "lose")
        c.policy = Policy::Lose;
      else if (v == "draw")
        c.policy = Policy::Draw;
      else if (v == "random")
        c.policy = Policy::Random;
      else
        return false;
    } else if (a == "--shootout") {
      c.shootOut = next();
      if (c.shootOut != "win" && c.shootOut != "lose" && c.shootOut != "random") return false;
    } else if (a == "--save-at") {
      c.saveAt = std::atoi(next().c_str());
    } else if (a == "--seeds") {
      std::string v = next();
      auto dash = v.find('-');
      first = std::atoi(v.substr(0, dash).c_str());
      last = dash == std::string::npos ? first : std::atoi(v.substr(dash + 1).c_str());
      if (last < first) return false;
    } else if (a == "--trace") {
      trace = true;
    } else {
      return false;
    }
  }
  return true;
}

int runMode(const runner::Options& options) {
  Config c;
  c.seed = options.seed;
  int first = 0, last = -1;
  bool trace = false;
  if (!parse(options.args, c, first, last, trace)) {
    std::fprintf(stderr,
                 "tournament: -- [--team ID] [--policy win|lose|draw|random] "
                 "[--shootout win|lose|random] [--save-at STEP] [--seeds A-B] [--trace]\n");
    return 2;
  }
  setWorldCupTrace(trace);
  loadCards();
  loadSpecCards();
  loadBackGrounds();
  loadTeams();
  levelManager.setup();

  if (last < first) {  // one run, printed as it goes
    Run run = runTournament(c, true);
    for (size_t i = 0; i < run.lines.size(); ++i)
      if (run.lines[i].rfind("GROUP ", 0) == 0) {
        for (size_t j = i; j < run.lines.size(); ++j) std::printf("%s\n", run.lines[j].c_str());
        break;
      }
    std::printf("END %s\n", run.end.c_str());
    return states::endsTheQuest(run.end) ? 0 : 1;
  }

  int failures = 0;
  for (int seed = first; seed <= last; ++seed) {
    Config one = c;
    one.seed = seed;
    one.saveAt = 0;
    Run run = runTournament(one, false);
    std::string problem;
    if (!states::endsTheQuest(run.end))
      problem = "did not finish: " + run.end;
    else if (!run.groupsComplete)
      problem = "a group ended with a team not on three matches";
    else if (c.policy == Policy::Win && run.end != states::WIN_ALL)
      problem = "won every match yet " + run.end;
    else if (c.policy == Policy::Lose && run.knockout)
      problem = "lost every match yet went on";
    if (problem.empty() && c.saveAt > 0) {
      one.saveAt = c.saveAt;
      Run resumed = runTournament(one, false);
      if (resumed.lines != run.lines) problem = "the run through the saved profile differs";
    }
    std::printf("seed %d: %s in %zu lines%s%s\n", seed, run.end.c_str(), run.lines.size(),
                problem.empty() ? "" : "  FAULT: ", problem.c_str());
    if (!problem.empty()) ++failures;
  }
  std::printf("%d of %d seeds with a fault\n", failures, last - first + 1);
  return failures ? 1 : 0;
}

}  // namespace

VANTORRA_HEADLESS_MODE(tournament, "tournament",
                       "a whole tournament through the campaign step (-- --help for its options)",
                       false, runMode);
