# Writes the Spanish manual page of one of the programs from its --help and --version output
# (help2man with the es_CO locale, so that its own headings are Spanish), compressed as
# Debian ships manual pages. Run by the build:
#   cmake -DHELP2MAN=... -DPROGRAM=... -DINCLUDE=... -DLOCALES=... -DDATE=... -DOUTPUT=...
#         -P zd_man_page.cmake
#   PROGRAM  the built program          INCLUDE  its help2man include file (sections in Spanish)
#   LOCALES  a folder holding es_CO.UTF-8 (LOCPATH)
#   DATE     the release's date, seconds since 1970: the page is the same at every build
#   OUTPUT   NAME.1.gz
string(REGEX REPLACE "[.]gz$" "" roff ${OUTPUT})  # NAME.1 beside it
execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=XDG_DATA_HOME --unset=LANGUAGE LOCPATH=${LOCALES}
            LC_ALL=es_CO.UTF-8 SOURCE_DATE_EPOCH=${DATE}
            ${HELP2MAN} --locale=es_CO.UTF-8 --no-info --include=${INCLUDE} --output=${roff}
            ${PROGRAM}
    COMMAND_ERROR_IS_FATAL ANY)
# help2man's Spanish knows a usage line as "Modo de empleo"; the programs say "Uso", which the
# include file's SINOPSIS already gives: the line leaves the DESCRIPCIÓN.
file(READ ${roff} text)
string(REGEX REPLACE "(\n\\.SH DESCRIPCIÓN\n)Uso: [^\n]*\n\\.PP\n" "\\1" text "${text}")
file(WRITE ${roff} "${text}")
execute_process(COMMAND gzip -9nf ${roff} COMMAND_ERROR_IS_FATAL ANY)
file(RENAME ${roff}.gz ${OUTPUT})
