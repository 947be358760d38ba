# GoogleTest is built from Debian's source package in both builds, so the
# native and the cross-built tests use the same framework.
set(ZOLVAN_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest source tree")
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
add_subdirectory(${ZOLVAN_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/_deps/googletest EXCLUDE_FROM_ALL SYSTEM)

# nlohmann/json is header-only; the cross compiler must not see the rest of
# /usr/include, so expose just that one folder.
find_path(ZOLVAN_NLOHMANN_DIR nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(_json_root ${CMAKE_BINARY_DIR}/_deps/json/include)
file(MAKE_DIRECTORY ${_json_root})
file(CREATE_LINK ${ZOLVAN_NLOHMANN_DIR}/nlohmann ${_json_root}/nlohmann SYMBOLIC)
add_library(zolvan_json INTERFACE)
target_include_directories(zolvan_json SYSTEM INTERFACE ${_json_root})

include(GoogleTest)

# zolvan_wine_lane(test...): tests that run Windows programs. scripts/test
# runs them side by side, each in a Wine lane of its own (a prefix, display
# and home that no other test uses meanwhile); see scripts/lib/wine-env.sh.
function(zolvan_wine_lane)
  if(CMAKE_CROSSCOMPILING)
    set_tests_properties(${ARGN} PROPERTIES RESOURCE_GROUPS wine:1)
  endif()
endfunction()

# zolvan_add_unit_test(name SOURCES ... LIBS ...)
# Natively each case is its own CTest test; under Wine the whole binary is
# one test, because listing cases through the emulator at build time is slow.
function(zolvan_add_unit_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest_main GTest::gmock)
  if(CMAKE_CROSSCOMPILING)
    add_test(NAME ${name} COMMAND ${name})
    zolvan_wine_lane(${name})
  else()
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 30)
  endif()
endfunction()
