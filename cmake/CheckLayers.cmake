# The layering of the tree, checked on the sources:
#   core/data, core/sounding (the data model): include only the model;
#   the rest of core/: no header of formats/, gui/ or batch/;
#   formats/: no header of gui/ or batch/.
# An include is resolved as the compiler would find it (beside the file,
# then under the tree roots), and a bare name that only exists in a higher
# layer counts as that layer's. tresk_check_layers(source_dir out_var) sets
# out_var to one line per offending include (empty when all is well).
#
# Run as a script (cmake -DTRESK_SOURCE=<dir> -P CheckLayers.cmake) it fails
# with those lines.

function(_tresk_layer_of path out)
  if(path MATCHES "^core/(data|sounding)/")
    set(${out} model PARENT_SCOPE)
  elseif(path MATCHES "^core/")
    set(${out} core PARENT_SCOPE)
  elseif(path MATCHES "^formats/")
    set(${out} formats PARENT_SCOPE)
  elseif(path MATCHES "^(gui|batch)/")
    set(${out} top PARENT_SCOPE)
  else()
    set(${out} other PARENT_SCOPE)
  endif()
endfunction()

function(tresk_check_layers source out_var)
  set(errors "")
  file(GLOB_RECURSE higher RELATIVE ${source} ${source}/formats/*.h ${source}/gui/*.h
       ${source}/batch/*.h)
  file(GLOB_RECURSE checked RELATIVE ${source}
       ${source}/core/*.h ${source}/core/*.cpp ${source}/formats/*.h ${source}/formats/*.cpp)
  foreach(f ${checked})
    _tresk_layer_of(${f} from)
    get_filename_component(dir ${f} DIRECTORY)
    file(STRINGS ${source}/${f} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(line ${lines})
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*$" "\\1" name "${line}")
      set(target "")
      foreach(base ${dir} core formats gui .)
        if(EXISTS ${source}/${base}/${name})
          get_filename_component(target ${source}/${base}/${name} ABSOLUTE)
          file(RELATIVE_PATH target ${source} ${target})
          break()
        endif()
      endforeach()
      if(target STREQUAL "" AND NOT name MATCHES "/")
        foreach(h ${higher})
          get_filename_component(hn ${h} NAME)
          if(hn STREQUAL name)
            set(target ${h})
            break()
          endif()
        endforeach()
      endif()
      if(target STREQUAL "")
        continue()
      endif()
      _tresk_layer_of(${target} to)
      set(bad FALSE)
      if(from STREQUAL "model" AND NOT to STREQUAL "model" AND NOT to STREQUAL "other")
        set(bad TRUE)
      elseif(from STREQUAL "core" AND (to STREQUAL "formats" OR to STREQUAL "top"))
        set(bad TRUE)
      elseif(from STREQUAL "formats" AND to STREQUAL "top")
        set(bad TRUE)
      endif()
      if(bad)
        string(APPEND errors "  ${f} includes ${target}\n")
      endif()
    endforeach()
  endforeach()
  set(${out_var} "${errors}" PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE AND DEFINED TRESK_SOURCE)
  tresk_check_layers(${TRESK_SOURCE} errors)
  if(errors)
    message(FATAL_ERROR "Layering broken:\n${errors}")
  endif()
  message(STATUS "Layering: every include goes down the layers")
endif()
