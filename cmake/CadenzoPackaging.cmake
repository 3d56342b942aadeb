# A Debian package of both programs and their desktop files: `make package`.
# The copyright file (machine-readable) and the changelog are installed by dist/.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME cadenzo)
set(CPACK_PACKAGE_VENDOR "Brambleworks Programming")
set(CPACK_PACKAGE_CONTACT "Brambleworks Programming <cadenzo@brambleworks.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "MP3 playlist maker and front end for an external player")
# The long description line by line, each under 80 columns; an empty line parts paragraphs.
set(CPACK_PACKAGE_DESCRIPTION "cadenzo builds playlists from the MP3 files on your disks,
saves and loads them as M3U and PLS files and plays them with the player
of your choice.

trackroll writes a numbered text list of every MP3 file on a drive.")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The Wayland platform plugin is a package of its own; X11 comes with Qt GUI.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-wayland)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "http://www.brambleworks.example/")
include(CPack)
