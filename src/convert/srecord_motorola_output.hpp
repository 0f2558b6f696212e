#pragma once

// Debian's libsrecord-dev ships the library's Motorola S-record writer but not its
// header (output/file/srecord.h). This declares the one member we call; the class is
// only ever used through the srecord::output interface it returns.
#include <srecord/output/file.h>

#include <string>

namespace srecord {

class output_file_motorola : public output_file {
public:
    static pointer create(const std::string& file_name);
};

} // namespace srecord
