# The Debian package of Kelvora, made with `cpack -G DEB` in the build tree:
# everything that `cmake --install` puts under the prefix, installed under
# /usr. Its dependencies are worked out from the programs' shared libraries
# by dpkg-shlibdeps (dpkg-dev), so that they follow whatever the build links.

set(CPACK_PACKAGE_NAME kelvora)
set(CPACK_PACKAGE_VENDOR "The Kelvora developers")
set(CPACK_PACKAGE_CONTACT "The Kelvora developers <developers@kelvora.org>")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://kelvora.org/")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "numerology values of a name and a birth date")
# The long description as Debian wants it: lines of at most 80 columns.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Kelvora is a small desktop calculator for numerology. Type a name and a"
  "birth date and it lists every word with its value and the total of them,"
  "each brought down to a single digit, beside what the numbers one to nine"
  "mean. The package also holds kelvora-calc, which prints the same result"
  "lines for texts given on its command line or on standard input.")

set(CPACK_GENERATOR DEB)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

include(CPack)
