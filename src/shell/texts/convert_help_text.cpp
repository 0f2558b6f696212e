// Build step: turns a UTF-8 help text of the repository (LF line ends) into the file the
// program reads: Windows-1252 with CR LF line ends, replaced whole so that an interrupted
// build leaves the old text or the new one.
#include "common/atomic_file.hpp"
#include "common/cp1252.hpp"
#include "common/file_read.hpp"
#include "shell/help_text_file.hpp"

#include <cstdint>
#include <iostream>
#include <span>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "Aufruf: convert-help-text QUELLE.txt ZIEL.txt\n";
        return 2;
    }
    try {
        const lum::FileImage source = lum::ReadWholeFile(argv[1], lum::kHelpTextSizeLimit);
        std::string withCrLf;
        for (const std::uint8_t c : source.bytes) {
            if (c == '\r')
                continue;
            if (c == '\n')
                withCrLf += '\r';
            withCrLf += static_cast<char>(c);
        }
        const auto encoded = lum::Utf8ToCp1252(withCrLf);
        if (!encoded.lossless) {
            std::cerr << "convert-help-text: " << argv[1] << " enthält Zeichen außerhalb von Windows-1252.\n";
            return 1;
        }
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(encoded.bytes.data());
        lum::ReplaceFileAtomically(argv[2], std::span(bytes, encoded.bytes.size()));
    } catch (const lum::LumError& error) {
        std::cerr << "convert-help-text: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
