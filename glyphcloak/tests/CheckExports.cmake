# Fails unless the shared library's dynamic symbol table defines exactly the six entry points,
# each a function under its plain, unmangled name. Run as: cmake -DLIBRARY=<.so> -DNM=<nm> -P
# CheckExports.cmake
execute_process(COMMAND ${NM} -D --defined-only ${LIBRARY}
  OUTPUT_VARIABLE listing RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "nm failed on ${LIBRARY}: ${errors}")
endif()
string(REPLACE "\n" ";" lines "${listing}")
set(found)
foreach(line IN LISTS lines)
  if(line MATCHES "^[0-9a-f]* *([A-Za-z]) ([^ ]+)$")
    set(kind ${CMAKE_MATCH_1})
    set(name ${CMAKE_MATCH_2})
    if(NOT kind STREQUAL "T")
      message(FATAL_ERROR "${name} is exported as '${kind}', not as a function")
    endif()
    list(APPEND found ${name})
  elseif(NOT line STREQUAL "")
    message(FATAL_ERROR "unexpected nm line: ${line}")
  endif()
endforeach()
list(SORT found)
set(expected
  Java_org_kav_app_lib_common_c_c_init Java_org_kav_app_lib_common_c_c_initMobile
  obfuscator_deobfuscate obfuscator_obfuscate tea_decrypt tea_encrypt)
list(SORT expected)
if(NOT found STREQUAL expected)
  message(FATAL_ERROR "exported: ${found}\nexpected exactly: ${expected}")
endif()
message(STATUS "the six entry points, and nothing else")
