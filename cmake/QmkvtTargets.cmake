# One static library per top folder, one test program per library.
# Sources are picked up by glob so that adding a file needs no edit here.
#
# Every library and test program is a unity build: its sources are compiled
# QMKVT_UNITY_BATCH at a time as one translation unit, which parses the shared
# headers once per batch instead of once per file. A file-local helper (static
# function, anonymous-namespace name) must therefore have a name that no other
# source of the same folder defines file-locally. -DQMKVT_UNITY=OFF builds file
# by file, as when editing one source over and over.

option(QMKVT_UNITY "Compile each library and test program in batches of sources" ON)
set(QMKVT_UNITY_BATCH 16 CACHE STRING "Sources per unity translation unit")

# Unity build and precompiled header for target; pch is the header to use.
function(qmkvt_speed_up target pch)
  if(QMKVT_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${QMKVT_UNITY_BATCH})
  endif()
  target_precompile_headers(${target} PRIVATE ${pch})
endfunction()

# qmkvt_library(<name> [QT] [DEPS <libs>...])
#   Builds the static library <name> from every .cpp/.h below the calling folder.
#   QT adds the Qt modules and a precompiled header of the Qt includes.
#   EXCLUDE leaves out the files whose path matches a regular expression.
function(qmkvt_library name)
  cmake_parse_arguments(ARG "QT" "EXCLUDE" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
       ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  if(ARG_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "${ARG_EXCLUDE}")
  endif()
  list(FILTER sources INCLUDE REGEX "\\.cpp$")
  if(NOT sources)
    # No code yet: a header-only stand-in so that dependants still link.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
    if(ARG_QT)
      target_link_libraries(${name} INTERFACE Qt6::Core Qt6::Gui Qt6::Widgets Qt6::PrintSupport)
    endif()
    return()
  endif()
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  add_library(${name} STATIC ${sources} ${headers})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  if(ARG_QT)
    target_link_libraries(${name} PUBLIC Qt6::Core Qt6::Gui Qt6::Widgets Qt6::PrintSupport)
    qmkvt_speed_up(${name} ${CMAKE_SOURCE_DIR}/cmake/qt_pch.h)
  else()
    # The core never uses Qt: no moc pass to run.
    set_target_properties(${name} PROPERTIES AUTOMOC OFF)
    qmkvt_speed_up(${name} ${CMAKE_SOURCE_DIR}/cmake/core_pch.h)
  endif()
endfunction()

# qmkvt_tests(<library> [QT] [DEPS <libs>...])
#   Builds <library>_tests from every .cpp below the calling folder and registers
#   each GoogleTest case with CTest.
function(qmkvt_tests library)
  cmake_parse_arguments(ARG "QT" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  set(target ${library}_tests)
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE ${library} ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${target} PRIVATE
      QMKVT_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data"
      QMKVT_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  if(ARG_QT)
    qmkvt_speed_up(${target} ${CMAKE_SOURCE_DIR}/cmake/qt_test_pch.h)
  else()
    set_target_properties(${target} PROPERTIES AUTOMOC OFF)
    qmkvt_speed_up(${target} ${CMAKE_SOURCE_DIR}/cmake/test_pch.h)
  endif()
  gtest_discover_tests(${target}
      DISCOVERY_MODE PRE_TEST
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QMKVT_HOME=${CMAKE_BINARY_DIR}/test-home")
endfunction()
