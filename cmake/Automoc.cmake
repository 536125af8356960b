# Moc runs only for the targets that have a class for it. Every other target would still pay for
# scanning its sources and compiling an empty moc batch, which adds up over a build from nothing.

# Whether a source or the header beside it (where moc looks) declares a class moc must see.
function(orv_needs_moc out dir sources)
  foreach(src IN LISTS sources)
    if(src MATCHES "^\\$<" OR NOT src MATCHES "\\.(cpp|h)$")
      continue()
    endif()
    cmake_path(ABSOLUTE_PATH src BASE_DIRECTORY "${dir}" OUTPUT_VARIABLE file)
    cmake_path(REPLACE_EXTENSION file LAST_ONLY .h OUTPUT_VARIABLE header)
    foreach(candidate IN ITEMS "${file}" "${header}")
      if(EXISTS "${candidate}")
        file(STRINGS "${candidate}" hits REGEX "Q_OBJECT|Q_GADGET|Q_NAMESPACE" LIMIT_COUNT 1)
        if(hits)
          set(${out} ON PARENT_SCOPE)
          return()
        endif()
      endif()
    endforeach()
  endforeach()
  set(${out} OFF PARENT_SCOPE)
endfunction()

# moc follows every #include for the macros it might need, and on the compiler's own folders that
# means the whole standard library on every run: a third of its time, for nothing it uses. The
# targets run it through a script that leaves those folders out of its search path.
function(orv_moc_without_compiler_headers out)
  get_target_property(moc Qt6::moc LOCATION)
  set(patterns "")
  foreach(folder IN LISTS CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES)
    list(APPEND patterns "-I${folder}")
  endforeach()
  list(JOIN patterns "|" patterns)
  set(script ${PROJECT_BINARY_DIR}/moc-without-compiler-headers.sh)
  file(CONFIGURE OUTPUT ${script} @ONLY CONTENT [=[#!/bin/sh
for arg do
  shift
  case $arg in
    @patterns@) ;;
    *) set -- "$@" "$arg" ;;
  esac
done
exec "@moc@" "$@"
]=])
  file(CHMOD ${script} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  set(${out} ${script} PARENT_SCOPE)
endfunction()

# Switches moc off for the targets of dir and the folders below it that need none; those that
# need it run it through the script above.
function(orv_automoc_only_where_needed dir)
  if(NOT ORV_MOC)
    orv_moc_without_compiler_headers(moc)
    set(ORV_MOC ${moc})
  endif()
  get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    get_target_property(automoc ${target} AUTOMOC)
    get_target_property(type ${target} TYPE)
    if(NOT automoc OR type STREQUAL "INTERFACE_LIBRARY" OR type STREQUAL "UTILITY")
      continue()
    endif()
    get_target_property(sources ${target} SOURCES)
    get_target_property(source_dir ${target} SOURCE_DIR)
    orv_needs_moc(needed "${source_dir}" "${sources}")
    set_target_properties(${target} PROPERTIES AUTOMOC ${needed} AUTOMOC_EXECUTABLE ${ORV_MOC})
  endforeach()
  get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
  foreach(subdir IN LISTS subdirs)
    orv_automoc_only_where_needed("${subdir}")
  endforeach()
endfunction()
