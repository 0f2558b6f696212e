# `make install`: installs the build (-DBUILD=...) under $DESTDIR and -DPREFIX=... as
# `cmake --install` does, and keeps a record of what it put there in -DRECORDS=..., one
# record for each DESTDIR and prefix. `make uninstall` with the same DESTDIR and PREFIX
# reads that record (cmake/LumUninstall.cmake): the files, and the folders this install
# made, which go once they are empty. Folders that were there before stay.
include("${CMAKE_CURRENT_LIST_DIR}/LumInstallRecords.cmake")
lum_install_record_file("${RECORDS}" "${PREFIX}" record)
set(root "$ENV{DESTDIR}${PREFIX}")

# The folders the install puts files in, learnt from the same install into a scratch
# directory, and the prefix with its parents.
set(scratch "${RECORDS}/scratch")
file(REMOVE_RECURSE "${scratch}")
execute_process(COMMAND "${CMAKE_COMMAND}" -E env "DESTDIR=${scratch}"
                        "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${PREFIX}"
                RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
    file(REMOVE_RECURSE "${scratch}")
    message(FATAL_ERROR "The install failed (${status}).")
endif()
file(GLOB_RECURSE entries LIST_DIRECTORIES true "${scratch}${PREFIX}/*")
set(folders)
foreach(entry IN LISTS entries)
    if(IS_DIRECTORY "${entry}" AND NOT IS_SYMLINK "${entry}")
        string(LENGTH "${scratch}" length)
        string(SUBSTRING "${entry}" ${length} -1 folder)
        list(APPEND folders "$ENV{DESTDIR}${folder}")
    endif()
endforeach()
file(REMOVE_RECURSE "${scratch}")
set(folder "${PREFIX}")
while(NOT folder STREQUAL "/" AND NOT folder STREQUAL "")
    list(APPEND folders "$ENV{DESTDIR}${folder}")
    get_filename_component(folder "${folder}" DIRECTORY)
endwhile()

set(made)
foreach(folder IN LISTS folders)
    if(NOT EXISTS "${folder}")
        list(APPEND made "${folder}")
    endif()
endforeach()

execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${PREFIX}"
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "The install failed (${status}).")
endif()

# An install again into the same place adds to its record: the folders the first one
# made are still the installation's.
file(STRINGS "${BUILD}/install_manifest.txt" files)
set(lines)
if(EXISTS "${record}")
    file(STRINGS "${record}" lines REGEX "^[FD] ")
endif()
foreach(file IN LISTS files)
    list(APPEND lines "F $ENV{DESTDIR}${file}")
endforeach()
foreach(folder IN LISTS made)
    list(APPEND lines "D ${folder}")
endforeach()
list(REMOVE_DUPLICATES lines)
list(JOIN lines "\n" text)
file(WRITE "${record}" "${text}\n")
message(STATUS "Recorded for make uninstall: ${record}")
