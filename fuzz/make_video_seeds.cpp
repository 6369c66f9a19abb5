// Writes the seeds of the video reader's fuzz target into a folder: the video layer's test fixtures.
//   make_video_seeds <folder>
#include "support/VideoFixtures.h"

#include <cstdio>
#include <filesystem>

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: make_video_seeds <folder>\n");
        return 2;
    }
    std::error_code error;
    std::filesystem::create_directories(argv[1], error);
    if (!videofixtures::writeSeeds(argv[1]))
    {
        std::fprintf(stderr, "could not write the seeds into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
