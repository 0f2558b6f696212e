#pragma once

#include "common/data_places.hpp"

#include <optional>
#include <string>

namespace lum {

// The places the windows look their files up in: those of the running program
// (ThisProgramsDataPlaces), unless a test has put others in their place.
// Throws LumError when the program's places cannot be found.
DataPlaces AppDataPlaces();

// Puts `places` in place of the program's for the lifetime of this object.
class ScopedDataPlaces {
public:
    explicit ScopedDataPlaces(DataPlaces places);
    ~ScopedDataPlaces();
    ScopedDataPlaces(const ScopedDataPlaces&) = delete;
    ScopedDataPlaces& operator=(const ScopedDataPlaces&) = delete;

private:
    std::optional<DataPlaces> previous_;
};

// Every place in `directory`, as for a program run from its build tree.
class ScopedProgramDirectory : public ScopedDataPlaces {
public:
    explicit ScopedProgramDirectory(std::string directory)
        : ScopedDataPlaces(DataPlaces::inOneDirectory(std::move(directory)))
    {}
};

} // namespace lum
