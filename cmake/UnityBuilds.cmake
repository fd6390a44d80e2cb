# Unity builds compile a target's sources a few at a time as one file, so the
# templates they share are instantiated and compiled once per batch. They are
# for clean builds (CI's, by default): an edit recompiles its whole batch.
# Files of one target then share one scope, so the targets listed here, whose
# files declare helpers of the same name, compile file by file.
option(BRIMBLE_UNITY "Compile targets as unity builds" ${BRIMBLE_IN_CI})
set(BRIMBLE_UNITY_CLASHES
  engine_nrbf engine_anim game_services game_content game_progress brimble_art_lib tests_tools
  tests_engine_anim tests_engine_core tests_engine_io tests_engine_nrbf tests_engine_physics
  tests_engine_render tests_sdk tests_game_services tests_game_shell tests_app_brimble)

# Called once every target exists.
function(brimble_unity_builds)
  if(NOT BRIMBLE_UNITY)
    return()
  endif()
  brimble_all_targets(targets)
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type MATCHES "^(STATIC_LIBRARY|EXECUTABLE)$" AND NOT target IN_LIST BRIMBLE_UNITY_CLASHES)
      set_target_properties(${target} PROPERTIES UNITY_BUILD ON)
      # GCC takes the sources a batch includes for headers, and a class there
      # with a base in an anonymous namespace for one shared between files.
      if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
      endif()
    endif()
  endforeach()
endfunction()
