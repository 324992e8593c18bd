# The browser programs: wreckfall.js/.wasm/.data for the page in site/, and wreckfall_node.js,
# the same game for node reading the real file system, which runs headless scripts.
set(site "${CMAKE_BINARY_DIR}/site")
# CMake would mangle the '$' of these JS library names on the command line: a response file keeps them.
file(WRITE "${CMAKE_BINARY_DIR}/web_link.rsp"
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=[\"$autoResumeAudioContext\",\"$dynCall\"]\n")
set(common_link "@${CMAKE_BINARY_DIR}/web_link.rsp" -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728
  -sTOTAL_STACK=1048576 -sEXIT_RUNTIME=0)

set_target_properties(wreckfall PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY "${site}")
target_link_options(wreckfall PRIVATE ${common_link} -sENVIRONMENT=web -sFORCE_FILESYSTEM=1 -lidbfs.js
  -sEXPORTED_RUNTIME_METHODS=[FS,addRunDependency,removeRunDependency,ccall,UTF8ToString,getValue] -sEXPORTED_FUNCTIONS=[_main,_malloc,_free] -sMODULARIZE=0
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content"
  "SHELL:--preload-file /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf@/fonts/DejaVuSans.ttf"
  "SHELL:--preload-file /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf@/fonts/DejaVuSans-Bold.ttf")
file(GLOB_RECURSE wf_web_content CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/content/*")
set_property(TARGET wreckfall APPEND PROPERTY LINK_DEPENDS ${wf_web_content})
foreach(f index.html wreckfall-page.js wreckfall-page.css)
  configure_file("${CMAKE_SOURCE_DIR}/web/page/${f}" "${site}/${f}" COPYONLY)
endforeach()

add_executable(wreckfall_node "${CMAKE_SOURCE_DIR}/src/app/main.cpp")
wf_link_layers(wreckfall_node wf_app wf_game wf_framework wf_engine)
target_link_options(wreckfall_node PRIVATE ${common_link} -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1)
