// keoli_datagen --out DIR [--jobs N]: writes the game's generated data tree below DIR.
#include "datagen/DataGenerator.h"

#include <cstdio>
#include <cstdlib>
#include <string>

// Parses the options and runs the generator over the standard asset table, exiting with 0 on
// success, 1 when the run fails and 2 on bad usage.
int main(int argc, char** argv)
{
    std::string out;
    int jobs = 1;
    for (int i = 1; i < argc; ++i)
    {
        const std::string argument = argv[i];
        if (argument == "--out" && i + 1 < argc)
            out = argv[++i];
        else if (argument == "--jobs" && i + 1 < argc)
            jobs = std::atoi(argv[++i]);
        else
        {
            std::fprintf(stderr, "usage: keoli_datagen --out DIR [--jobs N]\n");
            return 2;
        }
    }
    // atoi turns text such as "abc" into 0, so a non-numeric job count ends here too.
    if (out.empty() || jobs < 1)
    {
        std::fprintf(stderr, "usage: keoli_datagen --out DIR [--jobs N]\n");
        return 2;
    }
    return datagen::DataGenerator::run(datagen::AssetTable::standard(), out, jobs) ? 0 : 1;
}
