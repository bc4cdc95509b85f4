#!/bin/bash
# Leaves a quest at many moments and resumes each save, as a player who closes
# the window at any frame and comes back.
#
#   tools/quit-sweep.sh [options] RUNNER
#
# RUNNER is a built vantorra-headless. For every seed and mode the automatic
# player first plays the quest without a break (`--mode quest -- SEED levels`),
# which tells at which frame each pass of the state machine starts. Then, for
# every quit point F, a fresh home folder: a run that ends at frame F with the
# system's quit request (`--frames F`, as closing the window does), and a
# second run in the same home that resumes the saved quest and plays it to its
# end. The quit points are
#   - every N frames (--every) through the first levels (--levels),
#   - the moments after each reshuffle starts (--reshuffle-offsets frames),
#   - the first frames of a deal: frames after the first card each of the
#     first --levels levels deals from its deck sets off (--deal-offsets),
#     each left three ways: closed (and resumed in a second run), the pause
#     menu's MAIN MENU then PLAY and CONTINUE in the same run (the level kept
#     in memory shown again: the quest's menu-at=F; one run, which plays the
#     quest on to its end), and RETRY (cut short once saved, as below),
#   - a retry while each reshuffle's cards fly (--retry-offsets frames after
#     it starts): the run that is left clicks the table's RETRY there (and,
#     as a point of its own, takes RESTART in the pause menu) and is cut short
#     as a kill would cut it once the table has ended for the retry and saved,
#     before the level is dealt again (the quest's retry-at=F and
#     restart-at=F); a run without a retry left then is not a quit point,
#   - the level's end: frames after the table counts its result
#     (--decided-offsets: the end captions, the fly-out, the summary) and
#     before the table's pass ends (--end-offsets: the summary, the fade),
#   - the match's end, the tables and the knockout phase's opening
#     (--next-offsets frames into each GET-NEXT-LEVEL, TABELE and
#     FAZA-PUCHAROWA-START pass),
#   - every 45 frames (--shootout-every) through each penalty shoot-out,
#   - frames after each kick of a shoot-out starts (--kick-offsets): just after
#     the kick before it, and during the kick,
#   - frames after each kick's result is fixed (--struck-offsets): the
#     player's ball struck and in flight, the opponent's card picked,
#   - the match events: frames after each event panel and each opponent's
#     attack panel opens over the table (--event-offsets), and after each
#     mini-game opens, its penalty's ball is struck and it shows its result
#     (--minigame-offsets).
# With --home-from DIR every run starts from a copy of the saved game in DIR
# (a home folder a quest left, e.g. with quit-at=N), so a sweep can begin
# just before the moments it is after.
# With --knockout-jump the uninterrupted run and every run that is left press
# N on the tables the new tournament opens with (the jump across the bracket
# to the knockout phase; the resumed runs press nothing), so every quit point
# comes after the jump; two more are the tables just after the key, before
# PLAY is taken, and the table's first frame. A short run first finds the
# frame the tables open at: the key goes to the frame after it, and the
# uninterrupted run must then start its first level in the knockout's first
# match (match 4). With --jump-tables K the key goes to the K-th tables of the
# quest instead (those after its first K - 1 matches), the quit points are
# those from the key on, and one more is the second frame after the key, by
# which it has been taken. There the key may leave the player's team out of
# the bracket, and the uninterrupted quest must then end as one lost in the
# groups after the level that follows (its `LEFT OUT BY THE KEY N` line).
# Each quit point must give:
#   - a saved quest level with no table card outside the screen, and none
#     that the landing before the save left in a motion (the runner's NOT AT
#     REST lines: a dealt card still on its way, a card in mid-air),
#   - left for the main menu and continued in the same run: the level comes
#     back on the match it was left on (LEFT ON, RESUMED ON), no new
#     tournament, and the quest ends,
#   - cut short after a retry's save: the level dealt afresh (nothing scored
#     or played on it, its cards not yet counted by the match clock, starting
#     from the match's points it was left on) and the retry spent (one less
#     than the run had as it asked for the retry: its RETRY TAKEN line),
#   - a resume that keeps the tournament (no START-NEW-WORLD-CUP),
#   - the resume on the match the game was left on, with its sides, score and
#     points (the LEFT ON and RESUMED ON lines),
#   - the match points at the next level start that the uninterrupted run had,
#   - a resumed quest that ends (a QUEST result, not the frame limit),
#   - every shoot-out the resumed run decides with the kicks taken before the
#     quit as the uninterrupted run took them; a kick whose result was fixed
#     at the quit (its SHOOT-OUT STRUCK line came) is taken before the quit,
#     with the result the uninterrupted run's flight gave it, and is not
#     played again,
#   - left anywhere but in a level in play: every shoot-out the resumed run
#     decides, every level it starts afresh after the next one (with the
#     match points at its start, as far as both runs reach), and the quest's
#     end, as in the uninterrupted run (with --resume-frames, the end only
#     when both runs reach one),
#   - left inside a match event or an attack (its panel or mini-game open),
#     the event played exactly once: the table says how it settled it
#     ("LEAVING : ... PLAYED" or "... TO COME"); a played one has spent its
#     card (the saved level holds no dealt event or attack card), one still
#     to come holds its card, and the resumed table opens its panel first.
# A game left with a tutorial tip on screen (the runner's "TIP ON SCREEN"
# line) is compared up to the next level start only: the tip was saved as
# shown and does not come back, so the resumed game may start the next tip
# sooner, whose arrow draws a random pair, and from there on it draws other
# random numbers; what differs after is named ("tip ... on screen").
# A level left in mid-play (before the table counted its result) goes on from
# the saved table but draws other random numbers from then on (a reshuffle's
# places, the mini-games, the automatic player's choices), so its points at
# the next level start are only named ("in play" lines), not compared; so is
# a level dealt before the quit and first played after the resume (the
# match's end deals the next match's first level). A
# resumed quest left in play that ends otherwise than the uninterrupted one,
# or decides a shoot-out otherwise, is named too ("ends as", "shoot-out").
# Quit points before the first tournament starts have nothing to resume.
# Nothing compares the card back, which a resumed level draws anew, and a
# game left on the tables resumes with the level that follows them.
#
#   -j N                runs at once (default 4)
#   --seeds "..."       the seeds (default "3")
#   --modes "..."       "win", "lose" or both (default "win lose")
#   --every N           frames between the regular quit points (default 400; 0: none)
#   --levels K          the regular quit points cover the first K levels (default 2;
#                       levels are counted as quit-at=N counts them: a retried level's
#                       passes belong to the level they retry)
#   --reshuffle-offsets "..." frames after each reshuffle starts (default "15 60 110")
#   --deal-offsets "..." frames after the first deal of each of the first --levels levels
#                       (default "3 8": the card face down, before the middle of its flight)
#   --retry-offsets "..." frames after each reshuffle starts at which RETRY, and RESTART
#                       in the pause menu, are taken (default "60 150": the cards
#                       waiting off the table, and flying back to their new places)
#   --decided-offsets "..." frames after each level's result is counted (default "10 100 220 330")
#   --end-offsets "..." frames before each table pass ends (default "15")
#   --next-offsets "..." frames into each pass between levels (default "5 120")
#   --shootout-every N  frames between the quit points of a shoot-out (default 45)
#   --event-offsets "..." frames after each event or attack panel opens (default "40 120")
#   --minigame-offsets "..." frames after each mini-game opens, its ball is struck and it
#                       shows its result (default "5 40")
#   --kick-offsets "..." frames after each kick of a shoot-out starts (default "3 100")
#   --struck-offsets "..." frames after each shoot-out kick's result is fixed (default "1 30")
#   --only-levels K     quit points of the first K levels only, after --every's (default all;
#                       levels counted as for --levels)
#   --frames N          frame limit of each run (default 400000)
#   --resume-frames N   frame limit of the resumed runs, and the frames of the
#                       uninterrupted run the quit points come from (default --frames):
#                       a run that reaches it has to have started a level afresh, and
#                       its end is not compared; the uninterrupted quest is played on
#                       to --frames, beside the quit points, and must end
#   --home-from DIR     every run starts from a copy of the saved game in DIR
#   --knockout-jump     every run but the resumed ones presses N on the first tables
#   --jump-tables K     with --knockout-jump: on the K-th tables instead (default 1)
#   --keep DIR          work in DIR and keep it (default a temporary folder)
#   --data DIR          the data folder (default the runner's own)
#
# Prints one line per quit point ("ok", "FAIL ..."), then a count; exits 1 on
# any failure. A seed whose uninterrupted quest does not end (within --frames)
# or, with --knockout-jump, does not reach the knockout is a failure too,
# counted with them. Whole sweeps take long; CTest runs a short one
# (`QuitSweep.*` in tests/CMakeLists.txt).
case "${1:-}" in -h | --help) awk 'NR > 1 && /^#/ { sub(/^# ?/, ""); print; next } NR > 1 { exit }' "$0"; exit 0 ;; esac
set -u

jobs=4
seeds="3"
modes="win lose"
every=400
levels=2
reshuffle_offsets="15 60 110"
deal_offsets="3 8"
retry_offsets="60 150"
decided_offsets="10 100 220 330"
end_offsets="15"
next_offsets="5 120"
shootout_every=45
event_offsets="40 120"
minigame_offsets="5 40"
kick_offsets="3 100"
struck_offsets="1 30"
only_levels=0
frames=400000
resume_frames=""
home_from=""
knockout_jump=""
jump_tables=1
keep=""
data=""
while [ $# -gt 1 ]; do
  case "$1" in
    -j) jobs=$2; shift 2 ;;
    --seeds) seeds=$2; shift 2 ;;
    --modes) modes=$2; shift 2 ;;
    --every) every=$2; shift 2 ;;
    --levels) levels=$2; shift 2 ;;
    --reshuffle-offsets) reshuffle_offsets=$2; shift 2 ;;
    --deal-offsets) deal_offsets=$2; shift 2 ;;
    --retry-offsets) retry_offsets=$2; shift 2 ;;
    --decided-offsets) decided_offsets=$2; shift 2 ;;
    --end-offsets) end_offsets=$2; shift 2 ;;
    --resume-frames) resume_frames=$2; shift 2 ;;
    --home-from) home_from=$2; shift 2 ;;
    --knockout-jump) knockout_jump=1; shift ;;
    --jump-tables) jump_tables=$2; shift 2 ;;
    --next-offsets) next_offsets=$2; shift 2 ;;
    --shootout-every) shootout_every=$2; shift 2 ;;
    --event-offsets) event_offsets=$2; shift 2 ;;
    --minigame-offsets) minigame_offsets=$2; shift 2 ;;
    --kick-offsets) kick_offsets=$2; shift 2 ;;
    --struck-offsets) struck_offsets=$2; shift 2 ;;
    --only-levels) only_levels=$2; shift 2 ;;
    --frames) frames=$2; shift 2 ;;
    --keep) keep=$2; shift 2 ;;
    --data) data=$2; shift 2 ;;
    *) echo "unknown option $1" >&2; exit 2 ;;
  esac
done
if [ $# -ne 1 ] || [ ! -x "$1" ]; then
  echo "usage: $0 [-j N] [--seeds LIST] [--modes LIST] [--every N] [--levels K]" \
    "[--reshuffle-offsets LIST] [--deal-offsets LIST] [--retry-offsets LIST] [--decided-offsets LIST] [--end-offsets LIST]" \
    "[--next-offsets LIST] [--shootout-every N] [--event-offsets LIST] [--minigame-offsets LIST]" \
    "[--kick-offsets LIST] [--struck-offsets LIST] [--only-levels K] [--frames N] [--resume-frames N]" \
    "[--home-from DIR] [--knockout-jump [--jump-tables K]] [--keep DIR] [--data DIR] RUNNER" >&2
  exit 2
fi
if [ -n "$knockout_jump" ] && [ -n "$home_from" ]; then
  echo "--knockout-jump needs a new tournament's tables: it takes no --home-from" >&2
  exit 2
fi
runner=$(realpath "$1")
[ -n "$resume_frames" ] || resume_frames=$frames
[ -n "$home_from" ] && home_from=$(realpath "$home_from")
dataopt=()
[ -n "$data" ] && dataopt=(--data "$(realpath "$data")")
if [ -n "$keep" ]; then
  work=$(realpath -m "$keep")
  rm -rf "$work"
  mkdir -p "$work"
else
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
fi

# One quest run in HOME to OUT.txt; its exit code goes to OUT.code. A home
# made afresh starts from the saved game of --home-from. With KEYS, the run
# takes its input script (the key of --knockout-jump), when there is one;
# MORE is one more argument of the quest (retry-at=F, restart-at=F).
play() {  # home out seed mode frames [keys [more]]
  local home=$1 out=$2 seed=$3 mode=$4 limit=$5 keys=${6:-} more=${7:-}
  local extra=""
  local script=()
  [ "$mode" = lose ] && extra=lose
  [ -n "$keys" ] && [ -f "$work/$seed-$mode/jump.script" ] &&
    script=(--script "$work/$seed-$mode/jump.script")
  if [ -n "$home_from" ] && [ ! -e "$home/.from" ]; then
    cp -a "$home_from/." "$home/"
    touch "$home/.from"
  fi
  (cd "$work" && "$runner" "${dataopt[@]}" --home "$home" --frames "$limit" "${script[@]}" \
    --mode quest -- "$seed" $extra $more levels) >"$out.txt" 2>&1
  echo $? >"$out.code"
}

# The retries of one uninterrupted run's reshuffles, "FRAME retry" and
# "FRAME restart" a line: each reshuffle's offsets, within the level it
# starts in and the levels --only-levels covers.
retry_points() {  # whole.txt
  awk -v only="$only_levels" -v offsets="$retry_offsets" '
    /^PASS : / { n++; state[n] = $3; start[n] = $4 }
    /^RESHUFFLE : / { shuffle[n] = shuffle[n] " " $3 }
    END {
      start[n + 1] = start[n] + 1
      split(offsets, o, " ")
      games = 0
      for (i = 1; i <= n; i++) {
        if (state[i] != "MAIN-GAME") continue
        if (state[i - 1] != "RESTART-LEVEL" && only > 0 && ++games > only) break
        m = split(shuffle[i], s, " ")
        for (j = 1; j <= m; j++)
          for (k in o)
            if (s[j] + o[k] < start[i + 1]) { print s[j] + o[k], "retry"; print s[j] + o[k], "restart" }
      }
    }' "$1"
}

# The quit points in a deal's first frames: frames after the first DEAL line
# of each of the first --levels levels, each a close ("F"), a MAIN MENU then
# CONTINUE ("F menu") and a RETRY ("F retry").
deal_points() {  # whole.txt
  awk -v levels="$levels" -v only="$only_levels" -v offsets="$deal_offsets" '
    /^PASS : / { n++; state[n] = $3; start[n] = $4 }
    /^DEAL : / { if (!deal[n]) deal[n] = $3 }
    END {
      start[n + 1] = start[n] + 1
      split(offsets, o, " ")
      games = 0
      for (i = 1; i <= n; i++) {
        if (state[i] != "MAIN-GAME") continue
        if (state[i - 1] != "RESTART-LEVEL") games++
        if (games > levels || (only > 0 && games > only)) break
        if (!deal[i]) continue
        for (k in o)
          if (deal[i] + o[k] < start[i + 1]) {
            print deal[i] + o[k]
            print deal[i] + o[k], "menu"
            print deal[i] + o[k], "retry"
          }
      }
    }' "$1"
}

# The quit points of one uninterrupted run, one frame number a line, from its
# PASS lines (state and the frame the pass starts at).
quit_points() {  # whole.txt
  {
  awk -v every="$every" -v levels="$levels" -v only="$only_levels" -v ends="$end_offsets" \
    -v nexts="$next_offsets" -v shuffles="$reshuffle_offsets" -v decideds="$decided_offsets" \
    -v resumed="${home_from:+1}" -v kicks="$shootout_every" '
    /^PASS : / { n++; state[n] = $3; start[n] = $4 }
    /^ROZ/ { shootout[n] = 1 }
    /^RESHUFFLE : / { shuffle[n] = shuffle[n] " " $3 }
    /^LEVEL DECIDED : / { decided[n] = $4 }
    END {
      start[n + 1] = start[n] + 1
      split(ends, e, " "); split(nexts, x, " "); split(shuffles, r, " "); split(decideds, w, " ")
      games = 0; through = 0; first = 0
      for (i = 1; i <= n; i++) {
        if ((state[i] == "START-NEW-WORLD-CUP" || (resumed && state[i] == "RESUME-QUEST")) && !first)
          first = start[i]
        if (state[i] != "MAIN-GAME" || state[i - 1] == "RESTART-LEVEL") continue
        games++
        if (games == levels + 1 && !through) through = start[i]
      }
      if (!through) through = start[n]
      if (every > 0) for (f = first + every; f < through; f += every) print f
      games = 0
      for (i = 1; i <= n; i++) {
        if (state[i] == "MAIN-GAME" && state[i - 1] != "RESTART-LEVEL") games++
        if (only > 0 && games > only) break
        len = start[i + 1] - start[i]
        if (state[i] == "MAIN-GAME") {
          for (k in e) if (e[k] + 0 < len) print start[i + 1] - e[k]
          m = split(shuffle[i], s, " ")
          for (j = 1; j <= m; j++) for (k in r) if (s[j] + r[k] < start[i + 1]) print s[j] + r[k]
          if (decided[i]) for (k in w) if (decided[i] + w[k] < start[i + 1]) print decided[i] + w[k]
        }
        if (state[i] == "GET-NEXT-LEVEL" || state[i] == "TABELE" || state[i] == "FAZA-PUCHAROWA-START")
          for (k in x) if (x[k] + 0 < len) print start[i] + x[k]
        if (state[i] == "GET-NEXT-LEVEL") {
          if (shootout[i]) for (f = start[i] + kicks; f < start[i + 1]; f += kicks) print f
        }
      }
    }' "$1"
  event_points "$1"
  } | sort -n -u
}

# The quit points inside the match events of one uninterrupted run: its
# EVENT, ATTACK and MINI-GAME lines, each with its offsets, within the level.
event_points() {  # whole.txt
  awk -v only="$only_levels" -v evs="$event_offsets" -v mgs="$minigame_offsets" '
    /^PASS : / { n++; state[n] = $3; start[n] = $4 }
    /^EVENT : / || /^ATTACK : / { ev[n] = ev[n] " " $3 }
    /^MINI-GAME/ { mg[n] = mg[n] " " $NF }
    END {
      start[n + 1] = start[n] + 1
      split(evs, e, " "); split(mgs, g, " ")
      games = 0
      for (i = 1; i <= n; i++) {
        if (state[i] != "MAIN-GAME") continue
        if (state[i - 1] != "RESTART-LEVEL" && only > 0 && ++games > only) break
        m = split(ev[i], s, " ")
        for (j = 1; j <= m; j++) for (k in e) if (s[j] + e[k] < start[i + 1]) print s[j] + e[k]
        m = split(mg[i], s, " ")
        for (j = 1; j <= m; j++) for (k in g) if (s[j] + g[k] < start[i + 1]) print s[j] + g[k]
      }
    }' "$1"
}

# The quit points at the kicks of each shoot-out: frames after each kick
# starts (its SHOOT-OUT KICK line) and after its result is fixed (its
# SHOOT-OUT STRUCK line), within the levels --only-levels covers.
kick_points() {  # whole.txt
  awk -v only="$only_levels" -v offsets="$kick_offsets" -v struck="$struck_offsets" '
    BEGIN { split(offsets, o, " "); split(struck, s, " ") }
    /^PASS : / { if ($3 == "MAIN-GAME" && prev != "RESTART-LEVEL") games++; prev = $3 }
    /^SHOOT-OUT KICK : / { if (!(only > 0 && games > only)) for (k in o) print $5 + o[k] }
    /^SHOOT-OUT STRUCK : / { if (!(only > 0 && games > only)) for (k in s) print $4 + s[k] }
  ' "$1"
}

# What the resumed run made of the shoot-outs it decided, against the
# uninterrupted run: "kept" lines name a shoot-out whose kicks taken before
# the quit are not the uninterrupted run's first kicks, "other" lines one
# decided otherwise. The kicks taken before the quit are those of the
# shoot-out the left run was in when it ended, the kick under way with them
# once its result was fixed (struck).
shootout_check() {  # left.txt resumed.txt whole.txt
  local taken match line want
  taken=$(awk '
    /^PASS : / { n = -1 }
    /^SHOOT-OUT KICK : / { n = $4 }
    /^SHOOT-OUT STRUCK : / { if (n >= 0) n++ }
    END { print (n > 0 ? n : 0) }' "$1")
  # The resumed shoot-out plays on from there: the kicks taken are not played again.
  local first
  first=$(awk '/^SHOOT-OUT KICK : / { print $4; exit } /^SHOOT-OUT : / { exit }' "$2")
  if [ "$taken" -gt 0 ] && [ -n "$first" ] && [ "$first" != "$taken" ]; then
    echo "kept: the resumed shoot-out played from kick $((first + 1)), $taken kicks were taken"
  fi
  grep "^SHOOT-OUT : " "$2" | while read -r line; do
    match=$(echo "$line" | awk '{ print $4 }')
    want=$(grep -m1 "^SHOOT-OUT : match $match " "$3")
    if [ -z "$want" ]; then
      # An uninterrupted run the frame limit ended first has nothing to compare.
      grep -q "^QUEST : FRAME LIMIT" "$3" ||
        echo "other: shoot-out '${line#SHOOT-OUT : }', none in the uninterrupted run"
    elif [ "$line" != "$want" ]; then
      local got_kicks=${line##* } want_kicks=${want##* }
      if [ "$taken" -gt 0 ] && [ "${got_kicks:0:$taken}" != "${want_kicks:0:$taken}" ]; then
        echo "kept: shoot-out '${line#SHOOT-OUT : }' after $taken kicks, uninterrupted '${want#SHOOT-OUT : }'"
      else
        echo "other: shoot-out '${line#SHOOT-OUT : }', uninterrupted '${want#SHOOT-OUT : }'"
      fi
    fi
    taken=0  # only the first shoot-out of the resumed run was under way at the quit
  done
}

# The levels the resumed run starts afresh after its first, against the
# uninterrupted run's from the same level on, as far as both reach: the first
# that differs, nothing when all agree. A resume that goes on otherwise shows
# here within a level or two, long before the quest's end.
later_starts() {  # resumed.txt whole.txt
  awk 'FNR == NR { if (/^LEVEL START : /) r[++nr] = substr($0, 15); next }
    /^LEVEL START : / { w[++nw] = substr($0, 15) }
    END {
      for (i = 1; i <= nw && w[i] != r[1]; i++) ;
      for (j = 2; j <= nr && i + j - 1 <= nw; j++)
        if (r[j] != w[i + j - 1]) {
          printf "then a level start \047%s\047, uninterrupted \047%s\047\n", r[j], w[i + j - 1]
          exit
        }
    }' "$1" "$2"
}

# Cards of the saved quest level that lie outside the 1024 x 768 screen.
cards_outside() {  # home
  local lvl
  lvl=$(find "$1" -name questlevel.lvl | head -1)
  [ -n "$lvl" ] || return 0
  awk -F'[=,]' '/^[ \t]*dim =/ {
      x = $2 + 0; y = $3 + 0
      if (x < 0 || x > 1024 || y < 0 || y > 768) printf "(%d,%d) ", x, y
    }' "$lvl"
}

# The cards the landing before a save left in a motion (NOT AT REST lines).
not_at_rest() {  # left.txt
  grep "^NOT AT REST : " "$1" | sed 's/^NOT AT REST : //' | tr '\n' ' ' |
    sed -E 's/ $//; s/^(.)/saved in a motion: \1/'
}

# Left for the main menu at frame F and continued in the same run, which plays
# the quest on: the level it kept comes back on the match it was left on, no
# new tournament starts, nothing was saved in a motion, and the quest ends.
menu_task() {  # seed mode frame dir
  local seed=$1 mode=$2 f=$3 d=$4 verdict=ok why="" moment="MAIN MENU at $3"
  play "$d/home" "$d/left" "$seed" "$mode" "$resume_frames" keys "menu-at=$f"
  if ! grep -q "^MENU TAKEN : " "$d/left.txt"; then
    echo "--   seed $seed $mode $moment: no menu taken" >"$d/verdict"
    return
  fi
  local rest left_on resumed_on line
  rest=$(not_at_rest "$d/left.txt")
  [ -n "$rest" ] && { verdict=FAIL; why="$why; $rest"; }
  awk '/^MENU TAKEN : / { m = 1 } m && /^WHERE : START-NEW-WORLD-CUP/ { found = 1 } END { exit !found }' \
    "$d/left.txt" && { verdict=FAIL; why="$why; CONTINUE started a new tournament"; }
  left_on=$(awk '/^MENU TAKEN : / { m = 1 } m && /^LEFT ON : / { print; exit }' "$d/left.txt")
  resumed_on=$(awk '/^MENU TAKEN : / { m = 1 } m && /^RESUMED ON : / { print; exit }' "$d/left.txt")
  if [ -z "$left_on" ] || [ "${left_on#LEFT ON : }" != "${resumed_on#RESUMED ON : }" ]; then
    verdict=FAIL
    why="$why; left on '${left_on#LEFT ON : }', continued on '${resumed_on#RESUMED ON : }'"
  fi
  line=$(grep "^QUEST : " "$d/left.txt" | tail -1)
  if [ "$line" = "QUEST : FRAME LIMIT" ] && [ "$resume_frames" != "$frames" ] &&
    awk '/^MENU TAKEN : / { m = 1 } m && /^LEVEL START : / { found = 1 } END { exit !found }' "$d/left.txt"; then
    line="QUEST : (left at the frame limit)"
  elif [ "$(cat "$d/left.code")" != 0 ] || [ -z "$line" ]; then
    verdict=FAIL
    why="$why; the continued quest did not end (${line:-no result})"
  fi
  if [ "$verdict" = ok ]; then
    echo "ok   seed $seed $mode $moment (in play, continued in the same run)$why" >"$d/verdict"
  else
    echo "FAIL seed $seed $mode $moment (in play, continued in the same run)$why" >"$d/verdict"
  fi
}

# Cut short after a retry's save, the saved game is the level dealt afresh
# with the retry spent. Prints what is wrong, nothing when all is well.
retry_save_check() {  # home left.txt
  local lvl prof points retries
  lvl=$(find "$1" -name questlevel.lvl | head -1)
  prof=$(find "$1" -name profile.dat | head -1)
  if [ -z "$lvl" ] || [ -z "$prof" ]; then
    echo "; no quest level saved for the retry"
    return
  fi
  points=$(grep -m1 "^LEFT ON : " "$2" | sed 's/.* points //')
  retries=$(grep -m1 "^RETRY TAKEN : " "$2" | sed 's/.* retries //')
  awk -v points="$points" -v retries="$retries" '
    FNR == NR { if ($1 == "retry" && $2 == "=") saved = $3; next }
    $1 == "score" && $2 == "=" { score = $3 }
    $1 == "goals" && $2 == "=" { goals = $3 " " $4 }
    $1 == "startPoints" { start = $3 }
    $1 == "fewestCardsLeft" { counted = $3 }
    END {
      if (score != 0 || goals != "0, 0" || counted != "")
        printf "; the retry saved a level played on (score %s, goals %s, fewest cards %s)",
          score, goals, counted
      if (start != points) printf "; the saved level starts from %s points, the match was left on %s", start, points
      if (retries != "" && saved != retries - 1)
        printf "; %s retries saved, %s before the retry", saved, retries
    }' "$prof" "$lvl"
}

# The dealt event and attack cards of the saved quest level.
held_events() {  # home
  local lvl
  lvl=$(find "$1" -name questlevel.lvl | head -1)
  [ -n "$lvl" ] || { echo 0; return; }
  awk '
    /^[ \t]*card[0-9]+ \{/ { id = 0; deck = 0 }
    /^[ \t]*id = / { id = $3 }
    /^[ \t]*helpDeck = / { deck = $3 }
    /^[ \t]*spec = / { if (deck + 0 && (id == 102 || id == 103)) n++ }
    END { print n + 0 }' "$lvl"
}

# Left inside a match event or an attack (from its panel opening to the
# table in front again, in the uninterrupted run), the event is played exactly
# once. Prints what is wrong, nothing when all is well.
event_check() {  # d f whole (after the resume; $d/held from held_events before it)
  local d=$1 f=$2 whole=$3
  local inside
  inside=$(awk -v f="$f" '
    /^(EVENT|ATTACK) : / { if ($3 + 0 > f) exit; what = $1; open = 1 }
    /^EVENT END : / { if ($4 + 0 > f) exit; open = 0 }
    /^PASS : / { if ($4 + 0 > f) exit; open = 0 }
    END { if (open) print what }' "$whole")
  [ -n "$inside" ] || return 0
  local said held
  said=$(grep -m1 "^LEAVING : " "$d/left.txt")
  held=$(cat "$d/held" 2>/dev/null)
  case "$said" in
    "LEAVING : $inside PLAYED")
      [ "${held:-0}" = 0 ] || echo "; the $inside was played but the saved level still holds its card"
      ;;
    "LEAVING : $inside TO COME")
      [ "${held:-0}" != 0 ] || echo "; the $inside is still to come but the saved level lost its card"
      local first
      first=$(awk '
        /^PASS : MAIN-GAME/ { table = 1; next }
        table && /^(EVENT|ATTACK|RESHUFFLE|LEVEL DECIDED|PASS) / { print $1; exit }' "$d/resumed.txt")
      [ "$first" = "$inside" ] || echo "; the $inside still to come did not open as the resumed table started (${first:-nothing})"
      ;;
    *) echo "; left inside the $inside, which the table did not settle (${said:-no word})" ;;
  esac
}

# One quit point: leave at frame F (or take a retry there, HOW being
# "retry" or "restart", and be cut short once it is saved), resume, check.
task() {  # seed mode frame [how]
  local seed=$1 mode=$2 f=$3 how=${4:-}
  local d="$work/$seed-$mode/q$f${how:+-$how}" whole="$work/$seed-$mode/whole.txt" verdict=ok why=""
  local moment="quit at $f"
  mkdir -p "$d/home"
  if [ "$how" = menu ]; then
    menu_task "$seed" "$mode" "$f" "$d"
    return
  fi
  if [ -n "$how" ]; then
    moment="$(echo "$how" | tr a-z A-Z) at $f"
    # A retry not taken soon (none left, the table not in play) makes no quit point.
    play "$d/home" "$d/left" "$seed" "$mode" "$((f + 2000))" keys "$how-at=$f"
    if ! grep -q "^QUEST : CUT AT RETRY" "$d/left.txt"; then
      echo "--   seed $seed $mode $moment: no retry taken" >"$d/verdict"
      return
    fi
  else
    play "$d/home" "$d/left" "$seed" "$mode" "$f" keys
    if ! grep -q "^QUEST : FRAME LIMIT" "$d/left.txt"; then
      echo "--   seed $seed $mode $moment: the quest ended first" >"$d/verdict"
      return
    fi
  fi
  local outside
  outside=$(cards_outside "$d/home")
  [ -n "$outside" ] && { verdict=FAIL; why="$why; cards saved outside the screen: $outside"; }
  outside=$(not_at_rest "$d/left.txt")
  [ -n "$outside" ] && { verdict=FAIL; why="$why; $outside"; }
  if [ -n "$how" ]; then
    local redealt
    redealt=$(retry_save_check "$d/home" "$d/left.txt")
    [ -n "$redealt" ] && { verdict=FAIL; why="$why$redealt"; }
  fi
  held_events "$d/home" >"$d/held"
  play "$d/home" "$d/resumed" "$seed" "$mode" "$resume_frames"
  local unsettled
  unsettled=$(event_check "$d" "$f" "$whole")
  [ -n "$unsettled" ] && { verdict=FAIL; why="$why$unsettled"; }
  grep -q "^WHERE : START-NEW-WORLD-CUP" "$d/resumed.txt" &&
    { verdict=FAIL; why="$why; the resume started a new tournament"; }
  # The match read back is the match saved: its sides, score and points.
  local left_on resumed_on
  left_on=$(grep -m1 "^LEFT ON : " "$d/left.txt")
  resumed_on=$(grep -m1 "^RESUMED ON : " "$d/resumed.txt")
  if [ -n "$left_on" ] && [ "${left_on#LEFT ON : }" != "${resumed_on#RESUMED ON : }" ]; then
    verdict=FAIL
    why="$why; left on '${left_on#LEFT ON : }', resumed on '${resumed_on#RESUMED ON : }'"
  fi
  local line next want
  line=$(grep -m1 "^QUEST : " "$d/resumed.txt")
  # The first level the resumed run starts afresh, against the same level of the uninterrupted run.
  next=$(grep -m1 "^LEVEL START : " "$d/resumed.txt")
  if [ "$line" = "QUEST : FRAME LIMIT" ] && [ "$resume_frames" != "$frames" ] && [ -n "$next" ]; then
    line="QUEST : (left at the resume's frame limit)"
  elif [ "$(cat "$d/resumed.code")" != 0 ] || [ -z "$line" ]; then
    verdict=FAIL
    why="$why; the resumed quest did not end (${line:-no result})"
  fi
  # The pass the quit falls in, and "in play" for a table whose result was not yet counted.
  local at
  at=$(awk -v f="$f" '
    /^PASS : / { if ($4 + 0 > f) exit; s = $3; decided = 0 }
    /^LEVEL DECIDED : / { if ($4 + 0 <= f) decided = 1 }
    END { print s ((s == "MAIN-GAME" && !decided) ? ", in play" : "") }' "$whole")
  # Left between levels once the next one was dealt (the match's end deals the
  # next match's first level), the resume goes on with that level without
  # dealing it: it too is played with other random numbers from then on.
  if [ "${at%, in play}" = "$at" ] && awk '
      /^PASS : / { if (table) exit; table = $3 == "MAIN-GAME"; next }
      table && /^LEVEL START : / { dealt = 1; exit }
      table && /^LEVEL DECIDED : / { exit }
      END { exit !(table && !dealt) }' "$d/resumed.txt"; then
    at="$at, next level dealt, in play"
  fi
  # A tutorial tip on screen at the quit was saved as shown and does not come
  # back, so the resumed game may start the next tip sooner than the
  # uninterrupted one, whose arrow draws a random pair: from there on the two
  # draw other random numbers. What follows the next level start is named, not
  # compared, as for a level left in play.
  local tip
  tip=$(grep -m1 "^TIP ON SCREEN : " "$d/left.txt")
  tip=${tip#TIP ON SCREEN : }
  local strict=1
  { [ "${at%, in play}" != "$at" ] || [ -n "$tip" ]; } && strict=0
  if [ -n "$next" ]; then
    want=$(grep -m1 "^${next% points *} points " "$whole")
    if [ "$next" != "$want" ]; then
      if [ "${at%, in play}" != "$at" ]; then
        why="$why; at the next level start '${next#LEVEL START : }', uninterrupted '${want#LEVEL START : }'"
      else
        verdict=FAIL
        why="$why; at the next level start '${next#LEVEL START : }', uninterrupted '${want#LEVEL START : }'"
      fi
    fi
  fi
  # Left anywhere but in play, the levels that follow are the uninterrupted run's too.
  if [ -n "$next" ] && [ "${at%, in play}" = "$at" ]; then
    local later
    later=$(later_starts "$d/resumed.txt" "$whole")
    if [ -n "$later" ]; then
      why="$why; $later"
      [ "$strict" = 1 ] && verdict=FAIL
    fi
  fi
  # The shoot-outs and the quest's end: only a level left in play may end otherwise.
  local check
  while read -r check; do
    [ -n "$check" ] || continue
    if [ "${check#kept: }" != "$check" ] || [ "$strict" = 1 ]; then
      verdict=FAIL
    fi
    why="$why; ${check#*: }"
  done < <(shootout_check "$d/left.txt" "$d/resumed.txt" "$work/$seed-$mode/whole.txt")
  local end
  end=$(grep -m1 "^QUEST : " "$whole")
  if [ "$line" != "$end" ] && [ "$end" != "QUEST : FRAME LIMIT" ] && [ -n "$end" ] &&
    [ "${line#QUEST : (left}" = "$line" ]; then
    [ "$strict" = 1 ] && verdict=FAIL
    why="$why; ends as '${line#QUEST : }', uninterrupted '${end#QUEST : }'"
  fi
  [ -n "$tip" ] && at="$at, tip $tip on screen"
  if [ "$verdict" = ok ]; then
    echo "ok   seed $seed $mode $moment ($at)$why" >"$d/verdict"
  else
    echo "FAIL seed $seed $mode $moment ($at)$why" >"$d/verdict"
  fi
}
export -f play task menu_task not_at_rest cards_outside retry_save_check held_events event_check shootout_check later_starts
export work runner frames resume_frames home_from jump_tables
export DATAOPT="${dataopt[*]}"

list="$work/points"
: >"$list"
# --knockout-jump: the frame the first tables open at, from a short run that
# presses nothing; the key N goes to the frame after it.
jump_probe() {  # seed mode
  local dir="$work/$1-$2" at
  mkdir -p "$dir/probe-home"
  play "$dir/probe-home" "$dir/probe" "$1" "$2" "$((jump_tables > 1 ? resume_frames : 3000))"
  at=$(awk -v k="$jump_tables" '/^PASS : TABELE / && ++n == k { print $4; exit }' "$dir/probe.txt")
  [ -n "$at" ] && echo "$((at + 1)) key 78  # N on the tables" >"$dir/jump.script"
}
export -f jump_probe
for seed in $seeds; do
  for mode in $modes; do
    mkdir -p "$work/$seed-$mode"
    [ -n "$knockout_jump" ] && echo "$seed $mode"
  done
done | xargs -r -P "$jobs" -L 1 bash -c 'dataopt=($DATAOPT); jump_probe "$0" "$1"'
# Each uninterrupted quest must end. With --resume-frames the quit points
# come from its first frames only, and the quest is played once, to --frames:
# its first --resume-frames frames are read off as it goes (whole.txt, what a
# run cut there shows), the quit points start from them, and the run goes on
# to its end beside them. (The quest was played twice before, cut and whole.)
ended() {  # run (its .txt and .code)
  grep -q "^QUEST : " "$1.txt" && [ "$(cat "$1.code")" = 0 ]
}
export -f ended
# The lines the runner stamps with the frame they come at, the frame last.
stamped='^(PASS|LEVEL DECIDED|RESHUFFLE|DEAL|EVENT|EVENT END|ATTACK|MINI-GAME|MINI-GAME RESULT|MINI-GAME STRUCK|SHOOT-OUT KICK|SHOOT-OUT STRUCK) : '
# Waits until the run to --frames in DIR has passed --resume-frames, or
# ended, and writes DIR/whole.txt and whole.code as the run cut at
# --resume-frames would have left them: every line before the first stamped
# with a later frame (a run cut at frame R prints what comes at R), then its
# end at the frame limit. Only whole lines are read from the growing output.
cut_whole() {  # dir
  local dir=$1 over lines
  while :; do
    over=""
    [ -e "$dir/end.code" ] && over=1
    lines=$(wc -l <"$dir/end.txt")
    if head -n "$lines" "$dir/end.txt" | awk -v r="$resume_frames" -v stamped="$stamped" '
        $0 ~ stamped && $NF + 0 > r + 0 { cut = 1; exit }
        { print }
        END { exit !cut }' >"$dir/whole.txt"; then
      echo "QUEST : FRAME LIMIT" >>"$dir/whole.txt"
      echo 1 >"$dir/whole.code"
      return
    fi
    if [ -n "$over" ]; then
      cp "$dir/end.code" "$dir/whole.code"
      return
    fi
    sleep 1
  done
}
if [ "$resume_frames" != "$frames" ]; then
  for seed in $seeds; do
    for mode in $modes; do
      : >"$work/$seed-$mode/end.txt"
    done
  done
  for seed in $seeds; do
    for mode in $modes; do
      echo "$seed $mode"
    done
  done | xargs -P "$jobs" -L 1 bash -c \
    'dataopt=($DATAOPT); play "$work/$0-$1/end-home" "$work/$0-$1/end" "$0" "$1" "$frames" keys' &
  to_the_end=$!
  for seed in $seeds; do
    for mode in $modes; do
      cut_whole "$work/$seed-$mode"
    done
  done
else
  for seed in $seeds; do
    for mode in $modes; do
      echo "$seed $mode whole"
    done
  done | xargs -P "$jobs" -L 1 bash -c \
    'dataopt=($DATAOPT); play "$work/$0-$1/whole-home" "$work/$0-$1/whole" "$0" "$1" "$frames" keys'
fi
broken=0
for seed in $seeds; do
  for mode in $modes; do
    whole="$work/$seed-$mode/whole"
    if [ "$resume_frames" != "$frames" ] && grep -q "^LEVEL START : " "$whole.txt"; then
      :  # played as far as the limit asks; its end is judged by the run to --frames
    elif ! ended "$whole"; then
      echo "FAIL seed $seed $mode: the uninterrupted quest did not end ($(grep -m1 "^QUEST : " "$whole.txt" || echo "no result"))"
      broken=$((broken + 1))
      continue
    fi
    jumped=""
    if [ -n "$knockout_jump" ]; then
      key=$(awk '{ print $1; exit }' "$work/$seed-$mode/jump.script" 2>/dev/null)
      if [ -z "$key" ]; then
        echo "FAIL seed $seed $mode: no tables opened for the key N"
        broken=$((broken + 1))
        continue
      fi
      if ! awk -v key="$key" '/^PASS : / { after = $4 + 0 >= key } after && /^LEVEL START : / { print; exit }' "$whole.txt" |
        grep -q "^LEVEL START : match 4 level 1 " &&
        ! grep -q "^QUEST : LOSE-THE-WHOLE-GAME LEFT OUT BY THE KEY N " "$whole.txt"; then
        echo "FAIL seed $seed $mode: the key N at $key did not take the quest to the knockout"
        broken=$((broken + 1))
        continue
      fi
      # Left on the tables just after the key, and on the table's first frame; on later tables
      # also the second frame after the key, by which it has been taken.
      jumped=$(printf '%s\n' "$key" "$((key + 1))")
      [ "$jump_tables" -gt 1 ] && jumped=$(printf '%s\n' "$jumped" "$((key + 2))")
    fi
    { quit_points "$whole.txt"; kick_points "$whole.txt"; [ -n "$jumped" ] && echo "$jumped"
      deal_points "$whole.txt" | awk 'NF == 1'; } |
      awk -v key="${key:-0}" '$1 >= key' | sort -n -u | sed "s/^/$seed $mode /" >>"$list"
    { retry_points "$whole.txt"; deal_points "$whole.txt" | awk 'NF == 2'; } |
      awk -v key="${key:-0}" '$1 >= key' | sort -u | sed "s/^/$seed $mode /" >>"$list"
  done
done
xargs -P "$jobs" -L 1 bash -c 'dataopt=($DATAOPT); task "$@"' _ <"$list"
if [ -n "${to_the_end:-}" ]; then
  wait "$to_the_end"
  for seed in $seeds; do
    for mode in $modes; do
      end="$work/$seed-$mode/end"
      # Cut at --resume-frames, the quest has not ended within it; played to --frames, it must.
      grep -q "^LEVEL START : " "$work/$seed-$mode/whole.txt" || continue
      if ! ended "$end"; then
        echo "FAIL seed $seed $mode: the uninterrupted quest did not end within $frames frames ($(grep -m1 "^QUEST : " "$end.txt" || echo "no result"))"
        broken=$((broken + 1))
      fi
    done
  done
fi

tried=0
bad=$broken
while read -r seed mode f how; do
  v=$(cat "$work/$seed-$mode/q$f${how:+-$how}/verdict" 2>/dev/null ||
    echo "FAIL seed $seed $mode ${how:-quit} at $f: no verdict")
  echo "$v"
  case "$v" in
    ok*) tried=$((tried + 1)) ;;
    FAIL*) tried=$((tried + 1)); bad=$((bad + 1)) ;;
  esac
done <"$list"
echo "QUIT SWEEP : $tried quit points over seeds \"$seeds\" ($modes), $bad failed"
[ "$bad" = 0 ]
