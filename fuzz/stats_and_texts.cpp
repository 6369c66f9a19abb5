// Feeds arbitrary bytes to the stat store's reader (its text must then read back to itself) and, as a file, to the
// text manager's languages and texts readers.
#include "fuzz/FuzzSupport.h"
#include "scripting/StatManager.h"
#include "scripting/TextManager.h"
#include "utils/Logger.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace
{

std::string writtenStore()
{
    std::ostringstream text;
    ombel::StatManager::getInstance()->write(text);
    return text.str();
}

void readStore(const std::string& text)
{
    std::istringstream stream(text);
    ombel::StatManager::getInstance()->read(stream);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::enterScratchDirectory();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);

    readStore(text);
    const std::string first = writtenStore();
    readStore(first);
    const std::string second = writtenStore();
    if (first != second)
    {
        std::fprintf(stderr, "stat store text does not read back:\n%s\n---\n%s\n", first.c_str(), second.c_str());
        std::abort();
    }

    // Category files named by the input are read from the scratch directory only: no path separators, and no
    // character references that could spell one.
    if (text.find_first_of("/\\") != std::string::npos || text.find("&#") != std::string::npos)
        return 0;
    std::ofstream("input.xml", std::ios::binary | std::ios::trunc) << text;
    ombel::TextManager& texts = ombel::TextManager::getInstance();
    static_cast<void>(texts.loadLanguages("input.xml", ""));
    static_cast<void>(texts.loadTexts("fuzz", "input.xml", ""));
    static_cast<void>(texts.getText("fuzz", 0));
    return 0;
}
