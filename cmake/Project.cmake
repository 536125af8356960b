# Shared build rules: one static library per area, one test program per area.

option(BUILD_TESTING "Build the test programs" ON)
# Precompiled headers (cmake/Precompiled.cmake): off for editing sessions where a changed
# header should not rebuild them.
option(ORV_PCH "Share precompiled Qt and standard headers across targets" ON)

# Every target, plug-ins and tests included, builds without a warning under these; the CI build
# fails on any warning (scripts/test.sh).
add_compile_options(-Wall -Wextra)

# Address and undefined-behaviour sanitizers over everything built (scripts/test-sanitized.sh).
option(ORV_SANITIZE "Build with the address and undefined-behaviour sanitizers" OFF)
if(ORV_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# lld links the many test programs and plug-ins several times faster than the default linker.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld ORV_HAVE_LLD)
if(ORV_HAVE_LLD)
  add_link_options(-fuse-ld=lld)
endif()

include(${CMAKE_CURRENT_LIST_DIR}/Precompiled.cmake)

# orv_library(<name> <sources...> [LIBS <libs...>] [PRIVATE <libs...>]): LIBS are the libraries its
# headers need, and so its users too; PRIVATE those only its sources need.
function(orv_library name)
  cmake_parse_arguments(ARG "" "" "LIBS;PRIVATE" ${ARGN})
  add_library(${name} STATIC ${ARG_UNPARSED_ARGUMENTS})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC Qt6::Core ${ARG_LIBS} PRIVATE ${ARG_PRIVATE})
endfunction()

# The tests folder of an area, unless the tests are switched off.
macro(orv_add_tests)
  if(BUILD_TESTING)
    add_subdirectory(tests)
  endif()
endmacro()

# The test code itself is not optimised: its long tables and assertion macros cost the optimiser
# far more than it saves when they run once; the code under test keeps its own level.
set(ORV_TEST_COMPILE_OPTIONS -O0)

# orv_tests(<name> <sources...> [LIBS <libs...>]): one GoogleTest program registered with CTest.
function(orv_tests name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  add_executable(${name} ${ARG_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE testsupport ${ARG_LIBS})
  # Fixtures in anonymous namespaces are fine: a unity batch only makes them look like a header's.
  target_compile_options(${name} PRIVATE ${ORV_TEST_COMPILE_OPTIONS} $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  set_target_properties(${name} PROPERTIES ORV_TEST_PROGRAM ON)
  add_test(NAME ${name} COMMAND ${name})
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "${ORV_TEST_ENVIRONMENT}"
    TIMEOUT 600)
endfunction()

# orv_benchmark(<name> <sources...> [LIBS <libs...>]): one Google Benchmark program of an area. It
# builds with the tests, and CTest runs it once through every benchmark at one iteration (label
# `bench`), so a program that no longer starts, or a benchmark that reports an error, fails like a
# test; speed itself is measured by scripts/bench.sh, never tested. The target `benchmarks` builds
# them all, and benchmarks.txt in the build folder lists their programs for the script.
function(orv_benchmark name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  add_executable(${name} ${ARG_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE benchmark::benchmark ${ARG_LIBS})
  if(NOT TARGET benchmarks)
    add_custom_target(benchmarks)
    # The list is written once, when every program is known.
    cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL orv_write_benchmark_list)
  endif()
  add_dependencies(benchmarks ${name})
  set_property(GLOBAL APPEND PROPERTY ORV_BENCHMARK_FILES "$<TARGET_FILE:${name}>")
  # A minimal time of zero runs each benchmark once (a fixed iteration count still holds); the
  # library reports a benchmark's SkipWithError with this text but still exits with 0.
  add_test(NAME ${name} COMMAND ${name} --benchmark_min_time=0)
  set_tests_properties(${name} PROPERTIES
    LABELS bench
    FAIL_REGULAR_EXPRESSION "ERROR OCCURRED"
    ENVIRONMENT "${ORV_TEST_ENVIRONMENT}"
    TIMEOUT 600)
endfunction()

function(orv_write_benchmark_list)
  get_property(files GLOBAL PROPERTY ORV_BENCHMARK_FILES)
  list(JOIN files "\n" lines)
  file(GENERATE OUTPUT ${PROJECT_BINARY_DIR}/benchmarks.txt CONTENT "${lines}\n")
endfunction()

# TinyXML (libtinyxml-dev): the imported target TinyXML::TinyXML for the XML readers and writers.
if(NOT TARGET TinyXML::TinyXML)
  find_path(TINYXML_INCLUDE_DIR tinyxml.h REQUIRED)
  find_library(TINYXML_LIBRARY tinyxml REQUIRED)
  add_library(TinyXML::TinyXML UNKNOWN IMPORTED)
  set_target_properties(TinyXML::TinyXML PROPERTIES
    IMPORTED_LOCATION ${TINYXML_LIBRARY}
    INTERFACE_INCLUDE_DIRECTORIES ${TINYXML_INCLUDE_DIR}
    INTERFACE_COMPILE_DEFINITIONS TIXML_USE_STL)
endif()
