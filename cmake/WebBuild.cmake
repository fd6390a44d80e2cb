# The browser build: the game as WebAssembly and its JavaScript loader;
# scripts/package-web.sh puts the page (packaging/web) and the data files
# beside them.
target_link_options(brimble PRIVATE
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728 -sFORCE_FILESYSTEM=1 -lidbfs.js
  "-sEXPORTED_RUNTIME_METHODS=['FS','IDBFS','addRunDependency','removeRunDependency']")
set_target_properties(brimble PROPERTIES SUFFIX ".js")
