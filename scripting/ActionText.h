#ifndef OMBEL_ACTIONTEXT_H
#define OMBEL_ACTIONTEXT_H

#include <istream>
#include <ostream>
#include <string>

namespace ombel
{

/// The value forms shared by the cutscene action readers and writers.
namespace actiontext
{

/// Reads the next word as a number; a word that is not one leaves value unchanged.
void readNumber(std::istream& stream, float& value);
void readNumber(std::istream& stream, int& value);
/// Reads the next word: true only for "1".
bool readOneFlag(std::istream& stream);
/// Reads the rest of the line (cut at "//"), trims it and keeps the text between its first and last double quote
/// (after a lone quote, the rest; without quotes, the whole trimmed text).
std::string readQuoted(std::istream& stream);
/// Writes "entityName" and the name on a line; nothing for an empty name.
void writeEntityName(std::ostream& stream, const std::string& name);
/// Writes "LOCAL" for 1, "WORLD" for any other basis.
void writeBasis(std::ostream& stream, int basis);
/// Reads a word: "LOCAL" gives 1, "WORLD" 0; any other word leaves basis unchanged.
void readBasis(std::istream& stream, int& basis);
/// Writes a tab, the key, a blank and the value in double quotes, on its own line.
void writeQuoted(std::ostream& stream, const char* key, const std::string& value);

} // namespace actiontext

} // namespace ombel

#endif
