#ifndef KEOLI_BENCH_FAKEASSETS_H
#define KEOLI_BENCH_FAKEASSETS_H

#include <cstdarg>
#include <cstdio>
#include <string>

namespace benchsupport
{

/// A log print hook dropping every message (the loaders ask for files a headless run does not have).
int quiet(std::FILE* stream, const char* format, std::va_list arguments);

/// Registers in the resource manager what the generator's table says file (its path as the table spells it)
/// holds, sizes only, without texture: an image under each of its names, or an animation of its frames. False for
/// a file of another kind or not in the table.
bool registerFake(const std::string& file);

} // namespace benchsupport

#endif
