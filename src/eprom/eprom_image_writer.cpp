#include "eprom/eprom_image_writer.hpp"

namespace lum {

EpromImageWriter::EpromImageWriter(std::filesystem::path target) : file_(std::move(target)) {}

void EpromImageWriter::commit()
{
    file_.write(buffer_.bytes());
    file_.commit();
}

} // namespace lum
