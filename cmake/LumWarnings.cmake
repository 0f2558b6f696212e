# One warnings target that every target links.
add_library(lum_warnings INTERFACE)
target_compile_options(lum_warnings INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
    -Wnon-virtual-dtor -Wold-style-cast -Woverloaded-virtual)
if(LUM_WERROR)
    target_compile_options(lum_warnings INTERFACE -Werror)
endif()

if(LUM_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer
                        -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()
