# Source collection by convention, so that subsystems never edit a shared list:
#  - src/<folder>/**.{h,cpp}         -> tavelo_core (Qt Core + Gui, libxml2)
#  - src/<folder>/**/widgets/**      -> tavelo_ui   (adds Widgets + PrintSupport)
#  - src/*.{h,cpp} but main.cpp      -> tavelo_ui   (the composition root's registrations, shared with tests)
#  - resources/layouts/*.ui          -> compiled by uic for tavelo_ui
#  - tests/: see tests/CMakeLists.txt
function(tavelo_collect_sources out_core out_ui)
  file(GLOB_RECURSE all CONFIGURE_DEPENDS
       "${CMAKE_SOURCE_DIR}/src/*.cpp" "${CMAKE_SOURCE_DIR}/src/*.h")
  list(FILTER all EXCLUDE REGEX "/src/main\\.cpp$")
  set(core ${all})
  set(ui ${all})
  set(_ui_paths "/widgets/|/src/[^/]+$")
  list(FILTER core EXCLUDE REGEX "${_ui_paths}")
  list(FILTER ui INCLUDE REGEX "${_ui_paths}")
  set(${out_core} ${core} PARENT_SCOPE)
  set(${out_ui} ${ui} PARENT_SCOPE)
endfunction()
