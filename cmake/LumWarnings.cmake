# One warnings target that every target links.
add_library(lum_warnings INTERFACE)
target_compile_options(lum_warnings INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
    -Wnon-virtual-dtor -Wold-style-cast -Woverloaded-virtual)
if(LUM_WERROR)
    target_compile_options(lum_warnings INTERFACE -Werror)
endif()
# GCC 12 at -O2 and above warns about "text" + std::string in the standard library's own
# code (GCC bug 105651); the warning says nothing about ours there.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(lum_warnings INTERFACE -Wno-restrict)
endif()

if(LUM_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer
                        -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()
