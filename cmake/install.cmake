# What `cmake --install` puts where, for any prefix (DESTDIR honoured):
#   bin/matka
#   lib/matka/matka_sdl.so (the libdir's matka/: the window and the sound)
#   share/man/man6/matka.6
#   share/applications/io.github.matka.Matka.desktop
#   share/icons/hicolor/<size>x<size>/apps/io.github.matka.Matka.png
#   share/metainfo/io.github.matka.Matka.metainfo.xml
#   share/doc/matka/README.md, LICENSE, CHANGELOG.md
# The version everywhere is project(VERSION); the release date is that of
# the newest entry of CHANGELOG.md.
include(GNUInstallDirs)

set(MATKA_APP_ID io.github.matka.Matka)
set(MATKA_HOMEPAGE "https://github.com/matka/matka" CACHE STRING "the project's home page, for the AppStream metadata")
set(MATKA_SCREENSHOT_URL "https://raw.githubusercontent.com/matka/matka/v${PROJECT_VERSION}/docs"
    CACHE STRING "where the AppStream metadata finds the screenshots of docs/ on the web")

# The newest release in CHANGELOG.md must be this version: its date goes
# into the man page and the metainfo, so a version bump without an entry
# stops here rather than shipping a wrong date.
set(changelog ${PROJECT_SOURCE_DIR}/CHANGELOG.md)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${changelog})
file(STRINGS ${changelog} releases REGEX "^## ")
list(GET releases 0 newest_release)
if(NOT newest_release MATCHES "^## ([^ ]+) \\(([0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9])\\)$")
  message(FATAL_ERROR "CHANGELOG.md: the newest release heading '${newest_release}' is not '## VERSION (YYYY-MM-DD)'")
endif()
if(NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "CHANGELOG.md's newest release is ${CMAKE_MATCH_1}, the project is ${PROJECT_VERSION}: "
                      "add an entry for ${PROJECT_VERSION}")
endif()
set(MATKA_RELEASE_DATE ${CMAKE_MATCH_2})

# The guide's name as installed, for the man page: a packager that
# compresses the documentation (debhelper's dh_compress) says README.md.gz.
set(MATKA_README_INSTALLED_NAME README.md CACHE STRING "the name README.md is installed under, for the man page")

set(data_out ${PROJECT_BINARY_DIR}/data)
configure_file(${PROJECT_SOURCE_DIR}/data/matka.6.in ${data_out}/matka.6 @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/data/${MATKA_APP_ID}.metainfo.xml.in ${data_out}/${MATKA_APP_ID}.metainfo.xml @ONLY)

# The icon: two cells of the game's screen in its own font and palette
# (tools/icon/icon_gen.cpp). It takes the font as the window does, through
# font_gen, so it shows exactly the window's glyphs.
find_package(PNG REQUIRED)
set(icon_font_source ${PROJECT_BINARY_DIR}/icon/font_data.cpp)
add_custom_command(
  OUTPUT ${icon_font_source}
  COMMAND font_gen ${MATKA_WINDOW_FONT} ${icon_font_source}
  DEPENDS font_gen ${MATKA_WINDOW_FONT}
  COMMENT "Building the icon's font from ${MATKA_WINDOW_FONT}"
  VERBATIM)
add_executable(icon_gen ${PROJECT_SOURCE_DIR}/tools/icon/icon_gen.cpp ${icon_font_source})
matka_target(icon_gen)
target_link_libraries(icon_gen PRIVATE PNG::PNG)

set(icon_files)
foreach(size 16 24 32 48 64 128 256)
  set(icon ${PROJECT_BINARY_DIR}/icon/${size}x${size}/${MATKA_APP_ID}.png)
  # Made here: Makefile generators do not create a custom command's folder.
  file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/icon/${size}x${size})
  add_custom_command(
    OUTPUT ${icon}
    COMMAND icon_gen ${size} ${icon}
    DEPENDS icon_gen
    COMMENT "Drawing the ${size}x${size} icon"
    VERBATIM)
  list(APPEND icon_files ${icon})
  install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(matka_icons ALL DEPENDS ${icon_files})

# Everything installed, without the tests: what a package build that skips
# the tests builds (debian/rules with DEB_BUILD_OPTIONS=nocheck).
add_custom_target(matka_installed)
add_dependencies(matka_installed matka matka_sdl matka_icons)

install(TARGETS matka RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The SDL module (the window and the sound device), where the program looks
# for it: MATKA_SDL_MODULE_DIR, relative to the program's folder.
install(TARGETS matka_sdl LIBRARY DESTINATION ${MATKA_SDL_MODULE_DIR})
install(FILES ${data_out}/matka.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${PROJECT_SOURCE_DIR}/data/${MATKA_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${data_out}/${MATKA_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${PROJECT_SOURCE_DIR}/LICENSE ${changelog} DESTINATION ${CMAKE_INSTALL_DOCDIR})
