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
