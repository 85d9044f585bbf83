# Script mode: turns one data file into a C++ source holding its bytes. The bytes are local to
# the function, so that sources merged into one unit (unity build) do not clash.
#   cmake -DINPUT=<file> -DOUTPUT=<file.cpp> -DNAME=<function name> [-DNAMESPACE=<ns>] -P EmbedTable.cmake
if(NOT NAMESPACE)
  set(NAMESPACE rizezivor::tables)
endif()
file(READ "${INPUT}" hex HEX)
string(LENGTH "${hex}" hex_length)
math(EXPR size "${hex_length} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
get_filename_component(input_name "${INPUT}" NAME)
file(WRITE "${OUTPUT}.tmp" "// Generated from ${input_name}; do not edit.\n#include <string_view>\n\nnamespace ${NAMESPACE} {\n\nstd::string_view ${NAME}() {\n    static constexpr unsigned char kBytes[] = {\n${bytes}0x00};\n    return {reinterpret_cast<const char*>(kBytes), ${size}};\n}\n\n} // namespace ${NAMESPACE}\n")
file(RENAME "${OUTPUT}.tmp" "${OUTPUT}")
