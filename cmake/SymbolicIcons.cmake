# kav_symbolic_icons(TARGET [SIZED <size>:<name>...] [THEMED <context>:<size>:<name>...]): the
# icon theme's symbolic SVG icons drawn at build time (rsvg-convert) as GTK's symbolic PNGs (the
# shape in the alpha channel, black where the foreground colour goes), at 1x and 2x, in one
# GResource compiled into TARGET as `std::string_view platform::icons::symbolicIconResource()`
# (declared in "platform/icons/symbolicIconResource.h"; empty when the tools or the theme are
# missing, so that the program draws the theme's SVGs as before).
#   SIZED: /org/kav/reader/sized/<size>x<size>@<scale>/<name>.symbolic.png, for images drawn at
#          exactly that size (ui/SymbolicIcons.h).
#   THEMED: /org/kav/reader/icons/<size>x<size>[@2]/<context>/kav-<name>.symbolic.png, a resource
#          path of the display's icon theme (sizes and contexts of the hicolor theme).
# The PNGs are made the way GTK makes a symbolic icon from the SVG (its style sheet colours
# rect, circle and path), so they draw the same pixels; an icon the theme lacks, or one with more
# colours than the foreground (its PNG would need one picture per colour), is left to the theme.
set(KAV_ICON_THEME_DIR "/usr/share/icons/Adwaita" CACHE PATH "The icon theme whose symbolic SVGs are pre-drawn")
set(KAV_ICON_THEME_NAME "Adwaita" CACHE STRING "That icon theme's name, under which the pre-drawn icons are used")

# The theme's scalable SVG of the icon in ${out}, or "" (with a note) when the theme has none or
# it has more colours than the foreground: that icon is then drawn from the theme as before.
function(kav_symbolic_icon_svg name out)
  file(GLOB svg LIST_DIRECTORIES false "${KAV_ICON_THEME_DIR}/scalable*/*/${name}.svg")
  if(svg)
    list(GET svg 0 svg)
    file(READ ${svg} svg_text)
    if(svg_text MATCHES "class=\"[^\"]*(success|warning|error)")
      message(STATUS "${svg} has more colours than the foreground: not pre-drawn")
      set(svg "")
    endif()
  else()
    message(STATUS "${KAV_ICON_THEME_DIR} has no scalable ${name}.svg: not pre-drawn")
  endif()
  set(${out} "${svg}" PARENT_SCOPE)
endfunction()

function(kav_symbolic_icons target)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "SIZED;THEMED")
  set(out_dir ${PROJECT_BINARY_DIR}/generated/platform/icons)
  set(png_dir ${out_dir}/files)
  file(MAKE_DIRECTORY ${png_dir})
  set(source ${out_dir}/symbolicIconResource.cpp)
  file(WRITE ${out_dir}/symbolicIconResource.h.tmp
    "#pragma once\n// Generated: the pre-drawn symbolic icons as the bytes of one GResource (empty if none).\n#include <string_view>\n\nnamespace platform::icons {\nstd::string_view symbolicIconResource();\nconstexpr const char* symbolicIconTheme = \"${KAV_ICON_THEME_NAME}\";\n}\n")
  file(COPY_FILE ${out_dir}/symbolicIconResource.h.tmp ${out_dir}/symbolicIconResource.h ONLY_IF_DIFFERENT)
  target_include_directories(${target} PRIVATE ${PROJECT_BINARY_DIR}/generated)

  find_program(KAV_RSVG_CONVERT rsvg-convert)
  find_program(KAV_GLIB_COMPILE_RESOURCES glib-compile-resources)
  if(NOT KAV_RSVG_CONVERT OR NOT KAV_GLIB_COMPILE_RESOURCES OR NOT IS_DIRECTORY ${KAV_ICON_THEME_DIR})
    message(STATUS "rsvg-convert, glib-compile-resources or ${KAV_ICON_THEME_DIR} missing: no pre-drawn icons")
    file(WRITE ${source}.tmp "// Generated; do not edit.\n#include <string_view>\n\nnamespace platform::icons {\nstd::string_view symbolicIconResource() { return {}; }\n}\n")
    file(COPY_FILE ${source}.tmp ${source} ONLY_IF_DIFFERENT)
    target_sources(${target} PRIVATE ${source})
    return()
  endif()

  set(style ${PROJECT_SOURCE_DIR}/cmake/SymbolicIcon.css)
  set(pngs)
  set(entries)
  # Adds the rule that draws ${svg} at ${pixels} into ${png_dir}/${file}.
  macro(kav_symbolic_icon_file svg pixels file)
    get_filename_component(file_dir ${png_dir}/${file} DIRECTORY)
    add_custom_command(OUTPUT ${png_dir}/${file}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${file_dir}
      COMMAND ${KAV_RSVG_CONVERT} -w ${pixels} -h ${pixels} -s ${style} -o ${png_dir}/${file} ${svg}
      DEPENDS ${svg} ${style}
      COMMENT "Drawing ${file}")
    list(APPEND pngs ${png_dir}/${file})
    string(APPEND entries "    <file>${file}</file>\n")
  endmacro()

  foreach(entry IN LISTS ARG_SIZED)
    string(REPLACE ":" ";" parts ${entry})
    list(GET parts 0 size)
    list(GET parts 1 name)
    kav_symbolic_icon_svg(${name} svg)
    if(NOT svg)
      continue()
    endif()
    foreach(scale 1 2)
      math(EXPR pixels "${size} * ${scale}")
      kav_symbolic_icon_file(${svg} ${pixels} "sized/${size}x${size}@${scale}/${name}.symbolic.png")
    endforeach()
  endforeach()
  foreach(entry IN LISTS ARG_THEMED)
    string(REPLACE ":" ";" parts ${entry})
    list(GET parts 0 context)
    list(GET parts 1 size)
    list(GET parts 2 name)
    kav_symbolic_icon_svg(${name} svg)
    if(NOT svg)
      continue()
    endif()
    kav_symbolic_icon_file(${svg} ${size} "icons/${size}x${size}/${context}/kav-${name}.symbolic.png")
    math(EXPR pixels "${size} * 2")
    kav_symbolic_icon_file(${svg} ${pixels} "icons/${size}x${size}@2/${context}/kav-${name}.symbolic.png")
  endforeach()

  set(xml ${out_dir}/icons.gresource.xml)
  file(WRITE ${xml}.tmp "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gresources>\n  <gresource prefix=\"/org/kav/reader\">\n${entries}  </gresource>\n</gresources>\n")
  file(COPY_FILE ${xml}.tmp ${xml} ONLY_IF_DIFFERENT)
  set(bundle ${out_dir}/icons.gresource)
  add_custom_command(OUTPUT ${bundle}
    COMMAND ${KAV_GLIB_COMPILE_RESOURCES} --sourcedir=${png_dir} --target=${bundle} ${xml}
    DEPENDS ${xml} ${pngs}
    COMMENT "Bundling the pre-drawn symbolic icons")
  add_custom_command(OUTPUT ${source}
    COMMAND ${CMAKE_COMMAND} -DINPUT=${bundle} -DOUTPUT=${source} -DNAME=symbolicIconResource
            -DNAMESPACE=platform::icons -P ${PROJECT_SOURCE_DIR}/cmake/EmbedTable.cmake
    DEPENDS ${bundle} ${PROJECT_SOURCE_DIR}/cmake/EmbedTable.cmake
    COMMENT "Embedding the pre-drawn symbolic icons")
  target_sources(${target} PRIVATE ${source})
endfunction()
