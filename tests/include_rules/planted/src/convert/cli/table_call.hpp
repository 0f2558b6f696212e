// A command-line tool's own header: its tool includes it, nothing outside the tool may.
#include "convert/character_format.hpp"
#include "convert/cli/running_text_file.hpp"
