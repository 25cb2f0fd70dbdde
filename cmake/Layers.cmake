# A layer is every .cpp below its folder, one module a subfolder, built as one static library
# `vexmire_<layer>`. Headers are included from the project root: #include "platform/core/LogSink.h".
# DEPENDS are seen by the layers above (the layer below); PRIVATE_DEPENDS only by this layer's own
# sources (the third-party libraries under the platform), so no layer above can include them.
function(vexmire_layer aLayer)
  cmake_parse_arguments(ARG "" "" "DEPENDS;PRIVATE_DEPENDS" ${ARGN})
  file(GLOB_RECURSE _sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/${aLayer}/*.cpp")
  if(NOT _sources)
    set(_sources "${PROJECT_SOURCE_DIR}/cmake/empty.cpp")
  endif()
  add_library(vexmire_${aLayer} STATIC ${_sources})
  target_include_directories(vexmire_${aLayer} PUBLIC "${PROJECT_SOURCE_DIR}")
  target_link_libraries(vexmire_${aLayer} PUBLIC ${ARG_DEPENDS} PRIVATE ${ARG_PRIVATE_DEPENDS} vexmire_warnings)
endfunction()

# Types register themselves (PLATFORM_REGISTER_TYPE) from static initialisers in their .cpp, so
# scene and data files can name them; a plain static-library link would drop every object file
# nothing else refers to. Executables that load data take the layers whole.
#
# With VEXMIRE_SHARED_LAYERS (the test build) the three layers are taken whole into one shared
# library instead, which every test executable links: forty sanitised executables each holding a
# full copy of the layers filled the disk. The product build keeps one static executable.
function(vexmire_link_layers_whole aTarget)
  if(VEXMIRE_SHARED_LAYERS)
    return()
  endif()
  foreach(_layer IN ITEMS vexmire_platform vexmire_framework vexmire_game)
    set_property(TARGET ${aTarget} PROPERTY LINK_LIBRARY_OVERRIDE_${_layer} WHOLE_ARCHIVE)
  endforeach()
endfunction()

# `vexmire_layers`: what executables link to get every layer (the shared runtime or the static layers).
function(vexmire_define_layers_target)
  add_library(vexmire_layers INTERFACE)
  if(VEXMIRE_SHARED_LAYERS)
    add_library(vexmire_runtime SHARED "${PROJECT_SOURCE_DIR}/cmake/empty.cpp")
    target_link_libraries(vexmire_runtime PRIVATE vexmire_game)
    foreach(_layer IN ITEMS vexmire_platform vexmire_framework vexmire_game)
      set_property(TARGET vexmire_runtime PROPERTY LINK_LIBRARY_OVERRIDE_${_layer} WHOLE_ARCHIVE)
    endforeach()
    target_include_directories(vexmire_layers INTERFACE "${PROJECT_SOURCE_DIR}")
    target_link_libraries(vexmire_layers INTERFACE vexmire_runtime Threads::Threads)
  else()
    target_link_libraries(vexmire_layers INTERFACE vexmire_game)
  endif()
endfunction()

# One test executable per module folder under tests/<layer>/<module>, discovered by CTest.
function(vexmire_module_tests aDir)
  file(GLOB _sources CONFIGURE_DEPENDS "${aDir}/*.cpp")
  if(NOT _sources)
    return()
  endif()
  file(RELATIVE_PATH _rel "${PROJECT_SOURCE_DIR}/tests" "${aDir}")
  string(REPLACE "/" "_" _name "test_${_rel}")
  add_executable(${_name} ${_sources})
  target_link_libraries(${_name} PRIVATE vexmire_testsupport vexmire_warnings)
  # Tests of the platform may reach below it, to the libraries it wraps (SDL events, JSON documents).
  if(_rel MATCHES "^platform/")
    target_link_libraries(${_name} PRIVATE ${VEXMIRE_PLATFORM_LIBS})
  endif()
  vexmire_link_layers_whole(${_name})
  # Every test process makes its home and its own empty data home below VEXMIRE_TEST_HOME, in the
  # build's temporary folder (tests/support/TestMain.cpp); tools/test.sh checks afterwards that no
  # test wrote into its data home.
  set(_properties ENVIRONMENT "VEXMIRE_TEST_HOME=${CMAKE_BINARY_DIR}/Testing/Temporary/test-home")
  if(_name STREQUAL "test_app")
    # The executable's runs in a window are played in real time (xdotool moves the X pointer,
    # screen grabs wait on the window): each gets a virtual X display of its own
    # (tests/support/TestMain.cpp), so no two share a pointer or a screen, and three cores, so
    # that the suite beside them does not starve their frames. Headless runs step a fixed time
    # per frame and are deterministic however slow: one core each.
    gtest_discover_tests(${_name}
      WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
      DISCOVERY_TIMEOUT 60
      TEST_FILTER "*Window*"
      PROPERTIES ${_properties} ENVIRONMENT_MODIFICATION "VEXMIRE_OWN_DISPLAY=set:1" PROCESSORS 3 COST 200)
    gtest_discover_tests(${_name}
      WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
      DISCOVERY_TIMEOUT 60
      TEST_FILTER "-*Window*"
      PROPERTIES ${_properties} COST 100)
    return()
  endif()
  # The long random-input run of a level: labelled so a quick run can leave it out
  # (`ctest -LE soak`), with the time it needs under the sanitizers.
  if(_name STREQUAL "test_soak")
    list(APPEND _properties LABELS soak TIMEOUT 3600 PROCESSORS 2 COST 10000)
  endif()
  # The preference store's tests kill writer processes mid-save: timing-sensitive, they run alone.
  if(_name STREQUAL "test_platform_prefs")
    list(APPEND _properties RUN_SERIAL TRUE)
  endif()
  gtest_discover_tests(${_name}
    WORKING_DIRECTORY "${PROJECT_SOURCE_DIR}"
    DISCOVERY_TIMEOUT 60
    PROPERTIES ${_properties})
endfunction()
