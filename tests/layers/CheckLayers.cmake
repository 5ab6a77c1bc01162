# Fails when a source file includes a header of a higher layer, a drill
# includes a drill of another group, or a window a drill (or a drill a
# window). Layers point down only:
#   platform <- core <- frame <- drills, windows <- app
# The plug-in (xtra) stands apart and includes none of them; the build-time
# generators (tools/assets, tools/dict, tools/articles) may use platform, core and frame only.
#   cmake -DSOURCE_DIR=<repository> -P CheckLayers.cmake
set(rank_platform 0)
set(rank_core 1)
set(rank_frame 2)
set(rank_drills 3)
set(rank_windows 3)
set(rank_app 4)

file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}"
  "${SOURCE_DIR}/src/*.h" "${SOURCE_DIR}/src/*.cpp"
  "${SOURCE_DIR}/tools/assets/*.h" "${SOURCE_DIR}/tools/assets/*.cpp"
  "${SOURCE_DIR}/tools/dict/*.h" "${SOURCE_DIR}/tools/dict/*.cpp"
  "${SOURCE_DIR}/tools/articles/*.h" "${SOURCE_DIR}/tools/articles/*.cpp")

set(violations "")
foreach(file IN LISTS sources)
  string(REGEX MATCH "^src/([a-z]+)/" _ "${file}")
  set(layer "${CMAKE_MATCH_1}")
  set(group "")
  if(layer STREQUAL "drills")
    string(REGEX MATCH "^src/drills/([a-z]+)/" _ "${file}")
    set(group "${CMAKE_MATCH_1}")
  endif()
  if(file MATCHES "^tools/")
    set(rank 2)  # a generator sees what the frame sees
  elseif(DEFINED rank_${layer})
    set(rank ${rank_${layer}})
  else()
    set(rank -1)  # xtra
  endif()

  file(STRINGS "${SOURCE_DIR}/${file}" includes REGEX "^#include \"[a-z]+/")
  foreach(line IN LISTS includes)
    string(REGEX MATCH "^#include \"([a-z]+)/([^\"]*)\"" _ "${line}")
    set(target "${CMAKE_MATCH_1}")
    set(rest "${CMAKE_MATCH_2}")
    if(NOT DEFINED rank_${target})
      continue()  # a header of the generator's own folders, or of the plug-in
    endif()
    if(rank EQUAL -1 OR rank_${target} GREATER rank)
      list(APPEND violations "${file}: ${line}")
    elseif(DEFINED rank_${layer} AND rank_${target} EQUAL rank AND NOT target STREQUAL layer)
      list(APPEND violations "${file}: ${line} (a neighbouring layer)")
    elseif(target STREQUAL "drills" AND NOT group STREQUAL "")
      string(REGEX MATCH "^([a-z]+)/" _ "${rest}")
      if(NOT CMAKE_MATCH_1 STREQUAL group)
        list(APPEND violations "${file}: ${line} (another drill group)")
      endif()
    endif()
  endforeach()
endforeach()

list(LENGTH sources checked)
if(violations)
  list(JOIN violations "\n  " text)
  message(FATAL_ERROR "Includes that point up a layer:\n  ${text}")
endif()
message(STATUS "layers: ${checked} files, every include points down")
