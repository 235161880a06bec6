# The libFuzzer targets, added to the game's clang build:
#   the clang preset includes it (with -fsanitize=fuzzer-no-link), so scripts/fuzz reuses that build.
# Included right after project(); the targets are added once the game's libraries exist. Each
# links only the layers it reaches, so the window and drawing code is not built for them.
function(aq_fuzz_target name)
  cmake_parse_arguments(A "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(fuzz_${name} ${CMAKE_SOURCE_DIR}/fuzz/${name}.cpp ${A_SOURCES})
  target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
  aq_link_whole(fuzz_${name} ${A_LIBS})
endfunction()

function(aq_fuzz_targets)
  file(GLOB console CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/app/Console*.cpp)
  aq_fuzz_target(console_script
    SOURCES ${console} ${CMAKE_SOURCE_DIR}/src/app/FrameLoop.cpp ${CMAKE_SOURCE_DIR}/src/app/AdTicker.cpp
    LIBS aq_game aq_physics aq_platform)
  aq_fuzz_target(quest_table LIBS aq_game aq_physics aq_platform)
  aq_fuzz_target(save_file LIBS aq_platform)
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL aq_fuzz_targets)
