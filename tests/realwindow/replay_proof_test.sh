#!/usr/bin/env bash
# Real-window proof of replays (openbox on Xvfb, the real clock, the generated pack):
# the game is played with random keys for at least 60 s, through level clears (a quota
# of 2 enemies a level keeps them short) and then, left alone but for Enter past a
# cleared level, to a game over. The
# replay it kept then plays back headless to the score the best-scores table kept and
# to the frame count it recorded, and --verify passes: every state checksum it recorded
# agrees. Exits 77 (skipped) only when no X server can be started here.
#   replay_proof_test.sh GAME SCENARIO PACK
set -u
game="$(realpath "$1")"
scenario="$(realpath "$2")"
assets="$(realpath "$3")"
# shellcheck source=shape_check.sh
. "$(dirname "$0")/shape_check.sh"
start_display 1280 1024
start_game --no-settings --quota 2

enter_play 713
# Random keys for over 60 s; then, left alone, the enemies climb to the top, and Enter
# only goes on past a cleared level. The game-over screen keeps the score.
scores="$XDG_DATA_HOME/zubarino/scores.toml"
keys=(Left Right space space Return)
start=$(now_us)
until [ -s "$scores" ]; do
  if [ $(($(now_us) - start)) -lt 62000000 ]; then
    xdotool key --window "$wid" "${keys[RANDOM % ${#keys[@]}]}" 2>/dev/null
    sleep "0.$((RANDOM % 20 + 5))"
  else
    [ $(($(now_us) - start)) -lt 900000000 ] || fail "no game over within 15 minutes"
    xdotool key --window "$wid" Return 2>/dev/null
    sleep 1.5
  fi
done
close_game

replays=("$XDG_DATA_HOME"/zubarino/replays/*.zubreplay)
[ ${#replays[@]} -eq 1 ] && [ -f "${replays[0]}" ] || fail "not one replay kept: ${replays[*]}"
kept=$(sed -n 's/^points = \([0-9]*\)$/\1/p' "$scores")
(cd "$work" && "$scenario" --replay "${replays[0]}" --verify --dump-every >"$work/replay.jsonl" 2>"$work/replay.err") ||
  fail "--verify failed: $(cat "$work/replay.err")"
result=$(tail -1 "$work/replay.jsonl")
[[ $result =~ ^\{\"score\":([0-9]+),\"frame\":([0-9]+),\"level\":([0-9]+)\}$ ]] || fail "no result line: $result"
[ "${BASH_REMATCH[1]}" = "$kept" ] || fail "the replay scored ${BASH_REMATCH[1]}, the game kept $kept"
frames=${BASH_REMATCH[2]}
# The keys took 62 s of the real clock; a machine slowed by a sanitizer may show fewer
# than 60 frames a second, but never fewer than half.
[ "$frames" -ge 1800 ] || fail "only $frames frames were recorded in over 60 s of play"
levels=$(grep -o '"level":[0-9]*' "$work/replay.jsonl" | sort -u | wc -l)
[ "$levels" -ge 2 ] || fail "no level was cleared"
grep -q '"gameOverScreen":true' "$work/replay.jsonl" || fail "the replay does not reach the game-over screen"

echo "PASS: ${frames} frames, score $kept, $levels levels, checksums agree"
