# cmake -DOUT=<file> -DBINARIES=<a;b;c> -P ShlibDeps.cmake
# Writes the libraries the package's ELF files need, as dpkg-shlibdeps names
# them ("libc6 (>= 2.34), ..."), for the package's Depends.
set(work "${OUT}.work")
file(REMOVE_RECURSE "${work}")
file(MAKE_DIRECTORY "${work}/debian")
file(TOUCH "${work}/debian/control")  # dpkg-shlibdeps wants to be in a source tree
execute_process(COMMAND dpkg-shlibdeps -O ${BINARIES}
                WORKING_DIRECTORY "${work}" OUTPUT_VARIABLE out ERROR_VARIABLE err RESULT_VARIABLE status)
file(REMOVE_RECURSE "${work}")
if(NOT status EQUAL 0 OR NOT out MATCHES "shlibs:Depends=([^\n]*)")
  message(FATAL_ERROR "dpkg-shlibdeps failed: ${err}")
endif()
file(WRITE "${OUT}" "${CMAKE_MATCH_1}")
