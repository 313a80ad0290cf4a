# Writes the page (index.html) from its template, each @Name@ replaced by the
# caption of the window's control of that name in ui/Formularz.inc, so that
# the page and the two windows read their captions from one table.
#   cmake -DFORMULARZ=ui/Formularz.inc -DWZOR=web/index.html -DWYNIK=.../index.html -P Formularz.cmake
file(STRINGS ${FORMULARZ} wiersze ENCODING UTF-8 REGEX "^KONTROLKA\\(")
file(READ ${WZOR} strona)
foreach(wiersz IN LISTS wiersze)
    if(NOT wiersz MATCHES "^KONTROLKA\\(([A-Za-z]+), [A-Za-z]+, \"([^\"]*)\", ")
        message(FATAL_ERROR "${FORMULARZ}: a line not in the table's form: ${wiersz}")
    endif()
    string(REPLACE "@${CMAKE_MATCH_1}@" "${CMAKE_MATCH_2}" strona "${strona}")
endforeach()
if(strona MATCHES "@[A-Za-z]+@")
    message(FATAL_ERROR "${WZOR}: ${CMAKE_MATCH_0} names no control of ${FORMULARZ}")
endif()
file(WRITE ${WYNIK} "${strona}")
