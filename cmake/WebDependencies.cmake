# The browser build's libraries: static WebAssembly builds in the prefix that
# scripts/build-web-deps.sh fills (BRIMBLE_WEB_PREFIX), under the same target
# names the native build uses. GL, OpenAL and fetch come with emscripten.
set(BRIMBLE_WEB_PREFIX ${CMAKE_SOURCE_DIR}/build/web-deps/prefix CACHE PATH "WebAssembly dependency prefix")
list(PREPEND CMAKE_FIND_ROOT_PATH ${BRIMBLE_WEB_PREFIX})
list(PREPEND CMAKE_PREFIX_PATH ${BRIMBLE_WEB_PREFIX})

include_directories(SYSTEM ${BRIMBLE_WEB_PREFIX}/include)

find_package(SDL2 REQUIRED CONFIG NO_DEFAULT_PATH PATHS ${BRIMBLE_WEB_PREFIX}/lib/cmake/SDL2)
find_package(ZLIB REQUIRED)
find_package(box2d REQUIRED CONFIG)
find_package(libzip REQUIRED CONFIG)
find_package(libjpeg-turbo REQUIRED CONFIG)

function(brimble_web_library NAME)
  add_library(${NAME} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${NAME} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES ${BRIMBLE_WEB_PREFIX}/include)
  target_link_libraries(${NAME} INTERFACE ${ARGN})
endfunction()

add_library(libjpeg-turbo::turbojpeg ALIAS libjpeg-turbo::turbojpeg-static)
brimble_web_library(PkgConfig::SDL2_TTF
  ${BRIMBLE_WEB_PREFIX}/lib/libSDL2_ttf.a ${BRIMBLE_WEB_PREFIX}/lib/libharfbuzz.a
  ${BRIMBLE_WEB_PREFIX}/lib/libfreetype.a ${BRIMBLE_WEB_PREFIX}/lib/libz.a SDL2::SDL2)
target_include_directories(PkgConfig::SDL2_TTF INTERFACE ${BRIMBLE_WEB_PREFIX}/include/SDL2)
brimble_web_library(PkgConfig::LIBPNG ${BRIMBLE_WEB_PREFIX}/lib/libpng16.a ZLIB::ZLIB)
brimble_web_library(nlohmann_json::nlohmann_json)
brimble_web_library(CLI11::CLI11)
brimble_web_library(brimble_stb ${BRIMBLE_WEB_PREFIX}/lib/libstb.a)
target_include_directories(brimble_stb INTERFACE ${BRIMBLE_WEB_PREFIX}/include/stb)
# Web requests go through the browser's fetch.
brimble_web_library(CURL::libcurl -sFETCH=1)
brimble_web_library(OpenAL::OpenAL -lopenal)
brimble_web_library(OpenGL::GL -sMAX_WEBGL_VERSION=2 -sMIN_WEBGL_VERSION=2)
brimble_web_library(Threads::Threads)
