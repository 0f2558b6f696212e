# The user's data directory of an installed LUM, as the program finds it
# (common/data_places.cpp): $XDG_DATA_HOME/lum, or ~/.local/share/lum. An install into
# a prefix under the user's own data directory, such as ~/.local, puts the delivered
# workbook where the user's workbook lives: it must neither replace nor remove that.

# Sets `result` to the real path of the user's data directory of LUM, or to "" without
# an absolute XDG_DATA_HOME or HOME.
function(lum_user_data_directory result)
    if(IS_ABSOLUTE "$ENV{XDG_DATA_HOME}")
        set(directory "$ENV{XDG_DATA_HOME}/lum")
    elseif(IS_ABSOLUTE "$ENV{HOME}")
        set(directory "$ENV{HOME}/.local/share/lum")
    else()
        set(${result} "" PARENT_SCOPE)
        return()
    endif()
    file(REAL_PATH "${directory}" directory)
    set(${result} "${directory}" PARENT_SCOPE)
endfunction()

# True in `result` when `file` lies in the user's data directory of LUM.
function(lum_is_users_file file result)
    lum_user_data_directory(user)
    get_filename_component(directory "${file}" DIRECTORY)
    file(REAL_PATH "${directory}" directory)
    if(user AND directory STREQUAL user)
        set(${result} TRUE PARENT_SCOPE)
    else()
        set(${result} FALSE PARENT_SCOPE)
    endif()
endfunction()
