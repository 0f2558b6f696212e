# Checks that every include of the program's sources points the way the folders depend:
#   shell -> the subsystems -> platform -> common
# A subsystem (tables, mask, display, eprom, convert) includes only itself, platform and
# common; eprom and convert also read the tables. platform includes only common, common
# only itself. A command-line tool (the cli/ folder of a subsystem) is a program of its
# own on top of the subsystems, as the shell is for the windows: it may include any of
# them, but not shell/, and no file outside a cli/ folder includes one of its headers.
# An include is judged by the whole path of the header it names (found beside the file
# or from src/, ".." followed), not by its first folder alone. Model code (the files of lum_model, listed in MODEL_SOURCES, absolute or
# relative to SOURCE_DIR) includes no Qt header. Text crosses between std and Qt types
# only in platform/qt_adapters.hpp, so that its encoding is chosen in one place.
#
#   cmake -DSOURCE_DIR=<checkout> [-DMODEL_SOURCES=<file>] -P CheckIncludes.cmake

cmake_minimum_required(VERSION 3.25)

if(NOT SOURCE_DIR)
    message(FATAL_ERROR "SOURCE_DIR is not set")
endif()

set(allowed_common common)
set(allowed_platform platform common)
set(allowed_tables tables platform common)
set(allowed_mask mask platform common)
set(allowed_display display platform common)
set(allowed_eprom eprom tables platform common)
set(allowed_convert convert tables platform common)
set(allowed_shell shell tables mask display eprom convert platform common)
set(allowed_cli tables mask display eprom convert platform common)

set(faults "")
file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}/src"
     "${SOURCE_DIR}/src/*.hpp" "${SOURCE_DIR}/src/*.cpp")
foreach(source IN LISTS sources)
    string(REGEX MATCH "^[^/]+" folder "${source}")
    # The command-line folder a file is in, "" outside one: "convert/cli/".
    set(own_cli "")
    if(source MATCHES "^([^/]+/(.+/)?cli/)")
        set(own_cli "${CMAKE_MATCH_1}")
        set(folder cli)
    endif()
    if(NOT DEFINED allowed_${folder})
        list(APPEND faults "src/${source}: the folder ${folder}/ has no place in the layout")
        continue()
    endif()
    get_filename_component(source_dir "${source}" DIRECTORY)
    file(STRINGS "${SOURCE_DIR}/src/${source}" includes REGEX "^[ \t]*#[ \t]*include[ \t]+\"")
    foreach(line IN LISTS includes)
        if(NOT line MATCHES "\"([^\"]+)\"")
            continue()
        endif()
        # The whole path of the header, as the compiler finds it: beside the file first,
        # then from src/; ".." steps are followed.
        set(path "${CMAKE_MATCH_1}")
        if(EXISTS "${SOURCE_DIR}/src/${source_dir}/${path}")
            set(path "${source_dir}/${path}")
        endif()
        cmake_path(NORMAL_PATH path)
        string(STRIP "${line}" line)
        if(NOT path MATCHES "/")
            continue()
        endif()
        if(path MATCHES "^\\.\\./")
            list(APPEND faults "src/${source}: ${path} lies outside src/ (${line})")
            continue()
        endif()
        string(REGEX MATCH "^[^/]+" target "${path}")
        if(NOT target IN_LIST allowed_${folder})
            list(APPEND faults "src/${source}: ${folder}/ must not include ${target}/ (${line})")
        elseif(path MATCHES "^([^/]+/(.+/)?cli/)" AND NOT CMAKE_MATCH_1 STREQUAL own_cli)
            list(APPEND faults "src/${source}: only ${CMAKE_MATCH_1} itself includes ${CMAKE_MATCH_1} (${line})")
        endif()
    endforeach()
endforeach()

set(text_conversion
    "((from|to)Std(W|U16|U32)?String|from(Utf8|Latin1|Local8Bit))[ \t]*\\(")
foreach(source IN LISTS sources)
    if(source STREQUAL "platform/qt_adapters.hpp")
        continue()
    endif()
    file(READ "${SOURCE_DIR}/src/${source}" text)
    string(REGEX MATCHALL "${text_conversion}" conversions "${text}")
    if(conversions)
        list(TRANSFORM conversions REPLACE "[ \t]*\\($" "")
        list(REMOVE_DUPLICATES conversions)
        list(JOIN conversions ", " conversions)
        list(APPEND faults "src/${source}: converts text past platform/qt_adapters.hpp (${conversions})")
    endif()
endforeach()

if(MODEL_SOURCES AND EXISTS "${MODEL_SOURCES}")
    file(READ "${MODEL_SOURCES}" model)
    string(REPLACE ";" "\n" model "${model}")
    string(REGEX MATCHALL "[^\n]+" model "${model}")
    foreach(source IN LISTS model)
        if(NOT IS_ABSOLUTE "${source}")
            set(source "${SOURCE_DIR}/${source}")
        endif()
        if(EXISTS "${source}")
            file(STRINGS "${source}" qt REGEX "^[ \t]*#[ \t]*include[ \t]+<Q")
            if(qt)
                list(APPEND faults "${source}: model code includes Qt (${qt})")
            endif()
        endif()
    endforeach()
endif()

if(faults)
    list(JOIN faults "\n  " text)
    message(FATAL_ERROR "Includes that point the wrong way:\n  ${text}")
endif()
message(STATUS "Includes follow the folder layout (${CMAKE_CURRENT_LIST_FILE})")
