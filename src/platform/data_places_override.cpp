/*
 * Holds one optional override of the data places, which AppDataPlaces prefers to the system's
 * answer; each scope saves the earlier value and restores it, so nested scopes must end in reverse
 * order.
 */
#include "platform/data_places_override.hpp"

#include <utility>

namespace lum {

namespace {

// Empty: no override, ask the system.
std::optional<DataPlaces>& Override()
{
    static std::optional<DataPlaces> places;
    return places;
}

} // namespace

DataPlaces AppDataPlaces() { return Override() ? *Override() : ThisProgramsDataPlaces(); }

ScopedDataPlaces::ScopedDataPlaces(DataPlaces places) : previous_(std::exchange(Override(), std::move(places))) {}

ScopedDataPlaces::~ScopedDataPlaces() { Override() = std::move(previous_); }

} // namespace lum
