# The standard library (and Google Test in the tests) is parsed once per set
# of flags, not once per file: every C++ target uses a precompiled header
# built by the first target with the same flags. GCC refuses a precompiled
# header when certain macros differ (-D_REENTRANT from the SDL packages, the
# test framework's own, Box2D's) or when the optimisation level does, so
# targets are grouped by those; a refused header
# would fail the build (-Winvalid-pch with -Werror) rather than slow it.
# The release preset turns this off, so that it still checks every file's
# own includes.
set(BRIMBLE_PCH_STANDARD
  <algorithm> <any> <array> <atomic> <chrono> <cmath> <cstdint> <cstdio>
  <cstdlib> <cstring> <filesystem> <fstream> <functional> <iomanip> <iostream>
  <map> <memory> <mutex> <optional> <set> <span> <sstream> <string>
  <string_view> <thread> <unordered_map> <utility> <variant> <vector>)
set(BRIMBLE_PCH_TESTING <gtest/gtest.h> <gmock/gmock.h>)

# A target's own compile options and definitions and those it gets from what
# it links.
function(_brimble_usage_flags TARGET OUT)
  set(seen "")
  set(pending ${TARGET})
  set(flags "")
  while(pending)
    list(POP_FRONT pending item)
    string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" item "${item}")
    if(NOT TARGET ${item} OR item IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${item})
    get_target_property(aliased ${item} ALIASED_TARGET)
    if(aliased)
      list(APPEND pending ${aliased})
      continue()
    endif()
    if(item STREQUAL TARGET)
      set(properties COMPILE_OPTIONS COMPILE_DEFINITIONS LINK_LIBRARIES)
    else()
      set(properties INTERFACE_COMPILE_OPTIONS INTERFACE_COMPILE_DEFINITIONS INTERFACE_LINK_LIBRARIES)
    endif()
    foreach(property IN LISTS properties)
      get_target_property(values ${item} ${property})
      if(NOT values)
        continue()
      endif()
      if(property MATCHES "LINK_LIBRARIES$")
        list(APPEND pending ${values})
      else()
        list(APPEND flags ${values})
      endif()
    endforeach()
  endwhile()
  set(${OUT} "${flags}" PARENT_SCOPE)
endfunction()

# Every target of the project, in the order they are declared.
function(brimble_all_targets OUT)
  if(ARGC GREATER 1)
    set(dir ${ARGV1})
  else()
    set(dir ${CMAKE_SOURCE_DIR})
  endif()
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    brimble_all_targets(more ${sub})
    list(APPEND targets ${more})
  endforeach()
  set(${OUT} "${targets}" PARENT_SCOPE)
endfunction()

# Called once every target exists.
function(brimble_precompile_headers)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "GNU" OR CMAKE_DISABLE_PRECOMPILE_HEADERS)
    return()
  endif()
  # Libraries first, in the order they are declared: a library links only
  # ones declared before it, so a header's owner never depends on its users.
  brimble_all_targets(all_targets)
  set(libraries "")
  set(executables "")
  foreach(target IN LISTS all_targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "STATIC_LIBRARY")
      list(APPEND libraries ${target})
    elseif(type STREQUAL "EXECUTABLE")
      list(APPEND executables ${target})
    endif()
  endforeach()
  foreach(target IN LISTS libraries executables)
    _brimble_usage_flags(${target} flags)
    set(group "")
    foreach(flag IN ITEMS _REENTRANT GTEST_HAS_PTHREAD B2_SHARED -O)
      if("${flags}" MATCHES "(^|;)(-D)?${flag}")
        list(APPEND group ${flag})
      endif()
    endforeach()
    string(MAKE_C_IDENTIFIER "pch${group}" group)
    if(DEFINED owner_${group})
      set_target_properties(${target} PROPERTIES PRECOMPILE_HEADERS_REUSE_FROM ${owner_${group}})
      continue()
    endif()
    set(owner_${group} ${target})
    target_precompile_headers(${target} PRIVATE ${BRIMBLE_PCH_STANDARD})
    if("${flags}" MATCHES "GTEST_HAS_PTHREAD")
      target_precompile_headers(${target} PRIVATE ${BRIMBLE_PCH_TESTING})
    endif()
  endforeach()
endfunction()
