// Feeds arbitrary bytes to the script loader as a script file.
#include "fuzz/FuzzSupport.h"
#include "utils/Logger.h"
#include "utils/ScriptLoader.h"
#include "utils/Scriptable.h"
#include "utils/TextBlock.h"

#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace
{

/// A class that reads its own block item by item, and prints itself back.
class Node : public tools::Scriptable
{
public:
    Node* clone() const override { return new Node(*this); }
    void read(std::istream& stream) override
    {
        while (tools::readAttributeOrChild(stream, *this))
        {
        }
        std::string closing;
        tools::getLine(stream, closing);
    }
    void addChild(const std::string&, std::unique_ptr<tools::Scriptable> child) override
    {
        std::ostringstream printed;
        child->print(printed);
    }
    void print(std::ostream& stream) const override
    {
        printHeader(stream);
        printUnknownAttributes(stream, 1);
        printUnknownBlocks(stream);
        printFooter(stream);
    }
};

int gadget;

void* makeGadget(const char*)
{
    return &gadget;
}

void setGadget(void*, const char*, const char*) {}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::enterScratchDirectory();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (!fuzzsupport::writeScriptInput(data, size, "input.txt"))
        return 0;
    std::ofstream("other.txt", std::ios::trunc) << "template Node t\n{\nk v\n}\nNode\n{\n}\n";

    tools::ScriptLoader* loader = tools::ScriptLoader::getInstance();
    loader->getClassFactory().add("Node", std::make_unique<Node>(), true);
    loader->registerFactoryFunction("Gadget", makeGadget);
    loader->registerAttributeHandler("Gadget", setGadget);

    if (std::unique_ptr<tools::Scriptable> object = loader->loadFile("input.txt"))
    {
        std::ostringstream printed;
        object->print(printed);
        // A file that could not be written is not read back (it would be the last input's).
        if (tools::saveIndented(printed.str(), "saved.txt"))
            loader->loadFile("saved.txt");
    }
    tools::ScriptLoader::destroyInstance();
    return 0;
}
