# Compile options shared by every target of the project.
add_library(kav_options INTERFACE)
target_compile_options(kav_options INTERFACE -Wall -Wextra)
target_include_directories(kav_options INTERFACE ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)

add_library(kav_sanitizers INTERFACE)
if(KAV_SANITIZE)
  set(_kav_san -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_compile_options(kav_sanitizers INTERFACE ${_kav_san})
  target_link_options(kav_sanitizers INTERFACE ${_kav_san})
endif()

# kav_add_test(NAME sources... LIBS libs...): one GoogleTest program registered with CTest.
function(kav_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock GTest::gtest_main kav_options kav_sanitizers)
  # Test sources are macro-heavy and run briefly: optimising them costs far more build time
  # (about five times, with the sanitizers) than it saves at run time.
  target_compile_options(${name} PRIVATE -O0 -g1)
  gtest_discover_tests(${name} WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    PROPERTIES ENVIRONMENT "KAV_SOURCE_DIR=${PROJECT_SOURCE_DIR};TZ=UTC;LANG=C.UTF-8"
    DISCOVERY_TIMEOUT 60)
endfunction()

# kav_add_folder_tests(PREFIX DIR LIBS libs...): one test program per immediate subfolder of DIR
# (PREFIX_<folder>_tests, from every *Test.cpp below that folder) and one for the *Test.cpp files
# directly in DIR (PREFIX_tests), so that the areas of a library build and fail apart.
function(kav_add_folder_tests prefix dir)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB top_sources CONFIGURE_DEPENDS ${dir}/*Test.cpp)
  if(top_sources)
    kav_add_test(${prefix}_tests SOURCES ${top_sources} LIBS ${ARG_LIBS})
  endif()
  file(GLOB children RELATIVE ${dir} ${dir}/*)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY ${dir}/${child})
      file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${dir}/${child}/*Test.cpp)
      if(sources)
        kav_add_test(${prefix}_${child}_tests SOURCES ${sources} LIBS ${ARG_LIBS})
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

# kav_embed_tables(TARGET DIR): every file in DIR (a built-in table kept as data) is compiled into
# TARGET as `std::string_view rizezivor::tables::<file name without extension>()`, declared in the
# generated header "rizezivor/tables/<name>.h". Editing the file rebuilds the table.
function(kav_embed_tables target dir)
  file(GLOB tables CONFIGURE_DEPENDS ${dir}/*)
  foreach(table IN LISTS tables)
    get_filename_component(name ${table} NAME_WE)
    set(out_dir ${PROJECT_BINARY_DIR}/generated/rizezivor/tables)
    set(source ${out_dir}/${name}.cpp)
    file(MAKE_DIRECTORY ${out_dir})
    file(WRITE ${out_dir}/${name}.h.tmp
      "#pragma once\n// Generated: the built-in table ${name}, as the bytes of its data file.\n#include <string_view>\n\nnamespace rizezivor::tables {\nstd::string_view ${name}();\n}\n")
    file(COPY_FILE ${out_dir}/${name}.h.tmp ${out_dir}/${name}.h ONLY_IF_DIFFERENT)
    add_custom_command(OUTPUT ${source}
      COMMAND ${CMAKE_COMMAND} -DINPUT=${table} -DOUTPUT=${source} -DNAME=${name}
              -P ${PROJECT_SOURCE_DIR}/cmake/EmbedTable.cmake
      DEPENDS ${table} ${PROJECT_SOURCE_DIR}/cmake/EmbedTable.cmake
      COMMENT "Embedding table ${name}")
    target_sources(${target} PRIVATE ${source})
  endforeach()
endfunction()
