# The Debian package of the installed program (scripts/package builds it).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vextrona)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Vextrona developers")
set(CPACK_PACKAGE_CONTACT "Vextrona developers <developers@vextrona.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "shoot the photographs of a web page with a tethered camera")
set(CPACK_PACKAGE_DESCRIPTION
    "Vextrona opens an HTML page, or makes a new one from a template, and turns\n\
every JPEG picture the page shows into a numbered image slot. A camera\n\
tethered over USB (through libgphoto2, or a folder another program fills)\n\
takes the photograph for the current slot, which is kept whole and, cut and\n\
scaled to the slot, written over the slot's picture file. Slots can be\n\
trimmed, straightened, adjusted, rotated and undone, and a web browser\n\
previews the page. vextrona-cli runs the same operations from the command\n\
line. The user interface is in Japanese.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${VEXTRONA_HOMEPAGE})
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-ipafont-gothic, chromium | firefox-esr | www-browser")
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
include(CPack)
