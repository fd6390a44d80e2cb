# Executables, tools and tests see whole layers: a target's include roots hold
# links to exactly the layers it may use. Libraries see less (brimble_module).
set(BRIMBLE_LAYER_ROOT ${CMAKE_BINARY_DIR}/layers)

function(brimble_layer_root NAME)
  set(root ${BRIMBLE_LAYER_ROOT}/${NAME})
  file(MAKE_DIRECTORY ${root})
  foreach(layer IN LISTS ARGN)
    if(NOT EXISTS ${root}/${layer})
      file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${layer} ${root}/${layer} SYMBOLIC)
    endif()
  endforeach()
endfunction()

brimble_layer_root(engine engine)
brimble_layer_root(sdk engine sdk)
brimble_layer_root(game engine sdk game)
brimble_layer_root(app engine sdk game app)

function(brimble_warnings TARGET)
  target_compile_options(${TARGET} PRIVATE -Wall -Wextra)
  if(BRIMBLE_WERROR)
    target_compile_options(${TARGET} PRIVATE -Werror)
  endif()
endfunction()

if(BRIMBLE_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
  # Every test runs in a process of its own: a position-dependent executable
  # starts without relocating its own large image first.
  add_link_options(-no-pie)
endif()

# brimble_module(<target> DIR <folder> [EXCLUDE <subfolders>...] [DEPS <targets>...])
# A static library of every source in one folder (recursively), less the
# subfolders that are libraries of their own. Its include root holds only its
# own folder; the roots of its DEPS come with them, so a file sees exactly the
# folders its library declares and a wrong-way include fails to build.
function(brimble_module TARGET)
  cmake_parse_arguments(M "" "DIR" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/${M_DIR}/*.cpp ${CMAKE_SOURCE_DIR}/${M_DIR}/*.h)
  list(FILTER sources EXCLUDE REGEX "/fuzz/")
  foreach(sub IN LISTS M_EXCLUDE)
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/${M_DIR}/${sub}/")
  endforeach()
  list(FILTER sources INCLUDE REGEX "\\.(cpp|h)$")
  set(compiled ${sources})
  list(FILTER compiled INCLUDE REGEX "\\.cpp$")
  if(NOT compiled)
    # Headers alone (or nothing yet) still give a target, so dependents link.
    list(APPEND sources ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  set(root ${BRIMBLE_LAYER_ROOT}/modules/${TARGET})
  get_filename_component(parent ${root}/${M_DIR} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  if(NOT EXISTS ${root}/${M_DIR})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${M_DIR} ${root}/${M_DIR} SYMBOLIC)
  endif()
  add_library(${TARGET} STATIC ${sources})
  target_include_directories(${TARGET} PUBLIC ${root})
  target_link_libraries(${TARGET} PUBLIC ${M_DEPS})
  brimble_warnings(${TARGET})
endfunction()
