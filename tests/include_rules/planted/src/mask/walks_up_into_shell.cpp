// A path that starts in the mask's own folder and climbs into the shell: the include
// check must follow it and refuse it.
#include "mask/../shell/main_window.hpp"
