// A window that reads the command-line tool's header: the include check must refuse it.
#include "convert/cli/table_call.hpp"
