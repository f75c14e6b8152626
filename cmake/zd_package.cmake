# Install rules and the Debian package (scripts/package.sh runs CPack).
#
# Layout under /usr: the programs and both libraries together in lib/horario-docentes, as in
# the build's bin folder: zdhost loads libRIzIrada.so from its own (symlink-resolved) folder
# and the module finds libZActDocen.so through its RUNPATH $ORIGIN. bin/zdhost and
# bin/zdserver are symlinks to them, so no LD_LIBRARY_PATH is needed.
set(ZD_PACKAGE_NAME horario-docentes)
set(ZD_PACKAGE_LIBDIR lib/${ZD_PACKAGE_NAME})

install(TARGETS zdhost zdserver RUNTIME DESTINATION ${ZD_PACKAGE_LIBDIR})
install(TARGETS RIzIrada ZActDocen LIBRARY DESTINATION ${ZD_PACKAGE_LIBDIR})

set(links_dir ${CMAKE_BINARY_DIR}/package_links)
file(MAKE_DIRECTORY ${links_dir})
foreach(program zdhost zdserver)
    file(CREATE_LINK ../${ZD_PACKAGE_LIBDIR}/${program} ${links_dir}/${program} SYMBOLIC)
    install(FILES ${links_dir}/${program} DESTINATION bin)
endforeach()

set(packaging ${PROJECT_SOURCE_DIR}/packaging)
install(FILES ${packaging}/${ZD_PACKAGE_NAME}.desktop DESTINATION share/applications)
install(FILES ${packaging}/${ZD_PACKAGE_NAME}.svg DESTINATION share/icons/hicolor/scalable/apps)
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${packaging}/copyright
    DESTINATION share/doc/${ZD_PACKAGE_NAME})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${ZD_PACKAGE_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CONTACT "Horario de Docentes <horario-docentes@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Horario semanal de los docentes bajo contrato")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Módulo de escritorio con el que el personal de nómina lleva el horario semanal de cada "
    "docente bajo contrato, con su programa anfitrión (zdhost), la herramienta de base de "
    "datos (zdserver) y el cliente del sistema académico.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # horario-docentes_<version>_<arch>.deb
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
# Runtime dependencies computed by dpkg-shlibdeps from the linked libraries.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so invisible to dpkg-shlibdeps: Qt's window-system platforms, Qt's
# Spanish translations and the fonts the forms and the report are drawn in.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-translations-l10n, fonts-liberation")
include(CPack)
