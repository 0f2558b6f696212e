// A mask file that reaches up into the shell: the include check must refuse it.
#include "shell/main_window.hpp"
