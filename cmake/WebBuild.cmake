# The browser build: the game as WebAssembly with a page around it.
# scripts/package-web.sh packs the resources (the data files) beside it.
target_link_options(brimble PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728 -sFORCE_FILESYSTEM=1 -lidbfs.js
  "-sEXPORTED_RUNTIME_METHODS=['FS','IDBFS','addRunDependency','removeRunDependency']"
  --shell-file ${CMAKE_SOURCE_DIR}/packaging/web/index.html)
set_target_properties(brimble PROPERTIES SUFFIX ".html"
  LINK_DEPENDS ${CMAKE_SOURCE_DIR}/packaging/web/index.html)
