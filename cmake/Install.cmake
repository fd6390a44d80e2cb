# Installing and packaging the game like a desktop game. The game looks for
# its resources next to its executable (engine/platform/ResourceLayout.h):
#   installed:  <prefix>/bin/brimble, <prefix>/share/brimble/{assets,generated}
#   build tree: <build>/bin/brimble,  <build>/{assets,generated}
# so the build tree gets a link to the shipped assets, and an install puts
# both folders under share/brimble with a desktop entry and an icon.
if(NOT EXISTS ${CMAKE_BINARY_DIR}/assets)
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/assets ${CMAKE_BINARY_DIR}/assets SYMBOLIC)
endif()

set(BRIMBLE_SHARE_DIR share/brimble)
install(TARGETS brimble RUNTIME DESTINATION bin)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/assets/ DESTINATION ${BRIMBLE_SHARE_DIR}/assets)
# The contact sheets are for reviewing the art, the stamps for the build.
install(DIRECTORY ${BRIMBLE_GENERATED_DIR}/ DESTINATION ${BRIMBLE_SHARE_DIR}/generated
        PATTERN "contact_sheet*" EXCLUDE
        PATTERN ".*.stamp" EXCLUDE)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/brimble.desktop DESTINATION share/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/brimble.svg DESTINATION share/icons/hicolor/scalable/apps)

# cpack in a build folder makes a Debian package of that build (use a release build).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME brimble)
set(CPACK_PACKAGE_VENDOR "Brimble")
set(CPACK_PACKAGE_CONTACT "Brimble developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Casual puzzle game: fill the outline of a picture with liquid")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
# The game ships stripped; the build folder's executable keeps its symbols.
set(CPACK_STRIP_FILES ON)
# Libraries come from what the executable links. SDL opens OpenGL (GLX for a
# window, EGL headless) only at run time, and the fonts are read from the system.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1, libegl1, libgl1-mesa-dri, fonts-dejavu-core, fonts-wqy-microhei")
include(CPack)
