# Fuzz targets: one libFuzzer entry (LLVMFuzzerTestOneInput) per reader of
# outside input, in a fuzz/ folder next to the reader's library. Its seeds lie
# in fuzz/corpus/<name>/ and every input that ever crashed or hung it in
# fuzz/crashes/<name>/.
#
# brimble_fuzz_target(<name> SOURCE <file> LIBS <libraries>... [SEEDS <folders>...])
# LIBS are the reader's libraries; SEEDS further folders of seeds, relative
# to the source tree. In fuzz builds (BRIMBLE_FUZZ) the target is an
# executable fuzz_<name> in build/fuzz/fuzz/; in every build its entry is
# also listed for the corpus test (tests/CMakeLists.txt), which runs each kept
# input through it with the normal build's sanitizers.
if(BRIMBLE_FUZZ)
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer -O1)
  add_link_options(-fsanitize=address,undefined)
  add_custom_target(fuzz_targets)
endif()

# The reader's library carries the coverage instrumentation, so the fuzzer
# sees into it; its files with coroutines (scene flow, not reading) do not:
# clang 14 cannot instrument some of them ("Cannot represent a difference
# across sections").
function(brimble_fuzz_coverage LIB)
  get_property(covered GLOBAL PROPERTY BRIMBLE_FUZZ_COVERED)
  if(LIB IN_LIST covered)
    return()
  endif()
  set_property(GLOBAL APPEND PROPERTY BRIMBLE_FUZZ_COVERED ${LIB})
  get_target_property(sources ${LIB} SOURCES)
  foreach(source IN LISTS sources)
    if(source MATCHES "\\.cpp$")
      file(STRINGS ${source} coroutine REGEX "co_await|co_yield|co_return" LIMIT_COUNT 1)
      if(NOT coroutine)
        set_property(SOURCE ${source} TARGET_DIRECTORY ${LIB} APPEND PROPERTY COMPILE_OPTIONS -fsanitize=fuzzer-no-link)
      endif()
    endif()
  endforeach()
endfunction()

function(brimble_fuzz_target NAME)
  cmake_parse_arguments(F "" "SOURCE" "LIBS;SEEDS" ${ARGN})
  set(source ${CMAKE_CURRENT_SOURCE_DIR}/${F_SOURCE})
  get_filename_component(folder ${source} DIRECTORY)
  file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR} ${source})
  string(REGEX MATCH "^[^/]+" layer ${relative})
  set(corpora ${folder}/corpus/${NAME} ${folder}/crashes/${NAME})
  foreach(seeds IN LISTS F_SEEDS)
    list(APPEND corpora ${CMAKE_SOURCE_DIR}/${seeds})
  endforeach()
  if(BRIMBLE_FUZZ)
    add_executable(fuzz_${NAME} ${source})
    target_include_directories(fuzz_${NAME} PRIVATE ${BRIMBLE_LAYER_ROOT}/${layer})
    target_link_libraries(fuzz_${NAME} PRIVATE ${F_LIBS})
    target_compile_definitions(fuzz_${NAME} PRIVATE BRIMBLE_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
    target_link_options(fuzz_${NAME} PRIVATE -fsanitize=fuzzer)
    foreach(lib IN LISTS F_LIBS)
      brimble_fuzz_coverage(${lib})
    endforeach()
    set_target_properties(fuzz_${NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/fuzz)
    brimble_warnings(fuzz_${NAME})
    add_dependencies(fuzz_targets fuzz_${NAME})
  endif()
  set_property(GLOBAL APPEND PROPERTY BRIMBLE_FUZZ_NAMES ${NAME})
  set_property(GLOBAL PROPERTY BRIMBLE_FUZZ_${NAME}_SOURCE ${source})
  set_property(GLOBAL PROPERTY BRIMBLE_FUZZ_${NAME}_LAYER ${layer})
  set_property(GLOBAL PROPERTY BRIMBLE_FUZZ_${NAME}_LIBS ${F_LIBS})
  set_property(GLOBAL PROPERTY BRIMBLE_FUZZ_${NAME}_CORPORA ${corpora})
endfunction()
