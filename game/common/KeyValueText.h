#ifndef GAME_KEYVALUETEXT_H
#define GAME_KEYVALUETEXT_H

#include <string>

// The level list and the level-section files: a whole file read as text, where the value of a key is the text
// after the first "key=" up to the next ";". No trimming, no escaping, no line structure.

/// The largest element or screen count a file may give; a larger one is refused.
inline constexpr int MaxListCount = 4096;

/// The whole file as text, its path used unchanged; empty when it cannot be read or is a directory.
std::string readFileToString(const std::string& path);
/// The text after the first occurrence of key followed by "=", up to the next ";"; "NULL" when the key is absent
/// or no ";" follows.
std::string getValue(const std::string& text, const std::string& key);
/// Whether text gives key a value: "key=" followed, somewhere after it, by ";".
bool hasValue(const std::string& text, const std::string& key);
/// getValue read as a decimal number: optional sign and leading digits, else 0; limited to the range of int.
int getIntValue(const std::string& text, const std::string& key);
/// getIntValue for a count of list entries: a negative count gives 0, one above MaxListCount is refused with a
/// log line and gives 0.
int getCountValue(const std::string& text, const std::string& key);
/// The decimal text of value ("%d").
std::string intToString(int value);

#endif
