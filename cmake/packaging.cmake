# The Debian package, made by `cpack -G DEB` in a build tree configured with the
# prefix /usr (scripts/deb.sh does both): the programs, the manual pages, the
# library with its header, pkg-config file and CMake package, and Enchant's
# provider. dpkg-shlibdeps works out the libraries it depends on.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tabulon)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "tabulon developers <tabulon@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "compiler of spelling checker language data, checking library, Enchant provider")
set(CPACK_PACKAGE_DESCRIPTION
  "tabulon compiles an affix file and a word list into a hash file that checks words;\n\
tabulon-util looks inside hash files, checks words and texts, expands, munches,\n\
lints and imports Hunspell dictionaries. libtabulon (tabulon/tabulon.h,\n\
pkg-config tabulon) checks words from any program, and enchant_tabulon.so makes\n\
the dictionaries put into /usr/share/tabulon or ~/.local/share/tabulon\n\
available to every Enchant program.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION text)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The shared library's soname for the packages that link it, and the ldconfig trigger.
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "enchant-2, pkg-config")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
# Stripped: the package carries no debugging information.
set(CPACK_STRIP_FILES ON)
include(CPack)
