# The Debian package: `cpack -G DEB` in the build folder makes
# orvane_<version>_<arch>.deb, its dependencies read off the libraries the
# programs link by dpkg-shlibdeps.

set(CPACK_PACKAGE_NAME orvane)
set(CPACK_PACKAGE_VENDOR "Orvane developers")
# The project has no public home yet, hence the reserved top-level domain.
set(CPACK_PACKAGE_CONTACT "Orvane developers <maintainers@orvane.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "High-precision calculator for real and complex numbers")
# Broken by hand into lines that fit a terminal: dpkg shows them as they are.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "Orvane is a desktop calculator for high-precision arithmetic. Every value"
    "is a complex number whose parts are decimal floating-point numbers held to"
    "136 significant digits and shown at 50. It knows + - * / ^, variables,"
    "71 functions with exact or correctly rounded results, functions of your"
    "own, integers in other bases and unit conversions. orvane-cli is its"
    "console calculator.")
set(CPACK_RESOURCE_FILE_LICENSE "${CMAKE_CURRENT_SOURCE_DIR}/LICENSE")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded by Qt at run time, so dpkg-shlibdeps cannot see them: the SVG icon's
# image plugin and the platform plugins that open a window.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6, qt6-qpa-plugins")
include(CPack)

# What Debian asks of every package's documentation folder: the copyright
# and licence in machine-readable form, and a changelog, compressed without a
# time stamp. The changelog's one entry is the release's.
set(ORVANE_DOC_DIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/${CPACK_PACKAGE_NAME})
install(FILES ${PROJECT_SOURCE_DIR}/doc/copyright DESTINATION ${ORVANE_DOC_DIR})
execute_process(COMMAND date --utc --rfc-email --date ${ORVANE_RELEASE_DATE}
    OUTPUT_VARIABLE ORVANE_RELEASE_TIME OUTPUT_STRIP_TRAILING_WHITESPACE
    COMMAND_ERROR_IS_FATAL ANY)
set(_changelog ${PROJECT_BINARY_DIR}/doc/changelog)
configure_file(${PROJECT_SOURCE_DIR}/doc/changelog.in ${_changelog} @ONLY)
add_gzipped_file(changelog ${_changelog})
install(FILES ${_changelog}.gz DESTINATION ${ORVANE_DOC_DIR})
