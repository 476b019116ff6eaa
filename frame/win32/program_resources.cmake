# converters_program_resources(name): the Windows resources of one program, its icon
# (icons/<name>.ico) and its version information, linked into every executable that links
# <name>_core. The version comes from the project; the description is the program's window
# caption, read from the `.caption = "..."` of the program's description in its folder, so the
# caption is written in one place only.
function(converters_program_resources name)
  set(resource_dir ${CMAKE_CURRENT_FUNCTION_LIST_DIR})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp
       ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  set(CONVERTERS_RC_CAPTION)
  foreach(source ${sources})
    file(READ ${source} text)
    # The caption may be split into adjacent literals; they are joined.
    if(text MATCHES "\\.caption[ \t\r\n]*=[ \t\r\n]*((\"([^\"\\\\]|\\\\.)*\"[ \t\r\n]*)+)")
      set(literals "${CMAKE_MATCH_1}")
      string(REGEX MATCHALL "\"([^\"\\\\]|\\\\.)*\"" parts "${literals}")
      foreach(part ${parts})
        string(REGEX REPLACE "^\"(.*)\"$" "\\1" part "${part}")
        string(APPEND CONVERTERS_RC_CAPTION "${part}")
      endforeach()
      set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
      break()
    endif()
  endforeach()
  if(CONVERTERS_RC_CAPTION STREQUAL "")
    message(FATAL_ERROR "${name}: no '.caption = \"...\"' found in ${CMAKE_CURRENT_SOURCE_DIR}; "
                        "the version information needs the program's caption")
  endif()
  # The literal keeps its C escapes (\xE8 is Windows-1252 for the resource compiler as well);
  # only an escaped quote is written the resource compiler's way.
  string(REPLACE "\\\"" "\"\"" CONVERTERS_RC_CAPTION "${CONVERTERS_RC_CAPTION}")

  set(CONVERTERS_RC_NAME ${name})
  set(CONVERTERS_RC_ICON ${resource_dir}/icons/${name}.ico)
  # A version resource holds numbers only: a missing part counts as 0.
  set(CONVERTERS_RC_MINOR 0)
  set(CONVERTERS_RC_PATCH 0)
  if(NOT PROJECT_VERSION_MINOR STREQUAL "")
    set(CONVERTERS_RC_MINOR ${PROJECT_VERSION_MINOR})
  endif()
  if(NOT PROJECT_VERSION_PATCH STREQUAL "")
    set(CONVERTERS_RC_PATCH ${PROJECT_VERSION_PATCH})
  endif()
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${name}.rc)
  configure_file(${resource_dir}/program.rc.in ${rc} @ONLY)

  # A resource object defines no symbol, so a static library would never give it to the linker:
  # it is an object library whose object joins each executable that links the program's core.
  add_library(${name}_resources OBJECT ${rc})
  target_include_directories(${name}_resources PRIVATE ${resource_dir})
  set_source_files_properties(${rc} PROPERTIES
    OBJECT_DEPENDS "${CONVERTERS_RC_ICON};${resource_dir}/resource_ids.h")
  target_link_libraries(${name}_core INTERFACE $<TARGET_OBJECTS:${name}_resources>)
endfunction()
