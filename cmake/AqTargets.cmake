# aq_library(NAME DIRS dir... [EXCLUDE file...] LIBS lib...)
# An object library from every .cpp in the given folders; src/ is the include root.
function(aq_library name)
  cmake_parse_arguments(A "" "" "DIRS;EXCLUDE;LIBS" ${ARGN})
  set(sources "")
  foreach(dir ${A_DIRS})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  foreach(ex ${A_EXCLUDE})
    list(REMOVE_ITEM sources ${CMAKE_SOURCE_DIR}/${ex})
  endforeach()
  if(sources STREQUAL "")
    # A layer that has no code yet still exists as a target.
    set(sources ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(${name} OBJECT ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${A_LIBS})
  aq_precompile(${name})
endfunction()

# The standard library and glm are parsed once per target instead of once per file: about a
# tenth off a clean build, which is what CI pays for.
set(AQ_PCH_HEADERS <algorithm> <array> <cmath> <coroutine> <cstdint> <functional> <map> <memory>
    <optional> <string> <string_view> <unordered_map> <utility> <variant> <vector>
    <glm/glm.hpp> <glm/gtc/quaternion.hpp>)
function(aq_precompile target)
  if(AQ_PCH)
    target_precompile_headers(${target} PRIVATE ${AQ_PCH_HEADERS} ${ARGN})
  endif()
endfunction()

# Behaviours, scenes and console commands register themselves from static initialisers, so
# the layers are object libraries (nothing is dropped by the linker) and a program names every
# layer it needs.
function(aq_link_whole target)
  target_link_libraries(${target} PRIVATE ${ARGN})
endfunction()

# aq_copy_beside(NAME FROM dir DEST dir)
# Copies every file under FROM into DEST (kept up to date on each build) as the custom target
# NAME, so a program finds its data beside itself and no source path is compiled in.
function(aq_copy_beside name)
  cmake_parse_arguments(A "" "FROM;DEST" "" ${ARGN})
  file(GLOB_RECURSE files CONFIGURE_DEPENDS RELATIVE ${A_FROM} ${A_FROM}/*)
  set(outputs "")
  foreach(f ${files})
    add_custom_command(OUTPUT ${A_DEST}/${f}
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${A_FROM}/${f} ${A_DEST}/${f}
      DEPENDS ${A_FROM}/${f} VERBATIM)
    list(APPEND outputs ${A_DEST}/${f})
  endforeach()
  add_custom_target(${name} DEPENDS ${outputs})
endfunction()
