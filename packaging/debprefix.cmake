# Read by cpack for each generator (CPACK_PROJECT_CONFIG_FILE). Debian packages install under
# /usr, and the paths inside them (libraries, /etc/default, the unit's settings file, the
# maintainer scripts' /usr/bin) are those the build folder was configured for: a build folder
# configured for another prefix cannot make them.
if(CPACK_GENERATOR STREQUAL "DEB" AND NOT CPACK_PACKAGING_INSTALL_PREFIX STREQUAL "/usr")
  message(FATAL_ERROR "Debian packages install under /usr, but this build folder was configured "
    "with CMAKE_INSTALL_PREFIX=${CPACK_PACKAGING_INSTALL_PREFIX}. Make them from a build folder of "
    "their own: cmake -S . -B build-deb -DCMAKE_INSTALL_PREFIX=/usr && cmake --build build-deb "
    "&& (cd build-deb && cpack -G DEB); scripts/check-packages.sh does that and checks them.")
endif()
