# The libraries of the browser build, under the same target names as the desktop's packages.
# scripts/web builds SDL2, SDL2_ttf (with FreeType) and SDL2_mixer into AQ_WEB_DEPS/prefix and
# unpacks Bullet, Box2D and SQLite, whose sources are compiled here; glm, nlohmann-json and stb
# are the desktop's own headers.
if(NOT AQ_WEB_DEPS)
  message(FATAL_ERROR "The browser build is made by scripts/web (AQ_WEB_DEPS is not set)")
endif()
enable_language(C)
set(src ${AQ_WEB_DEPS}/src)

find_package(SDL2 2.26 REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
find_package(SDL2_mixer REQUIRED CONFIG)
find_package(freetype REQUIRED CONFIG)
if(NOT TARGET SDL2::SDL2 AND TARGET SDL2::SDL2-static)
  add_library(SDL2::SDL2 ALIAS SDL2::SDL2-static)
endif()
if(NOT TARGET SDL2_ttf::SDL2_ttf AND TARGET SDL2_ttf::SDL2_ttf-static)
  add_library(SDL2_ttf::SDL2_ttf ALIAS SDL2_ttf::SDL2_ttf-static)
endif()
if(NOT TARGET SDL2_mixer::SDL2_mixer AND TARGET SDL2_mixer::SDL2_mixer-static)
  add_library(SDL2_mixer::SDL2_mixer ALIAS SDL2_mixer::SDL2_mixer-static)
endif()

# Header-only libraries: only their own folders, never the host's whole /usr/include.
set(hosted ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${hosted})
foreach(dir glm nlohmann)
  if(NOT EXISTS ${hosted}/${dir})
    file(CREATE_LINK /usr/include/${dir} ${hosted}/${dir} SYMBOLIC)
  endif()
endforeach()
add_library(aq_web_headers INTERFACE)
target_include_directories(aq_web_headers SYSTEM INTERFACE ${hosted} /usr/include/stb)
include_directories(SYSTEM ${CMAKE_SOURCE_DIR}/cmake/web-compat)
add_library(glm::glm ALIAS aq_web_headers)
add_library(nlohmann_json::nlohmann_json ALIAS aq_web_headers)

file(WRITE ${CMAKE_BINARY_DIR}/stb_impl.c
  "#define STB_IMAGE_IMPLEMENTATION\n#include <stb_image.h>\n"
  "#define STB_IMAGE_WRITE_IMPLEMENTATION\n#include <stb_image_write.h>\n")
add_library(aq_web_stb STATIC ${CMAKE_BINARY_DIR}/stb_impl.c)
target_link_libraries(aq_web_stb PUBLIC aq_web_headers)
add_library(PkgConfig::STB ALIAS aq_web_stb)

# The browser has one thread: SQLite without locks, and a journal that needs no shared memory.
add_library(aq_web_sqlite STATIC ${src}/sqlite3-3.40.1/sqlite3.c)
target_include_directories(aq_web_sqlite SYSTEM PUBLIC ${src}/sqlite3-3.40.1)
target_compile_definitions(aq_web_sqlite PRIVATE SQLITE_THREADSAFE=0 SQLITE_OMIT_LOAD_EXTENSION)
add_library(SQLite::SQLite3 ALIAS aq_web_sqlite)

set(bullet ${src}/bullet3-3.24/src)
file(GLOB_RECURSE bullet_sources ${bullet}/LinearMath/*.cpp ${bullet}/BulletCollision/*.cpp
  ${bullet}/BulletDynamics/*.cpp)
add_library(aq_web_bullet STATIC ${bullet_sources})
target_include_directories(aq_web_bullet SYSTEM PUBLIC ${bullet})
target_compile_options(aq_web_bullet PRIVATE -w)
add_library(PkgConfig::BULLET ALIAS aq_web_bullet)

set(box2d ${src}/box2d-2.4.1)
file(GLOB_RECURSE box2d_sources ${box2d}/src/*.cpp)
add_library(aq_web_box2d STATIC ${box2d_sources})
target_include_directories(aq_web_box2d SYSTEM PUBLIC ${box2d}/include PRIVATE ${box2d}/src)
target_compile_options(aq_web_box2d PRIVATE -w)
add_library(box2d::box2d ALIAS aq_web_box2d)

# nlohmann-json reports malformed data files by exception.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# The page's program: WebGL 2 (OpenGL ES 3.0), a growing heap, the data files and the font packed
# beside it, and the browser's persistent file system for the save.
file(WRITE ${CMAKE_BINARY_DIR}/sdl-js-deps.json "[\"$autoResumeAudioContext\", \"$dynCall\"]\n")
function(aq_web_program target)
  set(font /usr/share/fonts/truetype/dejavu)
  target_link_options(${target} PRIVATE
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sFULL_ES3=1
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -sTOTAL_STACK=1048576
    -sFORCE_FILESYSTEM=1 -lidbfs.js -sEXIT_RUNTIME=0
    # SDL's audio asks for these from its own JavaScript (a file: the names begin with "$").
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/sdl-js-deps.json
    "-sEXPORTED_RUNTIME_METHODS=['FS','addRunDependency','removeRunDependency']"
    "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/data@/data"
    "SHELL:--preload-file ${font}/DejaVuSans.ttf@${font}/DejaVuSans.ttf"
    "SHELL:--preload-file ${font}/DejaVuSans-Bold.ttf@${font}/DejaVuSans-Bold.ttf")
endfunction()
