# The browser build (emcmake): the libraries from web/build_deps.sh, the game's layers as on
# native, and the page's programs. No tests, benchmarks or packages.
include("${CMAKE_CURRENT_LIST_DIR}/web_deps.cmake")
set(WF_TESTS OFF)
set(WF_BENCH OFF)
add_compile_definitions(WF_DEFAULT_CONTENT_DIR="/content" WF_VERSION="${PROJECT_VERSION}")  # where the page preloads it
add_subdirectory(src)
include("${CMAKE_CURRENT_LIST_DIR}/web_target.cmake")
