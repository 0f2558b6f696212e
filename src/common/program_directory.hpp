#pragma once

#include <string>

namespace lum {

// The directory path with the platform's separator appended unless it ends in one.
std::string WithTrailingSeparator(std::string directory);

// The directory of the running executable, as the operating system reports it, with a
// trailing separator. DecideDataPlaces (data_places.hpp) says where its files lie.
std::string ProgramDirectory();

} // namespace lum
