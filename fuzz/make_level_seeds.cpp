// Writes the generated level files into a folder as seeds of the level-section fuzz target: the level list
// ("generated_levels") and each section's file ("<section>.section.txt"), as the data generator writes them.
//   make_level_seeds <folder>
#include "datagen/LevelProducer.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace
{

bool writeText(const std::filesystem::path& file, const std::string& text)
{
    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    stream << text;
    return static_cast<bool>(stream);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: make_level_seeds <folder>\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    bool written = writeText(folder / "generated_levels", datagen::LevelProducer::listText());
    for (const std::string& section : datagen::LevelProducer::sectionNames())
        written =
            writeText(folder / (section + ".section.txt"), datagen::LevelProducer::sectionText(section)) && written;
    if (!written)
    {
        std::fprintf(stderr, "could not write the seeds into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
