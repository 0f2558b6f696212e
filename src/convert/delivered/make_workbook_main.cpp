// lum-make-workbook: writes the delivered character workbook from the glyph sources.
//
//   lum-make-workbook [--if-missing] GLYPH_DIRECTORY OUTPUT_FILE
//
// With --if-missing an existing OUTPUT_FILE is left alone: the build runs this on every
// build, and the file beside the program may hold a user's characters.

#include "convert/delivered/delivered_workbook.hpp"
#include "tables/workbook_file.hpp"

#include <cstring>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace {

int Usage()
{
    std::cerr << "Aufruf: lum-make-workbook [--if-missing] GLYPHENORDNER AUSGABEDATEI\n";
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    bool ifMissing = false;
    std::vector<std::string> paths;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--if-missing") == 0)
            ifMissing = true;
        else if (argv[i][0] == '-')
            return Usage();
        else
            paths.emplace_back(argv[i]);
    }
    if (paths.size() != 2)
        return Usage();
    const std::string& glyphDirectory = paths[0];
    const std::string& output = paths[1];

    try {
        // The sources are read on every build, so a mistake in them shows at once.
        const auto sheets = lum::DeliveredSheets(lum::ReadGlyphSources(glyphDirectory));
        if (ifMissing && std::filesystem::exists(output)) {
            std::cout << output << " ist vorhanden und bleibt unverändert.\n";
            return 0;
        }
        const auto bytes = lum::WorkbookDocument::createBiff5(sheets).toBytes();
        if (!ifMissing) {
            lum::ReplaceFileAtomically(output, bytes);
            return 0;
        }
        if (!lum::CreateFileAtomically(output, bytes))
            std::cout << output << " ist vorhanden und bleibt unverändert.\n";
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "lum-make-workbook: " << error.what() << '\n';
        return 1;
    }
}
