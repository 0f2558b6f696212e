// One tool that reads another tool's header: the include check must refuse it.
#include "convert/cli/table_call.hpp"
