# Installation: a self-contained program folder (executables and data side by side, as the
# program expects), commands in bin/, a desktop entry and an icon; CPack turns it into a .deb.
#
#   <prefix>/lib/narekon/        narekon, narekon-cli, Nast.txt, Box.txt, SI.txt, Snum.txt, Txt/, Help/
#   <prefix>/bin/                symbolic links to the two executables
#   <prefix>/share/applications/narekon.desktop
#   <prefix>/share/icons/hicolor/scalable/apps/narekon.svg, and PNGs at the usual sizes
#   <prefix>/share/metainfo/org.example.narekon.metainfo.xml
#   <prefix>/share/man/man1/narekon-cli.1.gz
#
# The program folder carries the marker file INSTALLED: a program started from it works on a
# copy of the data in each user's data home, since nobody but root can write the folder itself.
#
# The .deb installs under /opt/narekon; its desktop entry, icons, metainfo, manual page,
# copyright and changelog go to /usr/share, where desktops and tools look for them.

set(NAREKON_INSTALL_DIR "lib/narekon" CACHE STRING "Program folder, relative to the install prefix")
set(NAREKON_DEB_PREFIX "/opt/narekon" CACHE STRING "Install prefix of the .deb")
set(NAREKON_ICON "${PROJECT_SOURCE_DIR}/ui/icons/narekon.svg")
set(NAREKON_DESKTOP_TEMPLATE "${PROJECT_SOURCE_DIR}/packaging/narekon.desktop")
set(NAREKON_ICON_DIR "share/icons/hicolor/scalable/apps")

set(narekon_executables narekon-cli)
if(TARGET narekon)
  list(PREPEND narekon_executables narekon)
endif()

install(TARGETS ${narekon_executables} RUNTIME DESTINATION "${NAREKON_INSTALL_DIR}" COMPONENT program)
# A temporary file an interrupted atomic write left behind is no data.
install(DIRECTORY "${PROJECT_SOURCE_DIR}/data/" DESTINATION "${NAREKON_INSTALL_DIR}" COMPONENT program
        PATTERN "*.tmp-*" EXCLUDE)
install(FILES "${PROJECT_SOURCE_DIR}/packaging/INSTALLED" DESTINATION "${NAREKON_INSTALL_DIR}"
        COMPONENT program)
# The licence notice of the dictionary; Txt/NOTICE beside the list comes with data/ above.
install(FILES "${PROJECT_SOURCE_DIR}/NOTICE" DESTINATION "${NAREKON_INSTALL_DIR}" COMPONENT program)

# Relative links, so the installed tree can be moved or staged anywhere. Both programs find their
# folder through /proc/self/exe, which names the real file behind the link.
foreach(exe IN LISTS narekon_executables)
  install(CODE "
    set(bin \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/bin\")
    file(MAKE_DIRECTORY \"\${bin}\")
    file(CREATE_LINK \"../${NAREKON_INSTALL_DIR}/${exe}\" \"\${bin}/${exe}\" SYMBOLIC)
    message(STATUS \"Installing: \${bin}/${exe} -> ../${NAREKON_INSTALL_DIR}/${exe}\")"
    COMPONENT program)
endforeach()

if(TARGET narekon)
  # Under the prefix: the entry names the prefix it was installed to, known only at install time.
  install(CODE "
    set(NAREKON_EXEC \"\${CMAKE_INSTALL_PREFIX}/bin/narekon\")
    configure_file(\"${NAREKON_DESKTOP_TEMPLATE}\"
      \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/share/applications/narekon.desktop\" @ONLY)
    message(STATUS \"Installing: \$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/share/applications/narekon.desktop\")"
    COMPONENT desktop)

  # For the .deb only: the same entry and icon in /usr/share. Excluded from a plain
  # `cmake --install`, so an installation into a prefix never writes outside it.
  set(NAREKON_EXEC "${NAREKON_DEB_PREFIX}/bin/narekon")
  configure_file("${NAREKON_DESKTOP_TEMPLATE}" "${CMAKE_BINARY_DIR}/packaging/deb/narekon.desktop" @ONLY)
  install(FILES "${CMAKE_BINARY_DIR}/packaging/deb/narekon.desktop" DESTINATION /usr/share/applications
          COMPONENT system_desktop EXCLUDE_FROM_ALL)

  if(EXISTS "${NAREKON_ICON}")
    install(FILES "${NAREKON_ICON}" DESTINATION "${NAREKON_ICON_DIR}" RENAME narekon.svg COMPONENT desktop)
    install(FILES "${NAREKON_ICON}" DESTINATION "/usr/${NAREKON_ICON_DIR}" RENAME narekon.svg
            COMPONENT system_desktop EXCLUDE_FROM_ALL)
    # Drawn from the SVG at the sizes menus and launchers ask for (rsvg-convert, once, by hand).
    foreach(size 16 22 24 32 48 64 128 256)
      set(png "${PROJECT_SOURCE_DIR}/packaging/icons/${size}x${size}/narekon.png")
      install(FILES "${png}" DESTINATION "share/icons/hicolor/${size}x${size}/apps" COMPONENT desktop)
      install(FILES "${png}" DESTINATION "/usr/share/icons/hicolor/${size}x${size}/apps"
              COMPONENT system_desktop EXCLUDE_FROM_ALL)
    endforeach()
  else()
    message(WARNING "No application icon at ${NAREKON_ICON}: the desktop entry is installed without it")
  endif()
endif()

# Metainfo and the manual page, under the prefix and (for the .deb only) in /usr/share.
set(NAREKON_METAINFO "${PROJECT_SOURCE_DIR}/packaging/org.example.narekon.metainfo.xml")
set(NAREKON_PACKAGING_OUT "${CMAKE_BINARY_DIR}/packaging")
file(MAKE_DIRECTORY "${NAREKON_PACKAGING_OUT}")
foreach(doc narekon-cli.1 changelog)
  # -n: no name or time stamp inside, so the package is the same at every build.
  execute_process(COMMAND gzip -9nc "${PROJECT_SOURCE_DIR}/packaging/${doc}"
                  OUTPUT_FILE "${NAREKON_PACKAGING_OUT}/${doc}.gz")
endforeach()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             "${PROJECT_SOURCE_DIR}/packaging/narekon-cli.1" "${PROJECT_SOURCE_DIR}/packaging/changelog")
install(FILES "${NAREKON_METAINFO}" DESTINATION share/metainfo COMPONENT desktop)
install(FILES "${NAREKON_PACKAGING_OUT}/narekon-cli.1.gz" DESTINATION share/man/man1 COMPONENT desktop)
install(FILES "${NAREKON_METAINFO}" DESTINATION /usr/share/metainfo
        COMPONENT system_desktop EXCLUDE_FROM_ALL)
install(FILES "${NAREKON_PACKAGING_OUT}/narekon-cli.1.gz" DESTINATION /usr/share/man/man1
        COMPONENT system_desktop EXCLUDE_FROM_ALL)
install(FILES "${PROJECT_SOURCE_DIR}/packaging/copyright" "${NAREKON_PACKAGING_OUT}/changelog.gz"
        DESTINATION /usr/share/doc/narekon COMPONENT system_desktop EXCLUDE_FROM_ALL)
install(FILES "${PROJECT_SOURCE_DIR}/packaging/lintian-overrides" DESTINATION /usr/share/lintian/overrides
        RENAME narekon COMPONENT system_desktop EXCLUDE_FROM_ALL)

# The .deb: one package holding the program folder and the system-wide desktop entry.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME narekon)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "Narekon")
# The collection's maintainer, whose address the program's settings carry too.
set(CPACK_PACKAGE_CONTACT "Нарекон <narekon@example.org>")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://narekon.example.org/")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Нарекон: энциклопедия личных имён")
set(CPACK_PACKAGE_DESCRIPTION "Нарекон is a desktop encyclopedia of personal names for Russian
speakers. It shows each name as an article: meaning and origin, the name days
of the church calendar, links to other names, the theosophical root, planetary
signatures and the reading of the letters. It finds names by their first
letters and by meaning, origin or number, edits the collection, sends new
names to its maintainer, computes the compatibility of two names and writes a
personal report with anagrams. The program is installed under /opt/narekon;
each user's names and settings live in ~/.local/share/narekon.")
set(CPACK_PACKAGING_INSTALL_PREFIX "${NAREKON_DEB_PREFIX}")
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_COMPONENTS_ALL program system_desktop)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded as plugins, so dpkg-shlibdeps cannot see them: the X11/Wayland platform and SVG icons.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libqt6svg6")
set(CPACK_STRIP_FILES ON)
include(CPack)
