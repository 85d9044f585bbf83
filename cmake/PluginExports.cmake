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

if(CMAKE_SCRIPT_MODE_FILE AND OUTPUT)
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
