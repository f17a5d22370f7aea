# Fails when an engine source spells the game's name: what the game is called reaches the
# engine through its configuration, never as text of its own.
# Run as: cmake -DSOURCE_ROOT=<repo> -DGAME_NAME=<name> -P EngineNamesNoGame.cmake
string(TOLOWER "${GAME_NAME}" lower)
string(LENGTH "${lower}" length)
set(pattern "")
math(EXPR last "${length} - 1")
foreach(i RANGE ${last})
  string(SUBSTRING "${lower}" ${i} 1 letter)
  string(TOUPPER "${letter}" upper)
  string(APPEND pattern "[${letter}${upper}]")
endforeach()

file(GLOB_RECURSE files ${SOURCE_ROOT}/src/platform/*.h ${SOURCE_ROOT}/src/platform/*.cpp)
# The replay format still opens with the game's name, and every stored replay with it; moving
# that tag into the game's configuration is a format change of its own.
list(FILTER files EXCLUDE REGEX "/src/platform/replay/")
set(faults "")
foreach(file IN LISTS files)
  file(STRINGS ${file} lines REGEX "${pattern}")
  foreach(line IN LISTS lines)
    file(RELATIVE_PATH shown ${SOURCE_ROOT} ${file})
    string(STRIP "${line}" line)
    string(APPEND faults "\n  ${shown}: ${line}")
  endforeach()
endforeach()
if(faults)
  message(FATAL_ERROR "The engine names the game:${faults}")
endif()
message(STATUS "The engine does not name the game")
