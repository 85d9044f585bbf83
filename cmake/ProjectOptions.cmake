# kav_shared_libraries(OUT DIR): the shared libraries defined in DIR and the folders below it.
function(kav_shared_libraries out dir)
  set(found)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "SHARED_LIBRARY")
      list(APPEND found ${target})
    endif()
  endforeach()
  get_property(folders DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(folder IN LISTS folders)
    kav_shared_libraries(below ${folder})
    list(APPEND found ${below})
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# Compile options shared by every target of the project.
add_library(kav_options INTERFACE)
target_compile_options(kav_options INTERFACE -Wall -Wextra)
# The test build (scripts/test) stops at any warning of the project's own sources, so that a
# build prints none.
option(KAV_WARNINGS_AS_ERRORS "Treat the compiler's warnings about the project's sources as errors" OFF)
if(KAV_WARNINGS_AS_ERRORS)
  target_compile_options(kav_options INTERFACE -Werror)
endif()
target_include_directories(kav_options INTERFACE ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)

# The test build links the project's libraries as shared libraries: its many test programs then
# each link only their own objects instead of a copy of every library.
option(KAV_SHARED_LIBS "Build the project's libraries as shared libraries" OFF)
if(KAV_SHARED_LIBS)
  set(KAV_LIBRARY_TYPE SHARED)
else()
  set(KAV_LIBRARY_TYPE STATIC)
endif()

# mold links the large sanitized programs many times faster than the default linker.
find_program(KAV_MOLD mold)
option(KAV_USE_MOLD "Link with mold where it is installed" ON)
if(KAV_USE_MOLD AND KAV_MOLD)
  add_link_options(-fuse-ld=mold)
endif()

# The Release build puts each function and datum in a section of its own, drops those nothing
# uses and folds identical functions whose address is never taken (--icf=safe, mold and lld):
# the program's text is 1.7 MB smaller and its resident memory at the first page 0.6 MiB less,
# measured beside the same build without them.
add_compile_options($<$<CONFIG:Release>:-ffunction-sections> $<$<CONFIG:Release>:-fdata-sections>)
add_link_options($<$<CONFIG:Release>:-Wl,--gc-sections>)
if(KAV_USE_MOLD AND KAV_MOLD)
  add_link_options($<$<CONFIG:Release>:-Wl,--icf=safe>)
  # mold otherwise leaves each source's static initialisers ("text.startup") and cold paths
  # ("text.unlikely") where that source's other functions lie, so that the ~500 initialisers
  # run before main touch nearly every page of the program's text and make it resident.
  # Kept apart, the start touches only the pages it runs.
  add_link_options($<$<CONFIG:Release>:-Wl,-z,keep-text-section-prefix>)
  # GCC splits functions into hot and cold parts from -O2 on, and an empty cold part leaves a
  # zero-length unwind entry; mold lists it in .eh_frame_hdr beside the real entry of the same
  # address, so that the unwinder can find no entry for that function and an exception thrown
  # there ends the process instead of reaching its handler. Without the split there are none.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    add_compile_options(-fno-reorder-blocks-and-partition)
  endif()
endif()

# Precompiled headers: the standard library, the text type and the large model headers that
# most sources include are parsed once per target instead of once per source. Off by default so
# that the ordinary build still proves that each source includes what it uses.
option(KAV_PCH "Precompile the headers shared by most sources" OFF)
set(KAV_PCH_HEADERS
  <algorithm> <functional> <map> <memory> <optional> <string> <string_view> <unordered_map> <vector>
  ${PROJECT_SOURCE_DIR}/common/text/String.h ${PROJECT_SOURCE_DIR}/common/text/Exceptions.h
  ${PROJECT_SOURCE_DIR}/common/lang/ObjectList.h ${PROJECT_SOURCE_DIR}/common/lang/TextEnum.h)

# kav_precompile(TARGET [headers...]): the shared precompiled headers and the given project
# headers (relative to the source root) for TARGET.
function(kav_precompile target)
  if(KAV_PCH)
    list(TRANSFORM ARGN PREPEND ${PROJECT_SOURCE_DIR}/)
    target_precompile_headers(${target} PRIVATE ${KAV_PCH_HEADERS} ${ARGN})
  endif()
endfunction()

# Unity build: each target's sources are compiled in batches of KAV_UNITY_BATCH_SIZE, one
# translation unit per batch, so the headers and the inline and template code they share are
# compiled once per batch rather than once per source. The test run uses it; off by default so
# that the ordinary build still proves that each source stands on its own.
# Measured on the sanitized build: 16 sources a batch instead of 8 take about 30% less compile
# time for libraries and test programs alike (each batch optimises its own copy of the inline
# code its sources share), and 32 about a fifth less again. A source that defines a file-local
# name a neighbour defines too is compiled alone (SKIP_UNITY_BUILD_INCLUSION beside its
# library's sources).
option(KAV_UNITY "Compile each target's sources in batches (unity build)" OFF)
set(KAV_UNITY_SOURCES_PER_BATCH 32 CACHE STRING "Sources per batch of the unity build")
if(KAV_UNITY)
  set(CMAKE_UNITY_BUILD ON)
  set(CMAKE_UNITY_BUILD_BATCH_SIZE ${KAV_UNITY_SOURCES_PER_BATCH})
endif()
# The libraries of many sources take batches twice as large: measured in whole cold builds side
# by side, the app's library (at -O0, its time mostly in the headers and inline code its batches
# share) compiles in a fifth less time with batches of 64, the scripture library (-O1) in a
# twelfth less, the common library in a thirtieth less.
# Batches of 128 took no less in a whole cold build, and the longest compiled for over a minute.
set(KAV_UNITY_LIBRARY_SOURCES_PER_BATCH 64 CACHE STRING "Sources per batch of the unity build for the large libraries")

# kav_unity_library(TARGET): TARGET's sources in batches of KAV_UNITY_LIBRARY_SOURCES_PER_BATCH.
function(kav_unity_library target)
  if(KAV_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD_BATCH_SIZE ${KAV_UNITY_LIBRARY_SOURCES_PER_BATCH})
  endif()
endfunction()

# The test programs share one precompiled header per layer (common, scripture library, platform,
# text-over-image library, app), each made once by a small program of its own: the programs of a layer are compiled alike.
set(KAV_TEST_PCH_common common/appdef/AppConfig.h common/appdef/AppDefinition.h)
set(KAV_TEST_PCH_rizezivor rizezivor/applibrary/AppLibrary.h)
set(KAV_TEST_PCH_platform platform/core/Value.h)
set(KAV_TEST_PCH_imprint platform/core/Value.h)
set(KAV_TEST_PCH_app app/context/Vedodurod.h rizezivor/applibrary/AppLibrary.h platform/core/Value.h)

function(kav_test_pch_target layer libs out)
  set(target kav_test_pch_${layer})
  if(NOT TARGET ${target})
    set(source ${PROJECT_BINARY_DIR}/generated/kav_test_pch_main.cpp)
    if(NOT EXISTS ${source})
      file(WRITE ${source} "int main() { return 0; }\n")
    endif()
    add_executable(${target} EXCLUDE_FROM_ALL ${source})
    # Linked like the layer's test programs, so that it is compiled with their flags.
    target_link_libraries(${target} PRIVATE ${libs} GTest::gtest GTest::gmock kav_options kav_sanitizers)
    set_target_properties(${target} PROPERTIES KAV_TEST_CODE ON)
    target_compile_options(${target} PRIVATE -O0 -g0)
    if(layer STREQUAL "app")
      target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/app)
      target_compile_definitions(${target} PRIVATE KAV_TEST_BUILD)
    endif()
    kav_precompile(${target} ${KAV_TEST_PCH_${layer}})
    target_precompile_headers(${target} PRIVATE <gtest/gtest.h> <gmock/gmock.h>)
  endif()
  set(${out} ${target} PARENT_SCOPE)
endfunction()

add_library(kav_sanitizers INTERFACE)
if(KAV_SANITIZE)
  # Without the dynamic-type check: the web engine's libraries call the standard library's inline
  # code through the copies that this build instruments and exports, and the check then takes the
  # engine's objects (whose type information it cannot read) for corrupt ones and stops the
  # program. Every other undefined-behaviour check stays.
  set(_kav_san -fsanitize=address,undefined -fno-sanitize=vptr -fno-sanitize-recover=all -fno-omit-frame-pointer)
  # The tests' own sources (programs and their precompiled headers, marked KAV_TEST_CODE) carry
  # AddressSanitizer's checks but not the undefined-behaviour ones: with both, a test source
  # compiles in half as long again as with the address checks alone (the address checks are put
  # around every undefined-behaviour check too), and the code under test keeps every check.
  # Nor do they mark each local's scope for the address checks (a use of a local after its block
  # ended; locals used after their function returned are not checked in either): at -O0 every
  # local lives on the stack, and the marks made a test source compile an eighth to a sixth
  # longer (about 130 CPU-seconds of the test programs' 900).
  set(_kav_test_san -fsanitize=address -fno-sanitize-address-use-after-scope -fno-sanitize-recover=all
      -fno-omit-frame-pointer)
  set(_kav_is_test "$<BOOL:$<TARGET_PROPERTY:KAV_TEST_CODE>>")
  target_compile_options(kav_sanitizers INTERFACE "$<${_kav_is_test}:${_kav_test_san}>" "$<$<NOT:${_kav_is_test}>:${_kav_san}>")
  target_link_options(kav_sanitizers INTERFACE ${_kav_san})
endif()

# Test cases per CTest shard: each shard is one process that runs its share of a program's cases.
set(KAV_TESTS_PER_SHARD 60 CACHE STRING "Test cases per CTest shard of a GoogleTest program")

# kav_add_test(NAME SOURCES sources... LIBS libs... [USES uses...] [SHARDS n] [CASE_TIMES file]
# [OWN_DISPLAY]): one GoogleTest program (USES as for kav_test_uses), run by CTest as n shards
# through GoogleTest's own sharding (shard i runs every n-th case), or with CASE_TIMES dealt out by
# the measured times of the cases (scripts/balanced-shard), so that a program starts a handful of
# times rather than once per case. Without SHARDS,
# n follows the number of cases written in the sources (one shard per KAV_TESTS_PER_SHARD).
# Window-test programs run each shard on a display and a bus of its own (scripts/own-display), so
# that they run beside each other and beside the other tests: those given OWN_DISPLAY (or
# KAV_OWN_DISPLAY_<program> set in their folder), and those with a source named *WindowTest.cpp
# or one that includes a display-input driver (platform/testing/DisplayDriver.h or
# OwnWindowDriver.h, app/tests/window/ReaderProgram.h).
set(KAV_OWN_DISPLAY_COMMAND ${PROJECT_SOURCE_DIR}/scripts/own-display)
function(kav_add_test name)
  cmake_parse_arguments(ARG "OWN_DISPLAY" "SHARDS;CASE_TIMES" "SOURCES;LIBS;USES" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main kav_options kav_sanitizers)
  kav_test_uses(${name} ${ARG_USES})
  # Test sources are macro-heavy and run briefly: optimising them costs far more build time
  # (about five times, with the sanitizers) than it saves at run time. Their failures name file
  # and line themselves, so they carry no debug information (the libraries keep line tables).
  target_compile_options(${name} PRIVATE -O0 -g0)
  set_target_properties(${name} PROPERTIES KAV_TEST_CODE ON)
  if(KAV_PCH)
    string(REGEX MATCH "^[a-z]+" layer ${name})
    if(layer STREQUAL "ios")
      set(layer rizezivor)
    elseif(NOT layer MATCHES "^(rizezivor|platform|imprint|app)$")
      set(layer common)
    endif()
    kav_test_pch_target(${layer} "${ARG_LIBS}" pch_target)
    target_precompile_headers(${name} REUSE_FROM ${pch_target})
  endif()
  # The programs that may show windows or pages in their own process fail a test on a message of
  # GLib or GTK that tells of a caller's fault (platform/testing/GLibMessageWatch.h).
  if(name MATCHES "^(platform|imprint|app)_")
    target_link_libraries(${name} PRIVATE kav_glib_watch)
  endif()
  set(own_display ${ARG_OWN_DISPLAY})
  if(KAV_OWN_DISPLAY_${name})
    set(own_display ON)
  endif()
  foreach(source IN LISTS ARG_SOURCES)
    if(NOT own_display)
      file(STRINGS ${source} drivers REGEX "^#include \"[^\"]*(DisplayDriver|OwnWindowDriver|ReaderProgram)\\.h\"")
      if(drivers OR source MATCHES "WindowTest\\.cpp$")
        set(own_display ON)
      endif()
    endif()
  endforeach()
  set(shards ${ARG_SHARDS})
  # A folder's program may name its shards in KAV_SHARDS_<program> (long cases that are few).
  if(NOT shards AND DEFINED KAV_SHARDS_${name})
    set(shards ${KAV_SHARDS_${name}})
  endif()
  # ... and the measured times of its cases in KAV_CASE_TIMES_<program>, by which its shards are
  # dealt out (scripts/balanced-shard) instead of every n-th case.
  set(case_times ${ARG_CASE_TIMES})
  if(NOT case_times AND DEFINED KAV_CASE_TIMES_${name})
    set(case_times ${KAV_CASE_TIMES_${name}})
  endif()
  if(NOT shards)
    set(cases 0)
    foreach(source IN LISTS ARG_SOURCES)
      file(STRINGS ${source} found REGEX "^ *(TEST|TEST_F|TEST_P|TYPED_TEST|TYPED_TEST_P)\\(")
      list(LENGTH found count)
      math(EXPR cases "${cases} + ${count}")
    endforeach()
    math(EXPR shards "(${cases} + ${KAV_TESTS_PER_SHARD} - 1) / ${KAV_TESTS_PER_SHARD}")
    if(shards LESS 1)
      set(shards 1)
    endif()
  endif()
  math(EXPR last "${shards} - 1")
  foreach(index RANGE ${last})
    set(test_name ${name})
    if(shards GREATER 1)
      math(EXPR number "${index} + 1")
      set(test_name "${name}-${number}of${shards}")
    endif()
    set(wrapper)
    if(own_display)
      set(wrapper ${KAV_OWN_DISPLAY_COMMAND})
    endif()
    if(case_times AND shards GREATER 1)
      if(wrapper)
        set(wrapper --wrapper ${wrapper})
      endif()
      add_test(NAME ${test_name} COMMAND ${PROJECT_SOURCE_DIR}/scripts/balanced-shard ${wrapper} ${case_times}
               $<TARGET_FILE:${name}> --gtest_color=no WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
    else()
      add_test(NAME ${test_name} COMMAND ${wrapper} $<TARGET_FILE:${name}> --gtest_color=no
               WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
    endif()
    kav_test_scratch(${test_name} scratch)
    set_tests_properties(${test_name} PROPERTIES
      ENVIRONMENT "KAV_SOURCE_DIR=${PROJECT_SOURCE_DIR};TZ=UTC;LANG=C.UTF-8;GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${index};${scratch}")
    # The window tests are the longest: a first run (no timings of an earlier one) starts them
    # first, and the short tests fill the cores beside them instead of leaving them at the end.
    if(own_display)
      set_tests_properties(${test_name} PROPERTIES LABELS own_display COST 1000)
    endif()
  endforeach()
endfunction()

# kav_test_scratch(TEST OUT): the environment entry that gives the test's process a folder of its
# own for the files it writes under GoogleTest's TempDir() (made here, in the build folder), so
# that tests run side by side (the shards of one program, or two builds on one machine) never
# write and read one file under one name.
function(kav_test_scratch test out)
  set(folder ${CMAKE_BINARY_DIR}/test-scratch/${test})
  file(MAKE_DIRECTORY ${folder})
  set(${out} "TEST_TMPDIR=${folder}" PARENT_SCOPE)
endfunction()

# kav_test_uses(TARGET [GTK] [PAGE_PROBE]): what a test program uses beside its libraries.
# GTK: GTK's headers and libraries only, as its compile options would not match the shared
# precompiled header of the test programs. PAGE_PROBE: the page probe's client library
# (platform/CMakeLists.txt), whose dependency on the probe builds the probe first.
function(kav_test_uses target)
  cmake_parse_arguments(ARG "GTK;PAGE_PROBE" "" "" ${ARGN})
  if(ARG_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "kav_test_uses(${target}): unknown ${ARG_UNPARSED_ARGUMENTS}")
  endif()
  if(ARG_GTK)
    if(NOT TARGET kav_test_gtk)
      pkg_check_modules(KAV_TEST_GTK REQUIRED gtk4)
      add_library(kav_test_gtk INTERFACE)
      target_include_directories(kav_test_gtk SYSTEM INTERFACE ${KAV_TEST_GTK_INCLUDE_DIRS})
      target_link_libraries(kav_test_gtk INTERFACE ${KAV_TEST_GTK_LINK_LIBRARIES})
    endif()
    target_link_libraries(${target} PRIVATE kav_test_gtk)
  endif()
  # Named before the platform folder defines it: the name is resolved when the build is written.
  if(ARG_PAGE_PROBE)
    target_link_libraries(${target} PRIVATE kav_page_probe_client)
  endif()
endfunction()

# kav_add_folder_tests(PREFIX DIR LIBS libs... [USES uses...]): one test program per immediate
# subfolder of DIR (PREFIX_<folder>_tests, from every *Test.cpp below that folder) and one for the
# *Test.cpp files directly in DIR (PREFIX_tests), so that the areas of a library build and fail
# apart. USES (kav_test_uses) applies to every program of the folder.
function(kav_add_folder_tests prefix dir)
  cmake_parse_arguments(ARG "" "" "LIBS;USES" ${ARGN})
  file(GLOB top_sources CONFIGURE_DEPENDS ${dir}/*Test.cpp)
  if(top_sources)
    kav_add_test(${prefix}_tests SOURCES ${top_sources} LIBS ${ARG_LIBS} USES ${ARG_USES})
  endif()
  file(GLOB children RELATIVE ${dir} ${dir}/*)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY ${dir}/${child})
      file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/${child}/*Test.cpp)
      if(sources)
        kav_add_test(${prefix}_${child}_tests SOURCES ${sources} LIBS ${ARG_LIBS} USES ${ARG_USES})
      endif()
    endif()
  endforeach()
endfunction()

# Fuzz targets (libFuzzer, Debian's clang): configure with CC=clang CXX=clang++ -DKAV_FUZZ=ON.
# Every *Fuzzer.cpp under a library's tests/fuzz/ becomes one fuzzing program.
option(KAV_FUZZ "Build the libFuzzer targets (needs clang)" OFF)
if(KAV_FUZZ)
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()

# kav_embed_tables(TARGET DIR [NAMESPACE NS] [SCRIPT_FOLDERS]): every file in DIR (a built-in
# table or a fixed page script kept as data) is compiled into TARGET as `std::string_view
# NS::<file name without extension>()`, declared in the generated header "<NS as a path>/<name>.h"
# (NS is rizezivor::tables unless given). The text is the file's bytes, unchanged, followed by a
# zero byte (data() is a C string). With SCRIPT_FOLDERS the files are the .js files of every folder
# named "scripts" under DIR (test folders aside), so that each area keeps its scripts beside its
# sources. Editing a file rebuilds it; every embedded .js file is parsed by page_scripts_syntax.
function(kav_embed_tables target dir)
  cmake_parse_arguments(PARSE_ARGV 2 ARG "SCRIPT_FOLDERS" "NAMESPACE" "")
  if(NOT ARG_NAMESPACE)
    set(ARG_NAMESPACE rizezivor::tables)
  endif()
  string(REPLACE "::" "/" ns_path ${ARG_NAMESPACE})
  if(ARG_SCRIPT_FOLDERS)
    file(GLOB_RECURSE found RELATIVE ${dir} CONFIGURE_DEPENDS ${dir}/*.js)
    list(FILTER found INCLUDE REGEX "(^|/)scripts/[^/]+\\.js$")
    list(FILTER found EXCLUDE REGEX "(^|/)tests/")
    list(TRANSFORM found PREPEND ${dir}/)
    set(tables ${found})
  else()
    file(GLOB tables CONFIGURE_DEPENDS ${dir}/*)
  endif()
  set(out_dir ${PROJECT_BINARY_DIR}/generated/${ns_path})
  file(MAKE_DIRECTORY ${out_dir})
  foreach(table IN LISTS tables)
    get_filename_component(name ${table} NAME_WE)
    # Two files of one name would make one function twice.
    string(MAKE_C_IDENTIFIER "KAV_EMBEDDED_${ns_path}_${name}" owner_key)
    get_property(owner GLOBAL PROPERTY ${owner_key})
    if(owner AND NOT owner STREQUAL table)
      message(FATAL_ERROR "${table} and ${owner} would both be embedded as ${ARG_NAMESPACE}::${name}")
    endif()
    set_property(GLOBAL PROPERTY ${owner_key} ${table})
    if(table MATCHES "\\.js$")
      set_property(GLOBAL APPEND PROPERTY KAV_EMBEDDED_SCRIPTS ${table})
    endif()
    set(source ${out_dir}/${name}.cpp)
    file(WRITE ${out_dir}/${name}.h.tmp
      "#pragma once\n// Generated: the built-in table ${name}, as the bytes of its data file.\n#include <string_view>\n\nnamespace ${ARG_NAMESPACE} {\nstd::string_view ${name}();\n}\n")
    file(COPY_FILE ${out_dir}/${name}.h.tmp ${out_dir}/${name}.h ONLY_IF_DIFFERENT)
    add_custom_command(OUTPUT ${source}
      COMMAND ${CMAKE_COMMAND} -DINPUT=${table} -DOUTPUT=${source} -DNAME=${name} -DNAMESPACE=${ARG_NAMESPACE}
              -P ${PROJECT_SOURCE_DIR}/cmake/EmbedTable.cmake
      DEPENDS ${table} ${PROJECT_SOURCE_DIR}/cmake/EmbedTable.cmake
      COMMENT "Embedding ${name}")
    target_sources(${target} PRIVATE ${source})
  endforeach()
endfunction()

# gcc_header_warnings: GCC (the compiler of scripts/run) reads every header of the libraries and
# tools with -Wall -Wextra -Werror (scripts/check-gcc-headers), so that GCC's build stays free of
# the warnings a header would print once per source including it, without a second full build;
# gcc_header_warnings_check runs it on a header that must warn. gcc_source_warnings: GCC reads the
# sources that hold a form it warns of and clang does not (scripts/check-gcc-sources);
# gcc_source_warnings_check runs it on three sources that must warn and one it leaves unread, and
# gcc_source_warnings_apart_check on two that pass alone but not together (they read together
# first, then alone).
# Without g++ or Python the tests are there but disabled.
function(kav_add_gcc_header_test)
  find_program(KAV_GXX g++)
  find_package(Python3 COMPONENTS Interpreter)
  set(check ${PROJECT_SOURCE_DIR}/scripts/check-gcc-headers)
  set(database ${PROJECT_BINARY_DIR}/compile_commands.json)
  add_test(NAME gcc_header_warnings COMMAND ${Python3_EXECUTABLE} ${check} ${database})
  add_test(NAME gcc_header_warnings_check COMMAND ${Python3_EXECUTABLE} ${check} ${database} cmake/tests/check-gcc-headers)
  set_tests_properties(gcc_header_warnings_check PROPERTIES
    PASS_REGULAR_EXPRESSION "MissingField\\.h:[0-9]+:[0-9]+: error: missing initializer")
  set(sources ${PROJECT_SOURCE_DIR}/scripts/check-gcc-sources)
  set(fixtures cmake/tests/check-gcc-sources)
  add_test(NAME gcc_source_warnings COMMAND ${Python3_EXECUTABLE} ${sources} ${database})
  add_test(NAME gcc_source_warnings_check COMMAND ${Python3_EXECUTABLE} ${sources} ${database}
           ${fixtures}/BracedCall.cpp ${fixtures}/DanglingElse.cpp ${fixtures}/MissingField.cpp ${fixtures}/Plain.cpp)
  set_tests_properties(gcc_source_warnings_check PROPERTIES PASS_REGULAR_EXPRESSION
    "BracedCall\\.cpp:[0-9]+:[0-9]+: error: call of overloaded.*DanglingElse\\.cpp:[0-9]+:[0-9]+: error: suggest explicit braces.*MissingField\\.cpp:[0-9]+:[0-9]+: error: missing initializer.*3 of 4 sources read")
  add_test(NAME gcc_source_warnings_apart_check COMMAND ${Python3_EXECUTABLE} ${sources} ${database}
           ${fixtures}/SameNameFirst.cpp ${fixtures}/SameNameSecond.cpp)
  set_tests_properties(gcc_source_warnings_apart_check PROPERTIES PASS_REGULAR_EXPRESSION
    "2 of 2 sources read by [^\n]*, no warning")
  set(checks gcc_header_warnings gcc_header_warnings_check gcc_source_warnings gcc_source_warnings_check
      gcc_source_warnings_apart_check)
  set_tests_properties(${checks} PROPERTIES ENVIRONMENT "KAV_GCC=${KAV_GXX}")
  if(NOT KAV_GXX OR NOT Python3_Interpreter_FOUND)
    set_tests_properties(${checks} PROPERTIES DISABLED TRUE)
  endif()
endfunction()

# check_layers_check: the floors check (scripts/check-layers, which scripts/test runs before the
# build) over small checkouts that each case of scripts/check-layers-test.py makes: an include
# against the floors, a folder on no floor and a cycle not listed each fail it.
function(kav_add_layers_check_test)
  find_package(Python3 COMPONENTS Interpreter)
  add_test(NAME check_layers_check COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/scripts/check-layers-test.py)
  # The shards dealt out by measured times (scripts/balanced-shard) run every case once.
  add_test(NAME balanced_shard_check COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/scripts/balanced-shard-test.py)
  # Every test program's run has a temporary folder of its own (kav_test_scratch).
  add_test(NAME test_scratch_check COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/scripts/test-scratch-check.py
           ${CMAKE_CTEST_COMMAND} ${CMAKE_BINARY_DIR})
  if(NOT Python3_Interpreter_FOUND)
    set_tests_properties(check_layers_check balanced_shard_check test_scratch_check PROPERTIES DISABLED TRUE)
  endif()
endfunction()

# page_scripts_syntax: every .js file embedded by kav_embed_tables parses (node, without running
# it; cmake/CheckScripts.js). Called once every library has embedded its scripts. Without node
# the test is there but disabled, so that ctest shows it as not run.
function(kav_add_script_syntax_test)
  get_property(scripts GLOBAL PROPERTY KAV_EMBEDDED_SCRIPTS)
  if(NOT scripts)
    return()
  endif()
  find_program(KAV_NODE NAMES node nodejs)
  if(KAV_NODE)
    add_test(NAME page_scripts_syntax COMMAND ${KAV_NODE} ${PROJECT_SOURCE_DIR}/cmake/CheckScripts.js ${scripts})
    # The check itself: two broken files are named with their lines, a body that returns and
    # awaits at its top level parses.
    set(fixtures ${PROJECT_SOURCE_DIR}/cmake/tests/check-scripts)
    add_test(NAME page_scripts_syntax_check COMMAND ${KAV_NODE} ${PROJECT_SOURCE_DIR}/cmake/CheckScripts.js
             ${fixtures}/brokenScript.js ${fixtures}/brokenBody.js ${fixtures}/returningBody.js)
    set_tests_properties(page_scripts_syntax_check PROPERTIES
      PASS_REGULAR_EXPRESSION "brokenScript\\.js:3.*brokenBody\\.js:3.*1 scripts parsed, 2 failed")
  else()
    add_test(NAME page_scripts_syntax COMMAND ${CMAKE_COMMAND} -E echo "node not found")
    set_tests_properties(page_scripts_syntax PROPERTIES DISABLED TRUE)
  endif()
endfunction()

