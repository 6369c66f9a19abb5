// keoli_frame_figures FRAME-TIMES.TSV: the per-state figures of a driver run's frame times as a Markdown table.
// A last row cut short (a run stopped while writing it) is left out with a note on the standard error. Exit code 2
// for bad arguments or a file that does not read.
#include "tests/e2e/FrameFigures.h"

#include <cstdio>
#include <fstream>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: keoli_frame_figures FRAME-TIMES.TSV\n");
        return 2;
    }
    std::ifstream stream(argv[1]);
    e2e::FrameFigures figures;
    std::string error;
    if (!stream || !figures.read(stream, error))
    {
        std::fprintf(stderr, "keoli_frame_figures: %s: %s\n", argv[1], stream ? error.c_str() : "cannot read");
        return 2;
    }
    if (!figures.note().empty())
        std::fprintf(stderr, "keoli_frame_figures: %s: %s\n", argv[1], figures.note().c_str());
    std::fputs(figures.table().c_str(), stdout);
    return 0;
}
