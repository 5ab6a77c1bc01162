# Read by cpack when it makes the package: the libraries found at build time
# (ShlibDeps.cmake), then what the program opens by name.
if(CPACK_GENERATOR STREQUAL "DEB")
  file(READ "${CPACK_QM_SHLIBS_FILE}" shlibs)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "${shlibs}, ${CPACK_QM_OPENED_PACKAGES}")
endif()
