#pragma once

// Debian's libsrecord-dev ships the library's Motorola S-record reader but not its header
// (input/file/srecord.h). This declares the one member we call; the class is only ever
// used through the srecord::input interface it returns.
#include <srecord/input/file.h>

#include <string>

namespace srecord {

class input_file_motorola : public input_file {
public:
    static pointer create(const std::string& file_name);
};

} // namespace srecord
