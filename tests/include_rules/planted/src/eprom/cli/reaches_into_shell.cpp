// A command-line tool that reaches into the shell: the include check must refuse it.
#include "shell/main_window.hpp"
