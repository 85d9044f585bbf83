# The symbols a program exports: only those its plug-ins share with it.
#
# GLib's pkg-config files (through WebKitGTK and libsoup) link every program with
# --export-dynamic, which puts each of the program's ~26,000 functions and objects into its
# dynamic symbol table: 2.5 MB of tables that the loader reads and hashes at every start, and
# relocations bound by name instead of by address. A plug-in the program loads
# (platform/core/ClassRegistry) is linked with its own copies of the libraries it builds on;
# where the program exports the same symbols, the plug-in's calls land in the program's copies,
# so that both share one log, one notification centre and one class registry. The program
# therefore exports exactly the symbols its plug-ins export themselves, read from the built
# plug-ins, and nothing else.
#
# As a script (cmake -P): writes the version script OUTPUT from the dynamic symbols of PLUGINS
# (a ;-separated list), read with NM.

# kav_export_for_plugins(PROGRAM PLUGIN...): PROGRAM is linked with the version script made from
# the plug-ins, after them.
function(kav_export_for_plugins program)
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${program}-exports.map)
  set(plugin_files "")
  foreach(plugin IN LISTS ARGN)
    list(APPEND plugin_files $<TARGET_FILE:${plugin}>)
  endforeach()
  add_custom_command(OUTPUT ${script}
    COMMAND ${CMAKE_COMMAND} -DNM=${CMAKE_NM} "-DPLUGINS=${plugin_files}" -DOUTPUT=${script}
            -P ${PROJECT_SOURCE_DIR}/cmake/PluginExports.cmake
    DEPENDS ${ARGN} ${PROJECT_SOURCE_DIR}/cmake/PluginExports.cmake
    COMMENT "Listing the symbols ${program} shares with its plug-ins"
    VERBATIM)
  add_custom_target(${program}_exports DEPENDS ${script})
  add_dependencies(${program} ${program}_exports)
  target_link_options(${program} PRIVATE LINKER:--version-script=${script})
  set_property(TARGET ${program} APPEND PROPERTY LINK_DEPENDS ${script})
endfunction()

# kav_plugin_live_exports(PLUGIN ARCHIVES LIBRARY...): PLUGIN exports, of the static LIBRARYs it
# holds copies of, only the functions and objects its own code can reach, so that the program
# (kav_export_for_plugins) exports those alone. Without it the plug-in exports every symbol of each
# object it takes from a library: in a unity build an object is a batch of up to 64 sources, and
# the plug-in then exported 7,469 symbols that the program had to export as well (its start read
# 1.8 MB more of its own file). The reach is the linker's: a copy of the plug-in linked with only
# its entry point exported and unreachable sections dropped; what it keeps, among the names the
# libraries define with default visibility, is what the plug-in exports.
function(kav_plugin_live_exports plugin)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "ARCHIVES")
  set(probe ${plugin}_reach)
  get_target_property(sources ${plugin} SOURCES)
  get_target_property(source_dir ${plugin} SOURCE_DIR)
  list(TRANSFORM sources PREPEND ${source_dir}/ REGEX "^[^/]")
  get_target_property(libraries ${plugin} LINK_LIBRARIES)
  add_library(${probe} MODULE EXCLUDE_FROM_ALL ${sources})
  target_link_libraries(${probe} PRIVATE ${libraries})
  set(entry_script ${CMAKE_CURRENT_BINARY_DIR}/${plugin}-entry.map)
  file(WRITE ${entry_script} "{\n  global: kavRegisterPluginClasses;\n  local: *;\n};\n")
  set_target_properties(${probe} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON
    LIBRARY_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/plugin-reach)
  target_link_options(${probe} PRIVATE LINKER:--version-script=${entry_script} LINKER:--gc-sections)
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${plugin}-exports.map)
  set(archive_files "")
  foreach(archive IN LISTS arg_ARCHIVES)
    list(APPEND archive_files $<TARGET_FILE:${archive}>)
  endforeach()
  add_custom_command(OUTPUT ${script}
    COMMAND ${CMAKE_COMMAND} -DREADELF=${CMAKE_READELF} -DREACH=$<TARGET_FILE:${probe}>
            "-DARCHIVES=${archive_files}" -DOUTPUT=${script} -P ${PROJECT_SOURCE_DIR}/cmake/PluginExports.cmake
    DEPENDS ${probe} ${arg_ARCHIVES} ${PROJECT_SOURCE_DIR}/cmake/PluginExports.cmake
    COMMENT "Listing the library symbols ${plugin} reaches"
    VERBATIM)
  add_custom_target(${plugin}_reach_exports DEPENDS ${script})
  add_dependencies(${plugin} ${plugin}_reach_exports)
  target_link_options(${plugin} PRIVATE LINKER:--version-script=${script})
  set_property(TARGET ${plugin} APPEND PROPERTY LINK_DEPENDS ${script})
endfunction()

# The names of a readelf -s listing's symbols of the given bindings and visibility, defined there.
function(kav_readelf_names file bindings visibility out)
  execute_process(COMMAND ${READELF} -sW ${file} OUTPUT_VARIABLE listing RESULT_VARIABLE failed
    ERROR_QUIET)
  if(failed)
    message(FATAL_ERROR "cannot read the symbols of ${file}")
  endif()
  string(REGEX MATCHALL "[^\n]+" lines "${listing}")
  set(names "")
  foreach(line IN LISTS lines)
    # Num: Value Size Type Bind Vis Ndx Name
    if(line MATCHES "^ *[0-9]+: [0-9a-f]+ +(0x)?[0-9a-f]+ [A-Z_]+ +([A-Z_]+) +([A-Z_]+) +([A-Z0-9]+) (_Z[^ @]+)")
      list(FIND bindings "${CMAKE_MATCH_2}" binding)
      if(NOT CMAKE_MATCH_4 STREQUAL "UND" AND CMAKE_MATCH_3 STREQUAL visibility AND binding GREATER -1)
        list(APPEND names ${CMAKE_MATCH_5})
      endif()
    endif()
  endforeach()
  list(REMOVE_DUPLICATES names)
  set(${out} ${names} PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE AND OUTPUT AND REACH)
  # The reach copy holds every kept symbol as local; the libraries say which were theirs to share.
  kav_readelf_names(${REACH} "LOCAL" DEFAULT kept)
  set(shared "")
  foreach(archive IN LISTS ARCHIVES)
    kav_readelf_names(${archive} "GLOBAL;WEAK;UNIQUE" DEFAULT defined)
    list(APPEND shared ${defined})
  endforeach()
  # Mangled names hold only letters, digits, '_', '.' and '$': each can name a variable.
  foreach(name IN LISTS shared)
    set(kav_shared_${name} 1)
  endforeach()
  set(exported "")
  foreach(name IN LISTS kept)
    if(DEFINED kav_shared_${name})
      list(APPEND exported ${name})
    endif()
  endforeach()
  list(SORT exported)
  list(LENGTH exported count)
  string(JOIN "\";\n    \"" body kavRegisterPluginClasses ${exported})
  file(WRITE ${OUTPUT}.tmp "/* the entry and ${count} library symbols the plug-in reaches (cmake/PluginExports.cmake) */\n{\n  global:\n    \"${body}\";\n  local: *;\n};\n")
  file(COPY_FILE ${OUTPUT}.tmp ${OUTPUT} ONLY_IF_DIFFERENT)
  file(REMOVE ${OUTPUT}.tmp)
elseif(CMAKE_SCRIPT_MODE_FILE AND OUTPUT)
  set(names "")
  foreach(plugin IN LISTS PLUGINS)
    execute_process(COMMAND ${NM} -D --defined-only --format=posix ${plugin}
      OUTPUT_VARIABLE listing RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "cannot read the dynamic symbols of ${plugin}")
    endif()
    string(REGEX MATCHALL "[^\n]+" lines "${listing}")
    foreach(line IN LISTS lines)
      string(REGEX MATCH "^[^ @]+" name "${line}")
      # The plug-in's entry point (kavRegisterPluginClasses) is its own: the program has none.
      if(name MATCHES "^_Z")
        list(APPEND names "${name}")
      endif()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES names)
  list(SORT names)
  list(LENGTH names count)
  # Quoted names are matched exactly, never as patterns.
  string(JOIN "\";\n    \"" body ${names})
  file(WRITE ${OUTPUT}.tmp "/* ${count} symbols shared with the plug-ins (cmake/PluginExports.cmake) */\n{\n  global:\n    \"${body}\";\n  local: *;\n};\n")
  file(COPY_FILE ${OUTPUT}.tmp ${OUTPUT} ONLY_IF_DIFFERENT)
  file(REMOVE ${OUTPUT}.tmp)
endif()
