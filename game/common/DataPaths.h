#ifndef GAME_DATAPATHS_H
#define GAME_DATAPATHS_H

/// Every data file of the game lies below this folder, relative to the working directory.
inline constexpr const char* DataRoot = "../../../Data/";

#endif
