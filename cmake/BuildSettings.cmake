# Build settings: fixed keys of the data formats. They are set here, never in the sources,
# and every target reads the one generated header, so all builds agree on them.
set(KAV_OBFUSCATION_KEY "3f1a9c5e7b2d4068a1c3e5f709b2d4e6" CACHE STRING
    "16-byte key of the data-file obfuscation, as 32 hexadecimal digits")

string(LENGTH "${KAV_OBFUSCATION_KEY}" _kav_key_len)
if(NOT _kav_key_len EQUAL 32 OR NOT KAV_OBFUSCATION_KEY MATCHES "^[0-9A-Fa-f]+$")
  message(FATAL_ERROR "KAV_OBFUSCATION_KEY must be 32 hexadecimal digits")
endif()

set(KAV_OBFUSCATION_KEY_BYTES "")
foreach(_i RANGE 0 30 2)
  string(SUBSTRING "${KAV_OBFUSCATION_KEY}" ${_i} 2 _byte)
  string(APPEND KAV_OBFUSCATION_KEY_BYTES "0x${_byte}, ")
endforeach()

configure_file(${PROJECT_SOURCE_DIR}/cmake/BuildSettings.h.in
               ${PROJECT_BINARY_DIR}/generated/kav/BuildSettings.h @ONLY)
