/*
 * Collects a run's bytes in memory and puts them on disk in one replacement.
 */
#include "eprom/eprom_image_writer.hpp"

namespace lum {

EpromImageWriter::EpromImageWriter(std::filesystem::path target, const FileCalls& calls)
    : file_(std::move(target), calls)
{}

void EpromImageWriter::commit()
{
    file_.write(buffer_.bytes());
    file_.commit();
}

} // namespace lum
