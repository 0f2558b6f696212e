// The tool's header named from beside its folder, without the subsystem's name: the
// include check must refuse it all the same.
#include "cli/table_call.hpp"
