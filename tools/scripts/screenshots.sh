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
