# cmake -DREADELF=<readelf> -DFILES=<file;file...> -P CheckRunPath.cmake
# Fails when a program or module carries a run path entry that the loader resolves against the working
# directory: an empty entry (as in "::" or a leading ":") or a relative one. "$ORIGIN" and absolute
# folders are fine.
foreach(file IN LISTS FILES)
    execute_process(COMMAND "${READELF}" -d "${file}" OUTPUT_VARIABLE dynamic RESULT_VARIABLE status)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "readelf could not read ${file}")
    endif()
    string(REGEX MATCHALL "\\((RUNPATH|RPATH)\\)[^\n]*\\[[^]\n]*\\]" entries "${dynamic}")
    foreach(entry IN LISTS entries)
        string(REGEX REPLACE ".*\\[(.*)\\]" "\\1" value "${entry}")
        if(value STREQUAL "" OR value MATCHES "(^:|::|:$)")
            message(FATAL_ERROR "${file}: run path \"${value}\" has an empty entry (the working directory)")
        endif()
        string(REPLACE ":" ";" folders "${value}")
        foreach(folder IN LISTS folders)
            if(NOT folder MATCHES "^(/|\\$ORIGIN|\\$\\{ORIGIN\\})")
                message(FATAL_ERROR "${file}: run path \"${value}\" has the relative entry \"${folder}\"")
            endif()
        endforeach()
    endforeach()
endforeach()
message(STATUS "run paths checked: ${FILES}")
