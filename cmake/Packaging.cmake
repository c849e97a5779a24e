# The Debian package: `cpack -G DEB` in the build folder makes
# orvane_<version>_<arch>.deb, its dependencies read off the libraries the
# programs link by dpkg-shlibdeps.

set(CPACK_PACKAGE_NAME orvane)
set(CPACK_PACKAGE_VENDOR "Orvane developers")
set(CPACK_PACKAGE_CONTACT "Orvane developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "High-precision calculator for real and complex numbers")
set(CPACK_PACKAGE_DESCRIPTION
    "Orvane is a desktop calculator for high-precision arithmetic. Every value is a complex \
number whose parts are decimal floating-point numbers held to 136 significant digits and \
shown at 50. It knows + - * / ^, variables, 55 functions with exact or correctly rounded \
results, functions of your own, integers in other bases and unit conversions. orvane-cli \
is its console calculator.")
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
