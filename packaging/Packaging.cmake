# The four Debian packages, one per install component:
#   cmake -S . -B build-deb -DCMAKE_INSTALL_PREFIX=/usr && cmake --build build-deb && (cd build-deb && cpack -G DEB)
# scripts/check-packages.sh builds and checks them.
set(CPACK_PACKAGE_NAME orbisk)
set(CPACK_PACKAGE_VENDOR "The Orbisk developers")
set(CPACK_PACKAGE_CONTACT "The Orbisk developers <orbisk@example.org>")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://orbisk.example.org/")
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
# cpack -G DEB refuses a build folder configured for another prefix than /usr, and says how.
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_SOURCE_DIR}/debprefix.cmake)
set(CPACK_COMPONENTS_ALL tavelin tavelin-host liblustrin1 liblustrin-dev)

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SOURCE orbisk)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# tavelin links libLustrin.so.1 of the package liblustrin1, built here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_BINARY_DIR}/controls)
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_PACKAGE_SECTION net)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)

set(CPACK_DEBIAN_TAVELIN_PACKAGE_NAME tavelin)
set(CPACK_COMPONENT_TAVELIN_DEPENDS liblustrin1)
set(CPACK_DEBIAN_TAVELIN_PACKAGE_DEPENDS "libcap2-bin")
# The CJK fonts show the interface; an Avahi daemon announces and finds meetings; Qt's Wayland
# plugin runs the program natively on a Wayland desktop, and Qt's translations put its own
# dialogs and menus in the user's language.
set(CPACK_DEBIAN_TAVELIN_PACKAGE_RECOMMENDS "fonts-noto-cjk, avahi-daemon, qt6-wayland, qt6-translations-l10n")
set(CPACK_DEBIAN_TAVELIN_PACKAGE_CONTROL_EXTRA ${CMAKE_CURRENT_SOURCE_DIR}/tavelin/postinst)
set(CPACK_COMPONENT_TAVELIN_DESCRIPTION "LAN meeting program with chat and a shared drawing board
Orbisk holds a meeting on the local network. One copy hosts, the others
join it; everyone shares a message board with public and private lines,
a member list, a freehand drawing board and a status box. The interface
is in Simplified Chinese, or in English on an English desktop.")

set(CPACK_DEBIAN_TAVELIN-HOST_PACKAGE_NAME tavelin-host)
set(CPACK_DEBIAN_TAVELIN-HOST_PACKAGE_DEPENDS "libcap2-bin")
# Meetings are announced on the network where an Avahi daemon runs.
set(CPACK_DEBIAN_TAVELIN-HOST_PACKAGE_RECOMMENDS "avahi-daemon")
set(CPACK_DEBIAN_TAVELIN-HOST_PACKAGE_CONTROL_EXTRA
  ${CMAKE_CURRENT_SOURCE_DIR}/tavelin-host/conffiles ${CMAKE_CURRENT_SOURCE_DIR}/tavelin-host/postinst
  ${CMAKE_CURRENT_SOURCE_DIR}/tavelin-host/prerm ${CMAKE_CURRENT_SOURCE_DIR}/tavelin-host/postrm)
set(CPACK_COMPONENT_TAVELIN-HOST_DESCRIPTION "headless host of Orbisk LAN meetings, with a systemd service
tavelin-host hosts an Orbisk meeting without a desktop: copies of the
meeting program and plain TCP clients join it, and it relays the message
board, private lines and drawing strokes between them. A systemd service
runs it as a dynamic unprivileged user; /etc/default/tavelin-host sets
its port and name.")

set(CPACK_DEBIAN_LIBLUSTRIN1_PACKAGE_NAME liblustrin1)
set(CPACK_DEBIAN_LIBLUSTRIN1_PACKAGE_SECTION libs)
# The library's shlibs file and the ldconfig trigger; the Designer plugin has no soname to list.
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
configure_file(liblustrin1.triggers ${CMAKE_CURRENT_BINARY_DIR}/liblustrin1/triggers COPYONLY)
set(CPACK_DEBIAN_LIBLUSTRIN1_PACKAGE_CONTROL_EXTRA ${CMAKE_CURRENT_BINARY_DIR}/liblustrin1/triggers)
set(CPACK_COMPONENT_LIBLUSTRIN1_DESCRIPTION "Qt widgets drawn in the classic XP look
Lustrin offers six skinned Qt widgets: a push button, a check box, an
option button, a group frame, a caption close/maximise/minimise/restore
button and a caption help button.")

set(CPACK_DEBIAN_LIBLUSTRIN-DEV_PACKAGE_NAME liblustrin-dev)
set(CPACK_DEBIAN_LIBLUSTRIN-DEV_PACKAGE_SECTION libdevel)
set(CPACK_COMPONENT_LIBLUSTRIN-DEV_DEPENDS liblustrin1)
set(CPACK_DEBIAN_LIBLUSTRIN-DEV_PACKAGE_DEPENDS "qt6-base-dev")
set(CPACK_DEBIAN_LIBLUSTRIN-DEV_PACKAGE_SUGGESTS "designer-qt6")
set(CPACK_COMPONENT_LIBLUSTRIN-DEV_DESCRIPTION "Qt widgets drawn in the classic XP look - development files
The headers of Lustrin under /usr/include/Lustrin, its CMake package
(find_package(Lustrin) gives the target Lustrin::Lustrin) and the Qt
Designer plugin that lists the six widgets in a group of their own.")

include(CPack)
