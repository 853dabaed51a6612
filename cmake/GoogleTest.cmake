# GoogleTest from Debian's source package, built for whichever toolchain is active.
set(QL_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources")
set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
if(WIN32)
  # googletest uses the C++ threads of mingw's posix thread model, not pthreads directly.
  set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
endif()
add_subdirectory(${QL_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
if(WIN32)
  foreach(t gtest gtest_main gmock gmock_main)
    target_link_options(${t} INTERFACE -static -static-libgcc -static-libstdc++)
  endforeach()
endif()

# ql_add_test_suite(name DIR dir [LIBS ...] [GTEST_MAIN]): one test
# executable from every .cpp in tests/<dir> and its subfolders, registered
# with CTest (under wine on Windows). fixtures/ (image sources) and fuzz/
# (entry points) are built on their own, so they stay out. GTEST_MAIN takes
# googletest's own main instead of the test support, which links core, for
# the suite of a layer below core.
function(ql_add_test_suite name)
  cmake_parse_arguments(T "GTEST_MAIN" "DIR" "LIBS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${T_DIR}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/${T_DIR}/(.*/)?(fixtures|fuzz)/")
  add_executable(${name} ${sources})
  ql_target_defaults(${name})
  if(T_GTEST_MAIN)
    target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gmock_main)
  else()
    target_link_libraries(${name} PRIVATE ${T_LIBS} ql_test_support GTest::gmock)
  endif()
  add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
endfunction()
