# Writes the translations of a gettext catalogue as the entries of a C++
# table (cmake -P, at build time), for a program that carries its catalogue
# inside it:
#   -DWEJSCIE=en.po -DWYJSCIE=generated.inc
# Each line of the output is {"message id", "translation"}, the id prefixed
# with its context and "\004" as gettext keys it. The strings of a .po file
# are C string literals, their escapes those of C++: they are copied as
# they stand, a literal for each line of the file. What msgfmt leaves out
# is left out too: the header, fuzzy entries, untranslated ones and
# obsolete ones (#~). Plural forms stop the build: Tr() has none.
cmake_minimum_required(VERSION 3.25)
file(READ ${WEJSCIE} tresc)
string(APPEND tresc "\n")

set(wynik "// Generated from ${WEJSCIE} by cmake/KatalogPo.cmake; do not edit.\n")
set(kontekst "")
set(id "")
set(tlumaczenie "")
set(rozmyty OFF)
set(pole "")
set(numer 0)

# Adds the entry read so far, if it is a translation, and starts the next.
# A string is empty when all its literals are.
macro(zamknij_wpis)
    if(NOT id MATCHES "^(\"\"( |$))*$" AND NOT tlumaczenie MATCHES "^(\"\"( |$))*$" AND NOT rozmyty)
        set(klucz "${id}")
        if(NOT kontekst STREQUAL "")
            set(klucz "${kontekst} \"\\004\" ${id}")
        endif()
        string(APPEND wynik "{${klucz}, ${tlumaczenie}},\n")
    endif()
    set(kontekst "")
    set(id "")
    set(tlumaczenie "")
    set(rozmyty OFF)
    set(pole "")
endmacro()

string(LENGTH "${tresc}" dlugosc)
set(od 0)
while(od LESS dlugosc)
    # Line by line with string(FIND): a CMake list would take the
    # semicolons in the texts for separators.
    string(SUBSTRING "${tresc}" ${od} -1 reszta)
    string(FIND "${reszta}" "\n" koniec)
    string(SUBSTRING "${reszta}" 0 ${koniec} linia)
    math(EXPR od "${od} + ${koniec} + 1")
    math(EXPR numer "${numer} + 1")
    string(REGEX REPLACE "\r$" "" linia "${linia}")
    string(STRIP "${linia}" linia)

    if(linia STREQUAL "")
        zamknij_wpis()
    elseif(linia MATCHES "^#")
        # Flags come before their entry; so does its end, for a file
        # without blank lines between entries.
        if(linia MATCHES "^#,")
            if(NOT pole STREQUAL "" AND NOT pole STREQUAL "kontekst" AND NOT pole STREQUAL "id")
                zamknij_wpis()
            endif()
            if(linia MATCHES "[ ,]fuzzy([ ,]|$)")
                set(rozmyty ON)
            endif()
        endif()
    elseif(linia MATCHES "^(msgctxt|msgid|msgstr) +(\".*\")$")
        set(slowo "${CMAKE_MATCH_1}")
        set(napis "${CMAKE_MATCH_2}")
        if(slowo STREQUAL "msgctxt" OR (slowo STREQUAL "msgid" AND NOT pole STREQUAL "kontekst"))
            if(pole STREQUAL "tlumaczenie")
                zamknij_wpis()
            endif()
        endif()
        if(slowo STREQUAL "msgctxt")
            set(pole kontekst)
        elseif(slowo STREQUAL "msgid")
            set(pole id)
        else()
            set(pole tlumaczenie)
        endif()
        set(${pole} "${napis}")
    elseif(linia MATCHES "^\".*\"$")
        if(pole STREQUAL "")
            message(FATAL_ERROR "${WEJSCIE}:${numer}: a string that belongs to no keyword")
        endif()
        string(APPEND ${pole} " ${linia}")
    elseif(linia MATCHES "^(msgid_plural|msgstr\\[)")
        message(FATAL_ERROR "${WEJSCIE}:${numer}: plural forms are not supported (Tr() has none)")
    else()
        message(FATAL_ERROR "${WEJSCIE}:${numer}: cannot read: ${linia}")
    endif()
endwhile()
zamknij_wpis()

# Written only when it changes, so that nothing is compiled again for nothing.
set(byl "")
if(EXISTS ${WYJSCIE})
    file(READ ${WYJSCIE} byl)
endif()
if(NOT byl STREQUAL wynik)
    file(WRITE ${WYJSCIE} "${wynik}")
endif()
