#ifndef GAME_DATAPATHS_H
#define GAME_DATAPATHS_H

#include <string>

/// Every data file of the game lies below this folder, relative to the working directory.
inline constexpr const char* DataRoot = "../../../Data/";

/// relative, a file below DataRoot, as the game opens it.
inline std::string dataFile(const std::string& relative)
{
    return DataRoot + relative;
}

#endif
