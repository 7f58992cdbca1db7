#!/usr/bin/env bash
# Makes the README's screenshots with the headless scenario runner from a built tree,
# in Japanese and (the opening, the title, play and the game over) in English:
#   tools/scripts/screenshots.sh [BUILD_DIR]   (default: build)
set -euo pipefail
top="$(cd "$(dirname "$0")/../.." && pwd)"
build="${1:-$top/build}"
run="$build/tools/scenario/zubarino-scenario"
docs="$top/docs"
"$run" --frames 420 --shot 400:"$docs/opening.png"
"$run" --frames 620 --key 500:return --shot 600:"$docs/title.png"
# A block dropped into the first column crushes the enemies walking in: a combo of 8.
# A pause, and then nobody stops the enemies: they reach the top, the building fades
# out and the game-over menu shows the score.
"$run" --play --time 1000 --frames 1800 --key 150:space --keyup 152:space \
  --shot 348:"$docs/play_combo.png" --key 360:escape --shot 372:"$docs/pause.png" --key 380:escape \
  --shot 1800:"$docs/game_over.png"
# The same moments in English, from the English pack.
"$run" --lang en --frames 420 --shot 400:"$docs/opening_en.png"
"$run" --lang en --frames 620 --key 500:return --shot 600:"$docs/title_en.png"
"$run" --lang en --play --time 1000 --frames 1800 --key 150:space --keyup 152:space \
  --shot 348:"$docs/play_combo_en.png" --shot 1800:"$docs/game_over_en.png"
# Close-ups: the same moment at 1x stretched three times with linear filtering (as a
# window three times the size shows a 1x picture) beside the game drawn at 3x.
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
convert=/usr/bin/convert
moment="--frames 360 --time 3 --key 100:return --key 200:return --key 300:space --keyup 302:space"
# shellcheck disable=SC2086
"$run" $moment --shot 150:"$work/title1.png" --shot 350:"$work/play1.png"
# shellcheck disable=SC2086
"$run" $moment --render-scale 3 --shot 150:"$work/title3.png" --shot 350:"$work/play3.png"
closeup() {  # NAME X Y W H: the game's area at 1x stretched, a white gap, the same at 3x
  local name=$1 x=$2 y=$3 w=$4 h=$5
  $convert "$work/${name}1.png" -crop "${w}x${h}+${x}+${y}" +repage -filter Triangle -resize 300% "$work/a.png"
  $convert "$work/${name}3.png" -crop "$((3 * w))x$((3 * h))+$((3 * x))+$((3 * y))" +repage "$work/b.png"
  $convert "$work/a.png" \( -size "10x$((3 * h))" xc:white \) "$work/b.png" +append "$docs/closeup_$name.png"
}
closeup play 370 20 200 150
closeup title 30 40 200 110
