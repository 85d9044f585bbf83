# Plug-ins and the programs that load them (platform/core/ClassRegistry), and the engine's
# page-process extension.
#
# A plug-in exports its entry points and nothing else, however it is built: every other symbol it
# defines stays its own (kav_plugin_entries). Nor does it hold a copy of a library that the
# program loading it holds: in a build of static libraries a second copy would bring a second run
# of each of the library's static initialisers and exit handlers, and where the copy's symbols
# are exported the loader binds both runs to the program's one object, which is then built twice
# and freed twice at exit (the common library's strings: "double free or corruption"). A hosted
# plug-in (kav_hosted_plugin) therefore takes those libraries' headers only, and its calls into
# them bind to the program's copies when it is loaded, so that both share one log, one
# notification centre and one class registry, as two users of the shared libraries do in a build
# of shared libraries.
#
# GLib's pkg-config files (through WebKitGTK and libsoup) link every program with
# --export-dynamic, which puts each of the program's ~26,000 functions and objects into its
# dynamic symbol table: 2.5 MB of tables that the loader reads and hashes at every start, and
# relocations bound by name instead of by address. The reading program exports exactly the
# library symbols its plug-ins call and nothing else (kav_export_for_plugins).
#
# As a script (cmake -P):
# - with CHECK (a file) and ENTRIES (a ;-separated list): fails unless the file's defined dynamic
#   symbols are exactly the entries;
# - with OUTPUT, PLUGINS and ARCHIVES (;-separated lists): writes OUTPUT.map, the version script
#   that exports the symbols the plug-ins leave undefined and the archives define, and
#   OUTPUT.rsp, the linker options that take those symbols' objects from the archives into the
#   program.

# kav_plugin_entries(TARGET ENTRY...): TARGET (a module or shared library) exports the ENTRYs only.
function(kav_plugin_entries target)
  set(script ${CMAKE_CURRENT_BINARY_DIR}/${target}-entries.map)
  string(JOIN ";\n    " body ${ARGN})
  file(WRITE ${script}.tmp "/* ${target}'s entry points, its only exports (cmake/PluginExports.cmake) */\n{\n  global:\n    ${body};\n  local: *;\n};\n")
  file(COPY_FILE ${script}.tmp ${script} ONLY_IF_DIFFERENT)
  file(REMOVE ${script}.tmp)
  set_target_properties(${target} PROPERTIES CXX_VISIBILITY_PRESET hidden VISIBILITY_INLINES_HIDDEN ON
    KAV_PLUGIN_ENTRIES "${ARGN}")
  target_link_options(${target} PRIVATE LINKER:--version-script=${script})
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${script})
  # Where no test checks them (a build without tests, as scripts/run's), the build itself does.
  if(NOT KAV_BUILD_TESTS)
    add_custom_command(TARGET ${target} POST_BUILD
      COMMAND ${CMAKE_COMMAND} -DNM=${CMAKE_NM} -DCHECK=$<TARGET_FILE:${target}> "-DENTRIES=${ARGN}"
              -P ${PROJECT_SOURCE_DIR}/cmake/PluginExports.cmake
      VERBATIM)
  endif()
endfunction()

# kav_add_plugin_exports_test(TARGET...): the test that each TARGET exports its entry points only.
function(kav_add_plugin_exports_test)
  foreach(target IN LISTS ARGN)
    get_target_property(entries ${target} KAV_PLUGIN_ENTRIES)
    add_test(NAME plugin_exports_${target}
      COMMAND ${CMAKE_COMMAND} -DNM=${CMAKE_NM} -DCHECK=$<TARGET_FILE:${target}> "-DENTRIES=${entries}"
              -P ${PROJECT_SOURCE_DIR}/cmake/PluginExports.cmake)
  endforeach()
endfunction()

# kav_host_link(OUT LIBRARY...): link items naming each LIBRARY for every target but a hosted
# plug-in, for the PUBLIC link of a library that both a plug-in and others build on.
function(kav_host_link out)
  set(items "")
  foreach(library IN LISTS ARGN)
    list(APPEND items "$<$<NOT:$<BOOL:$<TARGET_PROPERTY:KAV_HOSTED_PLUGIN>>>:${library}>")
  endforeach()
  set(${out} ${items} PARENT_SCOPE)
endfunction()

# kav_hosted_plugin(PLUGIN LIBRARY...): in a build of static libraries PLUGIN links none of the
# LIBRARYs (which its own libraries name through kav_host_link) and compiles with their headers
# only; in a build of shared libraries it links them, as the program does.
function(kav_hosted_plugin plugin)
  if(KAV_SHARED_LIBS)
    return()
  endif()
  set_target_properties(${plugin} PROPERTIES KAV_HOSTED_PLUGIN ON KAV_HOSTED_LIBRARIES "${ARGN}")
  foreach(library IN LISTS ARGN)
    target_include_directories(${plugin} PRIVATE $<TARGET_PROPERTY:${library},INTERFACE_INCLUDE_DIRECTORIES>)
    target_include_directories(${plugin} SYSTEM PRIVATE
      $<TARGET_PROPERTY:${library},INTERFACE_SYSTEM_INCLUDE_DIRECTORIES>)
    target_compile_definitions(${plugin} PRIVATE $<TARGET_PROPERTY:${library},INTERFACE_COMPILE_DEFINITIONS>)
    target_compile_options(${plugin} PRIVATE $<TARGET_PROPERTY:${library},INTERFACE_COMPILE_OPTIONS>)
    add_dependencies(${plugin} ${library})
  endforeach()
endfunction()

# kav_export_for_plugins(PROGRAM [ONLY_THEIRS] PLUGIN...): in a build of static libraries PROGRAM
# holds every object of the hosted libraries that the PLUGINs call, and exports those symbols
# (which GLib's --export-dynamic does for any program); with ONLY_THEIRS, and without the
# sanitizers, whose run-time needs the program's own exports, nothing else.
function(kav_export_for_plugins program)
  cmake_parse_arguments(PARSE_ARGV 1 arg "ONLY_THEIRS" "" "")
  if(KAV_SHARED_LIBS)
    return()
  endif()
  set(output ${CMAKE_CURRENT_BINARY_DIR}/${program}-plugin-symbols)
  set(plugin_files "")
  set(archives "")
  foreach(plugin IN LISTS arg_UNPARSED_ARGUMENTS)
    list(APPEND plugin_files $<TARGET_FILE:${plugin}>)
    get_target_property(hosted ${plugin} KAV_HOSTED_LIBRARIES)
    if(hosted)
      list(APPEND archives ${hosted})
    endif()
  endforeach()
  list(REMOVE_DUPLICATES archives)
  set(archive_files "")
  foreach(archive IN LISTS archives)
    list(APPEND archive_files $<TARGET_FILE:${archive}>)
  endforeach()
  add_custom_command(OUTPUT ${output}.map ${output}.rsp
    COMMAND ${CMAKE_COMMAND} -DNM=${CMAKE_NM} -DREADELF=${CMAKE_READELF} "-DPLUGINS=${plugin_files}"
            "-DARCHIVES=${archive_files}" -DOUTPUT=${output} -P ${PROJECT_SOURCE_DIR}/cmake/PluginExports.cmake
    DEPENDS ${arg_UNPARSED_ARGUMENTS} ${archives} ${PROJECT_SOURCE_DIR}/cmake/PluginExports.cmake
    COMMENT "Listing the symbols ${program} shares with its plug-ins"
    VERBATIM)
  add_custom_target(${program}_plugin_symbols DEPENDS ${output}.map ${output}.rsp)
  add_dependencies(${program} ${program}_plugin_symbols)
  target_link_options(${program} PRIVATE LINKER:@${output}.rsp)
  set_property(TARGET ${program} APPEND PROPERTY LINK_DEPENDS ${output}.rsp)
  if(arg_ONLY_THEIRS AND NOT KAV_SANITIZE)
    target_link_options(${program} PRIVATE LINKER:--version-script=${output}.map)
    set_property(TARGET ${program} APPEND PROPERTY LINK_DEPENDS ${output}.map)
  endif()
endfunction()

# The names in an nm listing (posix format) of the given file with the given options.
function(kav_nm_names file options out)
  execute_process(COMMAND ${NM} ${options} --format=posix ${file} OUTPUT_VARIABLE listing RESULT_VARIABLE failed
    ERROR_QUIET)
  if(failed)
    message(FATAL_ERROR "cannot read the dynamic symbols of ${file}")
  endif()
  string(REGEX MATCHALL "[^\n]+" lines "${listing}")
  set(names "")
  foreach(line IN LISTS lines)
    # A versioned reference ends in @VERSION; the loader's own marks are no symbol of the file.
    string(REGEX MATCH "^[^ @]+" name "${line}")
    list(APPEND names ${name})
  endforeach()
  list(REMOVE_DUPLICATES names)
  set(${out} ${names} PARENT_SCOPE)
endfunction()

# The names of the global symbols of default visibility that a readelf -s listing of the archive
# defines.
function(kav_archive_names file out)
  execute_process(COMMAND ${READELF} -sW ${file} OUTPUT_VARIABLE listing RESULT_VARIABLE failed ERROR_QUIET)
  if(failed)
    message(FATAL_ERROR "cannot read the symbols of ${file}")
  endif()
  string(REGEX MATCHALL "[^\n]+" lines "${listing}")
  set(names "")
  foreach(line IN LISTS lines)
    # Num: Value Size Type Bind Vis Ndx Name
    if(line MATCHES "^ *[0-9]+: [0-9a-f]+ +(0x)?[0-9a-f]+ [A-Z_]+ +(GLOBAL|WEAK|UNIQUE) +DEFAULT +([A-Z0-9]+) ([^ @]+)")
      if(NOT CMAKE_MATCH_3 STREQUAL "UND")
        list(APPEND names ${CMAKE_MATCH_4})
      endif()
    endif()
  endforeach()
  list(REMOVE_DUPLICATES names)
  set(${out} ${names} PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE AND CHECK)
  kav_nm_names(${CHECK} "-D;--defined-only" exported)
  set(extra ${exported})
  list(REMOVE_ITEM extra ${ENTRIES})
  set(missing ${ENTRIES})
  list(REMOVE_ITEM missing ${exported})
  list(LENGTH exported count)
  if(extra OR missing)
    list(LENGTH extra extra_count)
    list(SUBLIST extra 0 20 shown)
    list(JOIN shown "\n  " shown)
    message(FATAL_ERROR "${CHECK} exports ${count} symbols; its entry points are ${ENTRIES}."
      "\nMissing: ${missing}\n${extra_count} more, among them:\n  ${shown}")
  endif()
  message(STATUS "${CHECK} exports its entry points only: ${ENTRIES}")
elseif(CMAKE_SCRIPT_MODE_FILE AND OUTPUT)
  set(called "")
  foreach(plugin IN LISTS PLUGINS)
    kav_nm_names(${plugin} "-D;--undefined-only" undefined)
    list(APPEND called ${undefined})
  endforeach()
  # Every name a symbol has is a CMake variable's name too ('.' and '$' included).
  foreach(name IN LISTS called)
    set(kav_called_${name} 1)
  endforeach()
  set(shared "")
  foreach(archive IN LISTS ARCHIVES)
    kav_archive_names(${archive} defined)
    foreach(name IN LISTS defined)
      if(DEFINED kav_called_${name})
        list(APPEND shared ${name})
      endif()
    endforeach()
  endforeach()
  list(REMOVE_DUPLICATES shared)
  list(SORT shared)
  list(LENGTH shared count)
  # Quoted names are matched exactly, never as patterns.
  string(JOIN "\";\n    \"" body ${shared})
  if(count EQUAL 0)
    set(global "")
  else()
    set(global "  global:\n    \"${body}\";\n")
  endif()
  file(WRITE ${OUTPUT}.map.tmp "/* ${count} symbols shared with the plug-ins (cmake/PluginExports.cmake) */\n{\n${global}  local: *;\n};\n")
  list(TRANSFORM shared PREPEND "--undefined=")
  string(JOIN "\n" options ${shared})
  file(WRITE ${OUTPUT}.rsp.tmp "${options}\n")
  foreach(suffix map rsp)
    file(COPY_FILE ${OUTPUT}.${suffix}.tmp ${OUTPUT}.${suffix} ONLY_IF_DIFFERENT)
    file(REMOVE ${OUTPUT}.${suffix}.tmp)
  endforeach()
endif()
