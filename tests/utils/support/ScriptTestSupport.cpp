/*
 * Implements the scriptable Node that tests load and print, and the fixture that prepares the
 * shared logger and script loader for them. Node handles two keys itself and passes the others to
 * its base, and it owns the children it is given. The fixture's constructor installs a print hook,
 * registers Node and makes a scratch folder, and its destructor undoes all three. Logged text
 * gathers in one namespace-level string, which each new fixture empties.
 */
#include "support/ScriptTestSupport.h"

#include "utils/ScriptLoader.h"
#include "utils/TextBlock.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace testsupport
{

int Node::liveCount = 0;

namespace
{
std::string collected;

int collect(std::FILE*, const char* format, std::va_list arguments)
{
    char buffer[1024];
    // vsnprintf cuts the text to 1023 characters but returns the full length, so a longer message
    // is collected shortened while its whole length is reported.
    const int written = std::vsnprintf(buffer, sizeof buffer, format, arguments);
    collected += buffer;
    return written;
}
} // namespace

Node::Node()
{
    ++liveCount;
}

Node::Node(const Node& other)
    : tools::Scriptable(other), speed(other.speed), label(other.label), childNames(other.childNames)
{
    // clone() comes through here, so copies must be counted too or the destructor would take the
    // count below zero.
    ++liveCount;
    // The children are held by unique_ptr and cannot be shared, so each is cloned and the copy
    // owns its own tree.
    for (const auto& child : other.children)
        children.emplace_back(child->clone());
}

Node::~Node()
{
    --liveCount;
}

void Node::setAttribute(const std::string& key, const std::string& value)
{
    if (key == "speed")
        speed = value;
    else if (key == "label")
        label = value;
    else
        tools::Scriptable::setAttribute(key, value);
}

void Node::addChild(const std::string& childName, std::unique_ptr<tools::Scriptable> child)
{
    // childNames and children grow together, so one index fits both.
    childNames.push_back(childName);
    children.push_back(std::move(child));
}

void Node::read(std::istream& stream)
{
    while (tools::readAttributeOrChild(stream, *this))
    {
    }
    std::string closing;
    // Takes the closing brace that readAttributeOrChild leaves behind. If it stayed, the parent
    // would take it for its own end and stop early.
    tools::getLine(stream, closing);
}

void Node::print(std::ostream& stream) const
{
    printHeader(stream);
    if (!getObjectName().empty())
        stream << "objectName " << getObjectName() << '\n';
    if (!speed.empty())
        stream << "speed " << speed << '\n';
    if (!label.empty())
        stream << "label " << label << '\n';
    for (const auto& child : children)
        child->print(stream);
    printUnknownAttributes(stream, 1);
    printUnknownBlocks(stream);
    printFooter(stream);
}

ScriptFixture::ScriptFixture() : m_workingDirectory(std::filesystem::current_path())
{
    collected.clear();
    tools::Logger::getInstance()->setPrintHook(collect);
    tools::ScriptLoader::getInstance()->getClassFactory().add("Node", std::make_unique<Node>(), true);
    // mkdtemp replaces the six X in place, so the pattern has to be a writable string.
    std::string pattern = (std::filesystem::temp_directory_path() / "keoli-scripts-XXXXXX").string();
    m_directory = ::mkdtemp(pattern.data());
}

ScriptFixture::~ScriptFixture()
{
    // The loader goes while the hook is still set, so anything it logs on the way out is
    // collected.
    tools::ScriptLoader::destroyInstance();
    tools::Logger::getInstance()->setPrintHook(nullptr);
    std::error_code ignored;
    // The working directory is restored before the removal, so the process does not stay in a
    // deleted folder. The overloads with an error code keep a failure from throwing out of the
    // destructor.
    std::filesystem::current_path(m_workingDirectory, ignored);
    std::filesystem::remove_all(m_directory, ignored);
}

std::string ScriptFixture::write(const std::string& name, const std::string& text) const
{
    // The temporary stream closes at the end of the statement, so the text is in the file before
    // the path is returned.
    std::ofstream(path(name)) << text;
    return path(name);
}

const std::string& ScriptFixture::messages()
{
    return collected;
}

std::string savedText(const tools::Scriptable& object, const std::string& path)
{
    std::ostringstream printed;
    object.print(printed);
    if (!tools::saveIndented(printed.str(), path))
        return std::string();
    std::ifstream file(path);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

} // namespace testsupport
