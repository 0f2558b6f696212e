// A command-line tool on top of the subsystems: the include check lets it read them.
#include "convert/eprom_dump.hpp"
#include "eprom/eprom_run.hpp"
