# SPDX-FileCopyrightText: 2026 The Kelvora developers
# SPDX-License-Identifier: MIT

# Run by cpack after it has written the Debian package (CPACK_POST_BUILD_SCRIPTS).
# cpack gives the package's three ar members the file modes of its scratch
# files, which follow the umask of whoever runs it; dpkg-deb writes 100644
# for every member, and so does this, so that two users' packages of one
# build are the same. Perl is part of every Debian system.
set(script [=[
open(my $f, "+<:raw", $ARGV[0]) or die "$ARGV[0]: $!\n";
my ($magic, $header, $at) = ("", "", 8);
read($f, $magic, 8) == 8 && $magic eq "!<arch>\n" or die "$ARGV[0] is no ar archive\n";
while (read($f, $header, 60) == 60) {
  my $size = substr($header, 48, 10) + 0;
  seek($f, $at + 40, 0);
  print $f "100644  ";
  $at += 60 + $size + $size % 2;
  seek($f, $at, 0);
}
close($f) or die "$ARGV[0]: $!\n";
]=])
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(package MATCHES "\\.deb$")
    execute_process(COMMAND perl -e "${script}" "${package}" COMMAND_ERROR_IS_FATAL ANY)
  endif()
endforeach()
