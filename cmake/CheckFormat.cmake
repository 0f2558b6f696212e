# Fails when a source file is not laid out as .clang-format says.
#   cmake -DSOURCE_DIR=<tree> [-DFILES=a;b] -P CheckFormat.cmake
# Without FILES it checks the C and C++ files git tracks in SOURCE_DIR (in a tree without
# git: those under src/, tests/, fuzz/ and bench/).
find_program(CLANG_FORMAT NAMES clang-format clang-format-14 REQUIRED)

if(NOT FILES)
    find_program(GIT git)
    if(GIT AND EXISTS "${SOURCE_DIR}/.git")
        execute_process(COMMAND "${GIT}" ls-files -- "*.cpp" "*.hpp" "*.h" "*.c"
                        WORKING_DIRECTORY "${SOURCE_DIR}" OUTPUT_VARIABLE listed
                        RESULT_VARIABLE status OUTPUT_STRIP_TRAILING_WHITESPACE)
        if(NOT status EQUAL 0)
            message(FATAL_ERROR "git ls-files failed in ${SOURCE_DIR}")
        endif()
        string(REPLACE "\n" ";" FILES "${listed}")
    else()
        file(GLOB_RECURSE FILES RELATIVE "${SOURCE_DIR}"
             "${SOURCE_DIR}/src/*.[ch]" "${SOURCE_DIR}/src/*.[ch]pp"
             "${SOURCE_DIR}/tests/*.[ch]" "${SOURCE_DIR}/tests/*.[ch]pp"
             "${SOURCE_DIR}/fuzz/*.[ch]" "${SOURCE_DIR}/fuzz/*.[ch]pp"
             "${SOURCE_DIR}/bench/*.[ch]" "${SOURCE_DIR}/bench/*.[ch]pp")
    endif()
endif()

list(LENGTH FILES count)
if(count EQUAL 0)
    message(FATAL_ERROR "no source files found in ${SOURCE_DIR}")
endif()
execute_process(COMMAND "${CLANG_FORMAT}" --dry-run --Werror --style=file ${FILES}
                WORKING_DIRECTORY "${SOURCE_DIR}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "Not formatted (see above). To format the tree: "
                        "git ls-files -z '*.cpp' '*.hpp' '*.h' '*.c' | xargs -0 clang-format -i")
endif()
message(STATUS "${count} files formatted as .clang-format says")
