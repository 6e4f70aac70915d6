# The Debian package: cpack -G DEB in the build folder writes
# solids_VERSION_ARCH.deb there, holding what the install rules install,
# under /usr, with the binaries stripped and the dependencies computed from
# the libraries they link (dpkg-shlibdeps, which needs dpkg-dev and file).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME solids)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT ${SOLIDS_CONTACT})
set(CPACK_PACKAGE_VENDOR "the solids authors")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "viewer of polyhedral solids, wire-frame or with hidden edges removed")
set(CPACK_PACKAGE_DESCRIPTION
    "solids shows a small scene of polyhedral solids in perspective as a wire-frame:
a cylinder, a hemisphere, a pyramid, a house and a plane. A solid or the
viewpoint is moved or rotated with the arrow and page keys, and one key shows
the scene with its hidden edges removed by a depth-sort painter. Up to five
model files (OFF, Wavefront OBJ, STL, PLY) can make the scene instead.

solids-snapshot runs the same program on a display in memory with a script of
keys and writes its picture as a PNG file.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
