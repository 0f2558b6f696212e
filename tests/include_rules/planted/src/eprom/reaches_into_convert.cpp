// An image file that reaches into another subsystem: the include check must refuse it.
#include "convert/eprom_dump.hpp"
