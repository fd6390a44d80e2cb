# Unity builds compile a target's sources a few at a time as one file, so the
# templates they share are instantiated and compiled once per batch. They are
# for clean builds (CI's, by default): an edit recompiles its whole batch.
# Files of one target then share one scope: a file's own helpers (in its
# anonymous namespace) need names no other file of its target uses.
option(BRIMBLE_UNITY "Compile targets as unity builds" ${BRIMBLE_IN_CI})

# Called once every target exists.
function(brimble_unity_builds)
  if(NOT BRIMBLE_UNITY)
    return()
  endif()
  brimble_all_targets(targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(STATIC_LIBRARY|EXECUTABLE)$")
      set_target_properties(${target} PROPERTIES UNITY_BUILD ON)
      # GCC takes the sources a batch includes for headers, and a class there
      # with a base in an anonymous namespace for one shared between files.
      if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
      endif()
    endif()
  endforeach()
endfunction()
