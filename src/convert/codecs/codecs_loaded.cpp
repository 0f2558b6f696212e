#include "convert/codecs/codec_table.hpp"

#include "common/lum_error.hpp"
#include "common/program_directory.hpp"
#include "common/quoted.hpp"

#include <filesystem>
#include <mutex>
#include <string>

#include <dlfcn.h>

namespace lum {
namespace {

// The build puts the module where it is installed, seen from the programs' directory
// (LUM_CODECS_DIRECTORY is relative to it), so one rule finds it in both places. The
// place comes from the program's own location only, never from the environment.
std::string ModulePath()
{
    return (std::filesystem::path(ProgramDirectory()) / LUM_CODECS_DIRECTORY / "lum-codecs.so")
        .lexically_normal()
        .string();
}

[[noreturn]] void NotLoadable(const std::string& path, const std::string& why)
{
    throw LumError("Die Programmbibliothek " + Quoted(path)
                   + " für Schriften, PNG- und GIF-Bilder und HEX-Dateien lässt sich nicht laden (" + why
                   + "). Bitte installieren Sie LUM erneut.");
}

[[noreturn]] void NotLoadable(const std::string& path, const char* loaderMessage)
{
    NotLoadable(path, std::string(loaderMessage != nullptr ? loaderMessage : "Grund unbekannt"));
}

const CodecTable* Load()
{
    const std::string path = ModulePath();
    std::error_code error;
    if (!std::filesystem::exists(path, error))
        NotLoadable(path, std::string("sie fehlt"));
    void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (module == nullptr)
        NotLoadable(path, ::dlerror());
    using Entry = const CodecTable* (*)();
    const auto entry = reinterpret_cast<Entry>(::dlsym(module, "LumCodecTable"));
    if (entry == nullptr)
        NotLoadable(path, ::dlerror());
    return entry(); // the module stays loaded for the rest of the run
}

} // namespace

const CodecTable& Codecs()
{
    static std::mutex mutex;
    static const CodecTable* table = nullptr;
    const std::lock_guard lock(mutex);
    if (table == nullptr)
        table = Load(); // a failed load is tried again at the next use
    return *table;
}

} // namespace lum
