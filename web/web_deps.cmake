# The browser build's libraries: built by web/build_deps.sh into WF_WEB_DEPS, named here by the
# same targets the native build finds, so src/ links the same way on both.
set(WF_WEB_DEPS "" CACHE PATH "Prefix of the libraries built for the browser (web/build_deps.sh)")
if(NOT EXISTS "${WF_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "WF_WEB_DEPS must name the prefix web/build_deps.sh filled (run ./wf web)")
endif()

function(wf_web_lib target)
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set(libs)
  foreach(l ${ARGN})
    list(APPEND libs "${WF_WEB_DEPS}/lib/lib${l}.a")
  endforeach()
  set_target_properties(${target} PROPERTIES INTERFACE_LINK_LIBRARIES "${libs}"
    INTERFACE_INCLUDE_DIRECTORIES "${WF_WEB_DEPS}/include;${WF_WEB_DEPS}/include/SDL2")
endfunction()

wf_web_lib(box2d::box2d box2d)
wf_web_lib(SDL2::SDL2 SDL2)
wf_web_lib(SDL2_image::SDL2_image SDL2_image)
wf_web_lib(SDL2_ttf::SDL2_ttf SDL2_ttf freetype)
wf_web_lib(SDL2_mixer::SDL2_mixer SDL2_mixer)
wf_web_lib(pugixml::pugixml pugixml)
wf_web_lib(muparser::muparser muparser)
wf_web_lib(SQLite::SQLite3 sqlite3)
wf_web_lib(nlohmann_json::nlohmann_json)
wf_web_lib(CLI11::CLI11)
wf_web_lib(PkgConfig::FONTCONFIG)  # no fontconfig in a browser: the font files are preloaded
wf_web_lib(PNG::PNG)  # no libpng either: screenshots are encoded by SDL_image there

# Content is read through a folder-only stand-in for PhysFS (web/compat).
add_library(wf_web_physfs STATIC "${CMAKE_SOURCE_DIR}/web/compat/physfs_folders.cpp")
target_include_directories(wf_web_physfs PUBLIC "${CMAKE_SOURCE_DIR}/web/compat")
add_library(PkgConfig::PHYSFS ALIAS wf_web_physfs)

# libc++ 13 of the toolchain: exceptions are opt-in, symmetric transfer between coroutines needs
# tail calls, and std::bit_cast comes from a small prelude.
add_compile_options(-fexceptions -mtail-call "SHELL:-include ${CMAKE_SOURCE_DIR}/web/compat/bit_cast.h")
add_link_options(-fexceptions -mtail-call)

# The layers link whole (their components register from static initialisers); CMake knows no
# whole-archive form for emscripten's linker, which takes the GNU one.
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)
