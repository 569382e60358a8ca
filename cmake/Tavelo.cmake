# Source collection by convention, so that subsystems never edit a shared list:
#  - src/<folder>/**.{h,cpp}         -> tavelo_core (Qt Core + Gui, libxml2)
#  - src/<folder>/**/widgets/**      -> tavelo_ui   (adds Widgets + PrintSupport)
#  - resources/layouts/*.ui          -> compiled by uic for tavelo_ui
#  - tests/**/tst_*.cpp              -> one QtTest executable each
function(tavelo_collect_sources out_core out_ui)
  file(GLOB_RECURSE all CONFIGURE_DEPENDS
       "${CMAKE_SOURCE_DIR}/src/*.cpp" "${CMAKE_SOURCE_DIR}/src/*.h")
  list(FILTER all EXCLUDE REGEX "/src/main\\.cpp$")
  set(core ${all})
  set(ui ${all})
  list(FILTER core EXCLUDE REGEX "/widgets/")
  list(FILTER ui INCLUDE REGEX "/widgets/")
  set(${out_core} ${core} PARENT_SCOPE)
  set(${out_ui} ${ui} PARENT_SCOPE)
endfunction()
