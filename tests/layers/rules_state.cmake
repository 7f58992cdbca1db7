# Lists the state the rules keep outside the frame's members, read from the source of
# every file the rules fingerprint covers: function statics and variables at namespace
# scope that are not constants. Each must be known below, either carried by a replay from
# one game of a run to the next (game/carried_state.cpp) or set again as play starts,
# so a new one cannot slip by and break the replay of a run's second game. Fails naming
# each one it does not know.
#   cmake -DSOURCE_DIR=<src folder> -P rules_state.cmake
cmake_minimum_required(VERSION 3.25)

# "file: the declaration, spaces squeezed" of every piece of state known, and why.
set(known
  # Carried: Throw::PoseCnt, Throw::ArcCnt, MyFrame::FadeStep, MyFrame::SpaceHeld.
  "field/throw.cpp: static int32_t cnt = 0"
  "game/game_rules.cpp: static int a = 0"
  "game/game_input.cpp: static int flg_ = 0"
  # Set again for each game: the frame of the run, the grid Reset clears, the textures
  # each frame loads, the players of sounds (heard, never read by the rules), and the
  # rand state a replay keeps as play starts.
  "frame/dx_frame.cpp: DxFrame* DxFrame_ = nullptr"
  "field/map.cpp: C_map* map = new C_map()"
  "frame/obj.cpp: std::vector<IDirect3DTexture9*> pTexture"
  "game/game_rules.cpp: Music music"
  "game/game_input.cpp: Music music"
  "game/my_frame.cpp: Music music"
  "platform/core/crt.cpp: thread_local uint32_t t_state = 1")

set(files)
foreach(pattern frame/*.cpp frame/*.h field/*.cpp field/*.h game/game_rules.cpp game/game_input.cpp
        game/my_frame.cpp game/my_frame.h game/play_start.cpp platform/core/crt.cpp)
  file(GLOB matched RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/${pattern})
  list(APPEND files ${matched})
endforeach()
if(NOT files)
  message(FATAL_ERROR "no rules sources under ${SOURCE_DIR}")
endif()

set(unknown 0)
foreach(file IN LISTS files)
  # A function static or a thread_local, or a definition at namespace scope (not
  # indented): a type, a name, maybe a value, and the end of the statement.
  file(STRINGS ${SOURCE_DIR}/${file} lines REGEX
    "^([ \t]*(static|thread_local)[ \t]|[A-Za-z_][A-Za-z0-9_:<>*, ]*[ \t*]+[A-Za-z_][A-Za-z0-9_]*[ \t]*(=[^;]*)?;)")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "//.*$" "" line "${line}")
    string(REGEX REPLACE "[ \t]+" " " line "${line}")
    string(STRIP "${line}" line)
    string(REGEX REPLACE ";$" "" line "${line}")
    # Constants, declarations of functions (a parenthesis before any "="), and other
    # statements that hold no state.
    if(line MATCHES "^(static )?(inline )?(constexpr|const) " OR line MATCHES "^[^=]*\\("
       OR line MATCHES "^(using|return|extern|class|struct|typedef|namespace|delete|break|continue) ")
      continue()
    endif()
    if(NOT "${file}: ${line}" IN_LIST known)
      message("${file}: ${line}")
      math(EXPR unknown "${unknown} + 1")
    endif()
  endforeach()
endforeach()
if(unknown GREATER 0)
  message(FATAL_ERROR "${unknown} pieces of the rules' state are not known to be carried or set again")
endif()
message("the rules keep no state a replay does not carry or play's start does not set")
