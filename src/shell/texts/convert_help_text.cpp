// Build step: turns a UTF-8 help text of the repository (LF line ends) into the file the
// program reads: Windows-1252 with CR LF line ends.
#include "common/cp1252.hpp"

#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: convert-help-text SOURCE.txt TARGET.txt\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::cerr << "cannot read " << argv[1] << "\n";
        return 1;
    }
    const std::string utf8((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string withCrLf;
    for (char c : utf8) {
        if (c == '\r')
            continue;
        if (c == '\n')
            withCrLf += '\r';
        withCrLf += c;
    }
    const auto encoded = lum::Utf8ToCp1252(withCrLf);
    if (!encoded.lossless) {
        std::cerr << argv[1] << ": characters outside Windows-1252\n";
        return 1;
    }
    const std::string temporary = std::string(argv[2]) + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << encoded.bytes;
        if (!out) {
            std::cerr << "cannot write " << temporary << "\n";
            return 1;
        }
    }
    if (std::rename(temporary.c_str(), argv[2]) != 0) {
        std::cerr << "cannot rename to " << argv[2] << "\n";
        return 1;
    }
    return 0;
}
