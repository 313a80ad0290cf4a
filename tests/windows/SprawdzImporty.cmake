# Fails when the program PROGRAM imports one of the functions ZAKAZANE
# (separated by commas) by name (objdump's list of its imports, OBJDUMP).
string(REPLACE "," ";" ZAKAZANE "${ZAKAZANE}")
execute_process(COMMAND ${OBJDUMP} -p ${PROGRAM} OUTPUT_VARIABLE opis COMMAND_ERROR_IS_FATAL ANY)
set(znalezione "")
foreach(funkcja ${ZAKAZANE})
    if(opis MATCHES "[ \t]${funkcja}\n")
        list(APPEND znalezione ${funkcja})
    endif()
endforeach()
if(znalezione)
    message(FATAL_ERROR "${PROGRAM} imports ${znalezione}, which older Windows lack")
endif()
