# Installation and the Debian package: the window program, muraxo-cli, a
# desktop entry and an icon. "cpack -G DEB" in the build folder makes the
# package; its Depends come from the shared libraries the programs link
# (dpkg-shlibdeps), so they follow whatever Debian's Qt, GSL and MPFR are.
include(GNUInstallDirs)

install(TARGETS muraxo-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
if(TARGET muraxo)
  install(TARGETS muraxo RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/muraxo.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/muraxo.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
endif()

set(CPACK_PACKAGE_NAME muraxo)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Muraxo developers <muraxo@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "BLS phonons of a thin layer on a substrate: det_g, dispersion, fits")
set(CPACK_PACKAGE_DESCRIPTION
    "Finds the Rayleigh and Sezawa modes of one isotropic layer on an isotropic substrate as zeros of \
the boundary determinant in extended precision, draws dispersion curves over measured Brillouin \
light scattering peaks, paints correlation maps and fits elastic constants: a Qt 6 window and the \
command-line program muraxo-cli.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY muraxo)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
