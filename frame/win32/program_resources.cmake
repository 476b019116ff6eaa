# converters_program_resources(name): the Windows resources of one program, its icon
# (icons/<name>.ico) and its version information, as the object libraries <name>_resources for
# the program and <name>_console_resources for its console twin. The version comes from the
# project; the program's description is its window caption, read from the `.caption = "..."` of
# the program's description in its folder, so the caption is written in one place only.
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
  set(caption "${CONVERTERS_RC_CAPTION}")

  # Two sets: the window program <name>.exe, described by its caption, and its console twin
  # <name>.com, whose description says it is the one for the command prompt, so that the two
  # are told apart under Properties > Details and in a folder's tooltips.
  foreach(kind program console)
    if(kind STREQUAL "program")
      set(CONVERTERS_RC_FILE ${name}.exe)
      set(CONVERTERS_RC_CAPTION "${caption}")
      set(target ${name}_resources)
    else()
      set(CONVERTERS_RC_FILE ${name}.com)
      set(CONVERTERS_RC_CAPTION "${name} per il Prompt dei comandi")
      set(target ${name}_console_resources)
    endif()
    set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
    configure_file(${resource_dir}/program.rc.in ${rc} @ONLY)
    # A resource object defines no symbol, so a static library would never give it to the
    # linker: it is an object library whose object joins its executable.
    add_library(${target} OBJECT ${rc})
    target_include_directories(${target} PRIVATE ${resource_dir})
    set_source_files_properties(${rc} PROPERTIES
      OBJECT_DEPENDS "${CONVERTERS_RC_ICON};${resource_dir}/resource_ids.h")
  endforeach()
endfunction()
