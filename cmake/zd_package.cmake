# Install rules and the Debian package (scripts/package.sh runs CPack).
#
# Layout under /usr: the programs and both libraries together in
# lib/<multiarch triplet>/horario-docentes, as in the build's bin folder: zdhost loads
# libRIzIrada.so from its own (symlink-resolved) folder and the module finds libZActDocen.so
# through its RUNPATH $ORIGIN. bin/zdhost and bin/zdserver are symlinks to them, so no
# LD_LIBRARY_PATH is needed; being private, the libraries are no business of ldconfig.
#
# Made at build time (target zd_package_files): the Spanish manual pages from the programs'
# --help (help2man), the PNG icons from the SVG (rsvg-convert), the compressed changelog.
# The maintainer and the licence are the project's settings (top CMakeLists.txt).
set(ZD_PACKAGE_NAME horario-docentes)
if(CMAKE_LIBRARY_ARCHITECTURE)
    set(ZD_PACKAGE_LIBDIR lib/${CMAKE_LIBRARY_ARCHITECTURE}/${ZD_PACKAGE_NAME})
else()
    set(ZD_PACKAGE_LIBDIR lib/${ZD_PACKAGE_NAME})
endif()
set(packaging ${PROJECT_SOURCE_DIR}/packaging)
set(made ${CMAKE_BINARY_DIR}/package_files)
file(MAKE_DIRECTORY ${made})

find_program(ZD_HELP2MAN help2man REQUIRED)
find_program(ZD_RSVG_CONVERT rsvg-convert REQUIRED)
find_program(ZD_LOCALEDEF localedef REQUIRED)
find_program(ZD_DPKG_PARSECHANGELOG dpkg-parsechangelog REQUIRED)

# The changelog: its latest entry is this version, and its date the release's.
configure_file(${packaging}/changelog.in ${made}/changelog @ONLY)
foreach(field Version Timestamp)
    execute_process(COMMAND ${ZD_DPKG_PARSECHANGELOG} -l ${made}/changelog -S ${field}
        OUTPUT_VARIABLE changelog_${field} OUTPUT_STRIP_TRAILING_WHITESPACE
        COMMAND_ERROR_IS_FATAL ANY)
endforeach()
if(NOT changelog_Version STREQUAL PROJECT_VERSION)
    message(FATAL_ERROR "packaging/changelog.in: su última entrada es la versión "
        "${changelog_Version}, el proyecto es la ${PROJECT_VERSION}; agregue una entrada")
endif()
set(ZD_RELEASE_EPOCH ${changelog_Timestamp})
set(saved_epoch "$ENV{SOURCE_DATE_EPOCH}")
set(ENV{SOURCE_DATE_EPOCH} ${ZD_RELEASE_EPOCH})
string(TIMESTAMP ZD_RELEASE_DATE "%Y-%m-%d" UTC)
set(ENV{SOURCE_DATE_EPOCH} "${saved_epoch}")

# The AppStream identifier: the maintainer's mail domain reversed, then the package.
string(REGEX REPLACE "^.*@" "" domain "${ZD_MAINTAINER_EMAIL}")
string(REPLACE "-" "_" domain "${domain}")
string(REPLACE "." ";" labels "${domain}")
list(REVERSE labels)
list(JOIN labels "." ZD_APPSTREAM_ID)
string(APPEND ZD_APPSTREAM_ID ".horario_docentes")

configure_file(${packaging}/copyright.in ${made}/copyright @ONLY)
configure_file(${packaging}/${ZD_PACKAGE_NAME}.metainfo.xml.in
    ${made}/${ZD_APPSTREAM_ID}.metainfo.xml @ONLY)
configure_file(${packaging}/lintian-overrides.in ${made}/lintian-overrides @ONLY)
foreach(program zdhost zdserver)
    configure_file(${packaging}/man/${program}.h2m.in ${made}/${program}.h2m @ONLY)
endforeach()

add_custom_command(OUTPUT ${made}/changelog.gz
    COMMAND gzip -9nc ${made}/changelog > ${made}/changelog.gz
    DEPENDS ${made}/changelog VERBATIM)
set(package_files ${made}/changelog.gz)

# help2man writes Spanish headings under a Spanish locale, made here (no system locale needed).
set(locales ${made}/locales)
add_custom_command(OUTPUT ${locales}/es_CO.UTF-8/LC_CTYPE
    COMMAND ${CMAKE_COMMAND} -E make_directory ${locales}
    COMMAND ${ZD_LOCALEDEF} --no-archive -i es_CO -f UTF-8 ${locales}/es_CO.UTF-8
    VERBATIM)
foreach(program zdhost zdserver)
    add_custom_command(OUTPUT ${made}/${program}.1.gz
        COMMAND ${CMAKE_COMMAND} -DHELP2MAN=${ZD_HELP2MAN} -DPROGRAM=$<TARGET_FILE:${program}>
                -DINCLUDE=${made}/${program}.h2m -DLOCALES=${locales} -DDATE=${ZD_RELEASE_EPOCH}
                -DOUTPUT=${made}/${program}.1.gz -P ${PROJECT_SOURCE_DIR}/cmake/zd_man_page.cmake
        DEPENDS ${program} ${made}/${program}.h2m ${locales}/es_CO.UTF-8/LC_CTYPE
                ${PROJECT_SOURCE_DIR}/cmake/zd_man_page.cmake
        VERBATIM)
    list(APPEND package_files ${made}/${program}.1.gz)
endforeach()

set(icon ${packaging}/${ZD_PACKAGE_NAME}.svg)
foreach(size 48 128 256)
    set(png ${made}/icons/${size}x${size}/${ZD_PACKAGE_NAME}.png)
    add_custom_command(OUTPUT ${png}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${made}/icons/${size}x${size}
        COMMAND ${ZD_RSVG_CONVERT} --width=${size} --height=${size} --output=${png} ${icon}
        DEPENDS ${icon} VERBATIM)
    list(APPEND package_files ${png})
    install(FILES ${png} DESTINATION share/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(zd_package_files ALL DEPENDS ${package_files})

install(TARGETS zdhost zdserver RUNTIME DESTINATION ${ZD_PACKAGE_LIBDIR})
install(TARGETS RIzIrada ZActDocen LIBRARY DESTINATION ${ZD_PACKAGE_LIBDIR})

set(links_dir ${CMAKE_BINARY_DIR}/package_links)
file(MAKE_DIRECTORY ${links_dir})
foreach(program zdhost zdserver)
    file(CREATE_LINK ../${ZD_PACKAGE_LIBDIR}/${program} ${links_dir}/${program} SYMBOLIC)
    install(FILES ${links_dir}/${program} DESTINATION bin)
    install(FILES ${made}/${program}.1.gz DESTINATION share/man/man1)
endforeach()

install(FILES ${packaging}/${ZD_PACKAGE_NAME}.desktop DESTINATION share/applications)
install(FILES ${icon} DESTINATION share/icons/hicolor/scalable/apps)
install(FILES ${made}/${ZD_APPSTREAM_ID}.metainfo.xml DESTINATION share/metainfo)
install(FILES ${PROJECT_SOURCE_DIR}/README.md ${made}/copyright ${made}/changelog.gz
    DESTINATION share/doc/${ZD_PACKAGE_NAME})
install(FILES ${made}/lintian-overrides DESTINATION share/lintian/overrides
    RENAME ${ZD_PACKAGE_NAME})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME ${ZD_PACKAGE_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
# Stripped as dh_strip strips (cmake/zd_package_strip.cmake), not by CPack's plain strip.
set(CPACK_STRIP_FILES OFF)
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/zd_package_strip.cmake)
set(CPACK_PACKAGE_CONTACT "${ZD_MAINTAINER_NAME} <${ZD_MAINTAINER_EMAIL}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Horario semanal de los docentes bajo contrato")
# After the summary; lines of at most 80 characters, indented by CPack as Debian wants them.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Módulo de escritorio con el que el personal de nómina lleva el horario\n"
    "semanal de cada docente bajo contrato: un encabezado por contrato con sus\n"
    "líneas de horario, cada valor comprobado con los datos de referencia de la\n"
    "empresa, y las horas semanales, el sueldo básico y el vencimiento del\n"
    "contrato al día con las líneas.\n"
    "\n"
    "El paquete trae el módulo con su programa anfitrión (zdhost), la\n"
    "herramienta de base de datos (zdserver), que crea, muestra y copia la base\n"
    "SQLite o PostgreSQL, y el cliente del sistema académico que recibe las\n"
    "actualizaciones de contrato.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # horario-docentes_<version>_<arch>.deb
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
# Runtime dependencies computed by dpkg-shlibdeps from the linked libraries.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so invisible to dpkg-shlibdeps: Qt's window-system platforms, Qt's
# Spanish translations and the fonts the forms and the report are drawn in.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-translations-l10n, fonts-liberation")
include(CPack)
