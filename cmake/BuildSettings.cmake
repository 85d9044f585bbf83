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

# Hidden-mode codes: secrets of the publishing side, one per mode. An app definition that lists
# a code switches its mode on, so every build that reads or writes app definitions must agree on them.
# Each is four groups of four upper-case hexadecimal digits joined by hyphens; all must differ.
# Configuration errors name the setting, never its value.
set(KAV_KEY_DEVELOPER "0261-64AE-41B0-CF2C" CACHE STRING "Hidden-mode code DEVELOPER")
set(KAV_KEY_OUTPUT_DECRYPTED_APPDEF "C0C8-B5AA-28BB-3AE3" CACHE STRING "Hidden-mode code OUTPUT_DECRYPTED_APPDEF")
set(KAV_KEY_OUTPUT_LEAVE_PROPERTIES "392A-6FFE-6E35-7AD5" CACHE STRING "Hidden-mode code OUTPUT_LEAVE_PROPERTIES")
set(KAV_KEY_DEBUG_WEB "6C58-EEFE-FAA7-64D2" CACHE STRING "Hidden-mode code DEBUG_WEB")
set(KAV_KEY_WARN_MISSING_THUMBNAIL "5F71-1765-B4FA-2F6E" CACHE STRING "Hidden-mode code WARN_MISSING_THUMBNAIL")
set(KAV_KEY_PRESENTATION_MODE "7F47-959C-C4F5-6DAA" CACHE STRING "Hidden-mode code PRESENTATION_MODE")
set(KAV_KEY_SLIDESHOW_LEAVE_FILES "8EC7-B28B-5339-1378" CACHE STRING "Hidden-mode code SLIDESHOW_LEAVE_FILES")
set(KAV_KEY_SLIDESHOW_VERBOSE "1B21-77F4-9CB5-32C3" CACHE STRING "Hidden-mode code SLIDESHOW_VERBOSE")
set(KAV_KEY_SLIDESHOW_SAVE_TEMPS "4C0C-750C-A6BC-24F8" CACHE STRING "Hidden-mode code SLIDESHOW_SAVE_TEMPS")
set(KAV_KEY_EXE_DLG_SHOW_CMD "13F2-EDAB-2920-9145" CACHE STRING "Hidden-mode code EXE_DLG_SHOW_CMD")
set(KAV_KEY_PWA_DEVELOPER "B3A2-248F-F911-4CBD" CACHE STRING "Hidden-mode code PWA_DEVELOPER")
set(KAV_KEY_MIWEN_PWA "B7C8-E89A-5440-FAA7" CACHE STRING "Hidden-mode code MIWEN_PWA")
set(KAV_KEY_ZUDURE_DEVELOPER "A7CC-4D06-B506-5FE0" CACHE STRING "Hidden-mode code ZUDURE_DEVELOPER")
set(KAV_KEY_ZUZUZO_VODIR_TIMERS "9284-CB15-020F-62E9" CACHE STRING "Hidden-mode code ZUZUZO_VODIR_TIMERS")
set(KAV_KEY_OUTPUT_DICTIONARY_HTML "E231-866E-E0F4-C49B" CACHE STRING "Hidden-mode code OUTPUT_DICTIONARY_HTML")
set(KAV_KEY_QUILLPRESS_SETTINGS "8085-1109-BDFE-EB69" CACHE STRING "Hidden-mode code QUILLPRESS_SETTINGS")
set(KAV_KEY_AERO_AUDIO_SYNC "797C-732C-F464-EA1A" CACHE STRING "Hidden-mode code AERO_AUDIO_SYNC")
set(KAV_KEY_MATOMO_ANALYTICS "1714-5928-A274-13B2" CACHE STRING "Hidden-mode code MATOMO_ANALYTICS")

set(KAV_HIDDEN_MODE_NAMES
    DEVELOPER
    OUTPUT_DECRYPTED_APPDEF
    OUTPUT_LEAVE_PROPERTIES
    DEBUG_WEB
    WARN_MISSING_THUMBNAIL
    PRESENTATION_MODE
    SLIDESHOW_LEAVE_FILES
    SLIDESHOW_VERBOSE
    SLIDESHOW_SAVE_TEMPS
    EXE_DLG_SHOW_CMD
    PWA_DEVELOPER
    MIWEN_PWA
    ZUDURE_DEVELOPER
    ZUZUZO_VODIR_TIMERS
    OUTPUT_DICTIONARY_HTML
    QUILLPRESS_SETTINGS
    AERO_AUDIO_SYNC
    MATOMO_ANALYTICS
)
set(_kav_hex4 "[0-9A-F][0-9A-F][0-9A-F][0-9A-F]")
set(_kav_codes "")
foreach(_name IN LISTS KAV_HIDDEN_MODE_NAMES)
  if(NOT KAV_KEY_${_name} MATCHES "^${_kav_hex4}-${_kav_hex4}-${_kav_hex4}-${_kav_hex4}$")
    message(FATAL_ERROR "KAV_KEY_${_name} must be four groups of four upper-case hexadecimal digits joined by hyphens")
  endif()
  list(APPEND _kav_codes "${KAV_KEY_${_name}}")
endforeach()
list(REMOVE_DUPLICATES _kav_codes)
list(LENGTH _kav_codes _kav_distinct)
list(LENGTH KAV_HIDDEN_MODE_NAMES _kav_expected)
if(NOT _kav_distinct EQUAL _kav_expected)
  message(FATAL_ERROR "The KAV_KEY_* hidden-mode codes must all differ")
endif()

# Default upload target of the VOZO analytics digest service: the cloud identity pool
# that hands out upload credentials and the storage bucket. Publications may give their own.
# Configuration errors name the setting, never its value.
set(KAV_VOZO_IDENTITY_POOL_ID "qx-qeyad-9:3d8a51b2-e07c-4f96-b1a4-c92e6d05f7b8" CACHE STRING
    "Identity-pool id of the analytics digest service (region:uuid)")
set(KAV_VOZO_BUCKET_ID "vozodg" CACHE STRING "Storage bucket of the analytics digest service")
if(NOT KAV_VOZO_IDENTITY_POOL_ID MATCHES "^[a-z0-9-]+:[0-9a-f-]+$")
  message(FATAL_ERROR "KAV_VOZO_IDENTITY_POOL_ID must be a region, a colon and a lower-case UUID")
endif()
if(NOT KAV_VOZO_BUCKET_ID MATCHES "^[a-z0-9][a-z0-9.-]*$")
  message(FATAL_ERROR "KAV_VOZO_BUCKET_ID must be a bucket name of lower-case letters, digits, dots and hyphens")
endif()

# Key text of the encrypted asset text: 14 ASCII letters, the first 8 of which are the DES key
# of the platform's asset text cipher. It must equal the key with which publications' encrypted
# assets were made. Configuration errors name the setting, never its value.
set(KAV_INTERNAL_FORMAT "UkuNoMAZGlioVx" CACHE STRING "Key text of the encrypted asset text (14 ASCII letters)")
if(NOT KAV_INTERNAL_FORMAT MATCHES "^[A-Za-z][A-Za-z][A-Za-z][A-Za-z][A-Za-z][A-Za-z][A-Za-z][A-Za-z][A-Za-z][A-Za-z][A-Za-z][A-Za-z][A-Za-z][A-Za-z]$")
  message(FATAL_ERROR "KAV_INTERNAL_FORMAT must be 14 ASCII letters")
endif()

# The YouVersion platform: hosts of its web interface and website, and the three administrator
# credentials of the platform connection, each stored only enciphered (base64 of the asset text
# cipher's output under KAV_INTERNAL_FORMAT). The repository holds placeholders: a deployment
# supplies its own values. Configuration errors name the setting, never its value.
set(KAV_YOUVERSION_API_HOST "https://api.platform.invalid" CACHE STRING "Base address of the YouVersion platform's web interface")
set(KAV_YOUVERSION_WEBSITE_HOST "https://platform.invalid" CACHE STRING "Address of the YouVersion platform's website")
set(KAV_YOUVERSION_ADMIN_APP_KEY_ENCRYPTED "" CACHE STRING "Enciphered administrator app key (76 base64 characters)")
set(KAV_YOUVERSION_ADMIN_DEVELOPER_ID_ENCRYPTED "" CACHE STRING "Enciphered administrator developer id (56 base64 characters)")
set(KAV_YOUVERSION_ADMIN_CLIENT_SECRET_ENCRYPTED "" CACHE STRING "Enciphered administrator client secret (96 base64 characters)")
foreach(_host IN ITEMS KAV_YOUVERSION_API_HOST KAV_YOUVERSION_WEBSITE_HOST)
  if(NOT ${_host} MATCHES "^https://[A-Za-z0-9.-]+(:[0-9]+)?$")
    message(FATAL_ERROR "${_host} must be https:// and a host name, without a path")
  endif()
endforeach()
foreach(_pair IN ITEMS "APP_KEY;76" "DEVELOPER_ID;56" "CLIENT_SECRET;96")
  list(GET _pair 0 _name)
  list(GET _pair 1 _length)
  set(_value "${KAV_YOUVERSION_ADMIN_${_name}_ENCRYPTED}")
  string(LENGTH "${_value}" _value_length)
  if(NOT _value STREQUAL "" AND (NOT _value_length EQUAL _length OR NOT _value MATCHES "^[A-Za-z0-9+/]+=*$"))
    message(FATAL_ERROR "KAV_YOUVERSION_ADMIN_${_name}_ENCRYPTED must be empty or ${_length} base64 characters")
  endif()
endforeach()


# Hosts of the AI services (see common::AIUrls): the API hosts the chat providers send to and the
# hosts of the services' web pages. Each is https:// and a host name, without a path; the page
# and request paths are fixed in the sources.
set(KAV_AI_HOST_NAMES
    AERO_API
    AERO_WEB
    ANTHROPIC_API
    ANTHROPIC_CONSOLE
    ANTHROPIC_DOCS
    CHIPP_APP
    CHIPP_WEB
    FIREWORKS_API
    FIREWORKS_WEB
    GEMINI_API
    GEMINI_WEB
    GLOO_API
    GLOO_STUDIO
    GROQ_API
    GROQ_CONSOLE
    OPENAI_API
    OPENAI_PLATFORM
    TOGETHER_API
    TOGETHER_WEB
    XAI_API
    XAI_WEB
    XAI_CONSOLE
    XAI_DOCS
)
set(KAV_AI_AERO_API_HOST "https://api.aero.bible" CACHE STRING "API host of the Aero service")
set(KAV_AI_AERO_WEB_HOST "https://aero.bible" CACHE STRING "Web site of the Aero service")
set(KAV_AI_ANTHROPIC_API_HOST "https://api.anthropic.com" CACHE STRING "API host of the Anthropic service")
set(KAV_AI_ANTHROPIC_CONSOLE_HOST "https://console.anthropic.com" CACHE STRING "Console of the Anthropic service")
set(KAV_AI_ANTHROPIC_DOCS_HOST "https://docs.anthropic.com" CACHE STRING "Documentation site of the Anthropic service")
set(KAV_AI_CHIPP_APP_HOST "https://app.chipp.ai" CACHE STRING "Web app (and API host) of the Chipp service")
set(KAV_AI_CHIPP_WEB_HOST "https://chipp.ai" CACHE STRING "Web site of the Chipp service")
set(KAV_AI_FIREWORKS_API_HOST "https://api.fireworks.ai" CACHE STRING "API host of the Fireworks service")
set(KAV_AI_FIREWORKS_WEB_HOST "https://fireworks.ai" CACHE STRING "Web site of the Fireworks service")
set(KAV_AI_GEMINI_API_HOST "https://generativelanguage.googleapis.com" CACHE STRING "Generative-language API host of the Gemini service")
set(KAV_AI_GEMINI_WEB_HOST "https://ai.google.dev" CACHE STRING "Developer site of the Gemini service")
set(KAV_AI_GLOO_API_HOST "https://platform.ai.gloo.com" CACHE STRING "Platform API host of the Gloo service")
set(KAV_AI_GLOO_STUDIO_HOST "https://studio.ai.gloo.com" CACHE STRING "Studio of the Gloo service")
set(KAV_AI_GROQ_API_HOST "https://api.groq.com" CACHE STRING "API host of the Groq service")
set(KAV_AI_GROQ_CONSOLE_HOST "https://console.groq.com" CACHE STRING "Console of the Groq service")
set(KAV_AI_OPENAI_API_HOST "https://api.openai.com" CACHE STRING "API host of the OpenAI service")
set(KAV_AI_OPENAI_PLATFORM_HOST "https://platform.openai.com" CACHE STRING "Developer platform of the OpenAI service")
set(KAV_AI_TOGETHER_API_HOST "https://api.together.xyz" CACHE STRING "API host of the Together service")
set(KAV_AI_TOGETHER_WEB_HOST "https://api.together.xyz" CACHE STRING "API site of the Together service")
set(KAV_AI_XAI_API_HOST "https://api.x.ai" CACHE STRING "API host of the xAI service")
set(KAV_AI_XAI_WEB_HOST "https://x.ai" CACHE STRING "Main site of the xAI service")
set(KAV_AI_XAI_CONSOLE_HOST "https://console.x.ai" CACHE STRING "Console of the xAI service")
set(KAV_AI_XAI_DOCS_HOST "https://docs.x.ai" CACHE STRING "Documentation site of the xAI service")
foreach(_name IN LISTS KAV_AI_HOST_NAMES)
  if(NOT KAV_AI_${_name}_HOST MATCHES "^https://[A-Za-z0-9.-]+(:[0-9]+)?$")
    message(FATAL_ERROR "KAV_AI_${_name}_HOST must be https:// and a host name, without a path")
  endif()
endforeach()

configure_file(${PROJECT_SOURCE_DIR}/cmake/BuildSettings.h.in
               ${PROJECT_BINARY_DIR}/generated/kav/BuildSettings.h @ONLY)
