/*
 * Reads script text into Scriptable objects. A block is a header line, a "{" line and the lines
 * down to "}"; the header's first word picks a template to clone, a registered class or a factory
 * function, in that order. loadFileBlock reads a whole file and the files its dependency lines
 * name, while readObject and readBlock serve callers that already hold a stream. All of them meet
 * in readHeaderBlock, which lets a registered class read its own lines and sends the rest through
 * readGenericBlock. The registries are shared under m_lock, which nested calls take again, so it
 * must be re-entrant.
 */
#include "utils/ScriptLoader.h"

#include "utils/Logger.h"
#include "utils/ScopedLock.h"
#include "utils/StreamMark.h"
#include "utils/StringFunctions.h"
#include "utils/TextBlock.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

namespace tools
{

namespace
{

void reportUnreadableFile(const std::string& path)
{
    Logger::print(stderr, "Error while loading script file %s\n", path.c_str());
}

/// Passes over a block whose "{" line has been read, counting lines that are exactly "{" or "}".
void skipBlock(std::istream& stream)
{
    int depth = 1;
    std::string line;
    while (depth >= 1 && hasMoreLines(stream))
    {
        getLine(stream, line, false);
        trim(line);
        if (line == "}")
            --depth;
        else if (line == "{")
            ++depth;
    }
}

/// The name of the file a dependency line names: the text between the first and last double quotes when
/// there are any, else the word after the keyword.
std::string dependencyName(const std::string& line)
{
    const std::string::size_type lower = line.find("dependency");
    const std::string::size_type upper = line.find("Dependency");
    // The spelling that is absent gives npos, the largest value, so min picks the one present.
    // With neither, substr would throw std::out_of_range, so the caller tests isDependencyLine
    // first.
    std::string rest = line.substr(std::min(lower, upper));
    trim(rest);

    std::string name;
    const std::string::size_type firstQuote = rest.find('"');
    if (firstQuote != std::string::npos)
    {
        const std::string::size_type lastQuote = rest.rfind('"');
        if (lastQuote > firstQuote)
            name = rest.substr(firstQuote + 1, lastQuote - firstQuote - 1);
    }
    else
    {
        // For "dependency a.txt b" the blanks are at 10 and 16, giving 16 - 10 - 1 = 5 characters,
        // a.txt. Without a second blank the count is huge and substr stops at the end.
        const std::string::size_type blank = rest.find(' ');
        if (blank != std::string::npos)
            name = rest.substr(blank + 1, rest.find(' ', blank + 1) - blank - 1);
    }
    return trim(name);
}

bool isDependencyLine(const std::string& line)
{
    return line.find("dependency") != std::string::npos || line.find("Dependency") != std::string::npos;
}

/// Identifies a file across different spellings of its path.
std::string fileKey(const std::string& path)
{
    std::error_code error;
    // Links and dot segments are resolved, so a.txt and ./a.txt give one key for an existing file;
    // on an error the path as spelled is the key.
    const std::filesystem::path canonical = std::filesystem::weakly_canonical(path, error);
    return error ? path : canonical.string();
}

} // namespace

std::unique_ptr<Scriptable> ScriptLoader::loadFile(const std::string& path)
{
    const ScopedLock guard(&m_lock);
    // Null when the file's last block declared a template, because m_templates owns that object
    // and the Block only points at it.
    return std::move(loadFileBlock(path).owned);
}

ScriptLoader::Block ScriptLoader::loadFileBlock(const std::string& path)
{
    Block result;
    std::error_code error;
    const std::string key = fileKey(path);
    // A file already being loaded higher up the dependency chain would recurse forever.
    if (std::filesystem::is_directory(path, error) || m_filesBeingLoaded.count(key) != 0)
    {
        reportUnreadableFile(path);
        return result;
    }
    std::ifstream file(path);
    if (!file)
    {
        reportUnreadableFile(path);
        return result;
    }

    m_filesBeingLoaded.insert(key);
    std::vector<std::string> dependencies;
    std::string previous;
    while (hasMoreLines(file))
    {
        previous = readObjectBlock(file, result, previous);
        if (isDependencyLine(previous))
        {
            // Loaded on the spot, so templates the dependency declares are ready for the blocks
            // that follow. A plain object it makes dies with the temporary Block, but its file
            // stays recorded.
            const std::string name = dependencyName(previous);
            recordDependency(name, loadFileBlock(name));
            dependencies.push_back(name);
        }
        if (result.object && result.object->isTemplate())
            m_sourceFiles.emplace(result.object->getTemplateName(), path);
    }
    // Erased once read, so a later load of the same file works; the set bars a file from loading
    // itself, directly or through others.
    m_filesBeingLoaded.erase(key);

    // The object may come after the dependency lines, so their names wait until the end of the
    // file.
    if (result.object)
    {
        for (const std::string& dependency : dependencies)
            result.object->addDependency(dependency);
    }
    return result;
}

void ScriptLoader::recordDependency(const std::string& fileName, const Block& loaded)
{
    if (!loaded.object)
        return;
    const Scriptable& object = *loaded.object;
    m_sourceFiles.emplace(object.isTemplate() ? object.getTemplateName() : object.getClassName(), fileName);
}

std::string ScriptLoader::readObject(std::istream& stream, std::unique_ptr<Scriptable>& result,
                                     const std::string& previousLine, bool* made)
{
    const ScopedLock guard(&m_lock);
    Block block;
    block.owned = std::move(result);
    block.object = block.owned.get();
    const std::string line = readObjectBlock(stream, block, previousLine);
    result = std::move(block.owned);
    // made is set to true or left alone; the caller has to clear it beforehand.
    if (made && block.consumed)
        *made = true;
    return line;
}

// The stream must stand just past the block's "{" line, as it does when readObjectBlock calls
// readHeaderBlock.
std::unique_ptr<Scriptable> ScriptLoader::readBlock(std::istream& stream, const std::string& header, bool* made)
{
    const ScopedLock guard(&m_lock);
    Block block = readHeaderBlock(stream, header);
    if (made && block.consumed)
        *made = true;
    return std::move(block.owned);
}

std::string ScriptLoader::readObjectBlock(std::istream& stream, Block& result, const std::string& previousLine)
{
    std::string line;
    getLine(stream, line, false);
    trim(line);
    if (startsWith(line, "{") && !previousLine.empty())
    {
        result = readHeaderBlock(stream, previousLine);
        // An unconsumed block falls through to return its "{" line, which tells the caller that
        // the header was not used and the block's lines are still unread.
        if (result.consumed)
            return std::string();
    }
    return line;
}

ScriptLoader::Block ScriptLoader::readHeaderBlock(std::istream& stream, const std::string& header)
{
    Block block;
    std::vector<std::string> words = split(" ", header);
    // For "template Button Red" the keyword is dropped, leaving Button as the base and Red as the
    // new template's name.
    const bool declaring = !words.empty() && words.front() == "template";
    if (declaring)
        words.erase(words.begin());
    if (words.empty())
    {
        if (declaring)
        {
            skipBlock(stream);
            block.consumed = true;
        }
        return block;
    }

    std::string typeWord = trim(words[0]);
    std::string secondWord = words.size() > 1 ? trim(words[1]) : std::string();

    // Templates are asked first, so a template hides a class of the same name.
    std::unique_ptr<Scriptable> object = m_templates.instantiate(typeWord);
    bool generic = object != nullptr;
    void* madeObject = nullptr;
    if (!object)
        object = m_classes.instantiate(typeWord);
    if (!object)
    {
        madeObject = makeByFunction(typeWord, secondWord);
        generic = madeObject != nullptr;
    }
    if (!object && !madeObject)
    {
        // An unknown template base is passed over; the lines of any other unknown block stay for the caller.
        if (declaring)
        {
            skipBlock(stream);
            block.consumed = true;
        }
        return block;
    }
    block.consumed = true;

    if (object)
    {
        object->setClassName(resolveClassName(typeWord));
        if (generic)
            object->setTemplateName(words.size() > 1 ? secondWord : typeWord);
        if (words.size() > 1)
            object->setAttribute(typeWord, secondWord);
        object->onReadBegin();
    }

    if (object && !generic)
        object->read(stream);
    else
        readGenericBlock(stream, object.get(), madeObject, typeWord);

    // What a factory function made is not held as a Scriptable, so the block is consumed but
    // carries no object.
    if (!object)
        return block;
    object->onReadEnd();

    if (declaring)
    {
        declareTemplate(block, std::move(object), typeWord, secondWord);
        return block;
    }
    block.owned = std::move(object);
    block.object = block.owned.get();
    return block;
}

void ScriptLoader::readGenericBlock(std::istream& stream, Scriptable* object, void* madeObject,
                                    const std::string& typeWord)
{
    // Lines are handled one behind the reading, so that a header is known to open a block when the next
    // line is its "{".
    std::string previous;
    // For the lines "x 5" and "}", the first pass reads "x 5", the second reads "}" and sets x to
    // 5, and the third finds "}" in previous and returns.
    for (;;)
    {
        const StreamMark mark(stream);
        // The end of the stream still gets one pass, with an empty line, so the pending line is
        // not lost.
        const bool ended = !hasMoreLines(stream);
        Block child;
        std::string line;
        if (!ended)
            line = readObjectBlock(stream, child, previous);
        if (startsWith(previous, "}"))
        {
            // Noticing the "}" took reading one line too many; going back hands that line to the
            // caller.
            mark.restore();
            return;
        }

        if (child.consumed)
        {
            if (child.owned && object)
            {
                const std::vector<std::string> words = split(" ", previous);
                std::string name = words.size() > 1 ? words[1] : words[0];
                object->addChild(trim(name), std::move(child.owned));
            }
        }
        else if (startsWith(line, "{") && !previous.empty())
        {
            // A nested block of a class nobody registered: keep it whole instead of reading its "}" as ours.
            std::string word, name;
            splitFirstWord(previous, word, name);
            if (object)
                object->keepUnknownBlock(stream, word, name);
            else
                skipBlock(stream);
            // Without this the "{" would become previous and be handled as an attribute line.
            line.clear();
        }
        else if (!previous.empty())
        {
            std::string key, value;
            if (!splitFirstWord(previous, key, value))
            {
                Logger::print(stderr, "Error while loading script : unable to extract key value pair\n");
            }
            else
            {
                // A factory-made object gets its attributes through the handler of its class; with
                // none registered they are dropped.
                if (object)
                    object->setAttribute(key, value);
                else
                    callAttributeHandler(typeWord, key, madeObject, value);
            }
        }

        if (ended)
            return;
        previous = line;
    }
}

std::string ScriptLoader::resolveClassName(const std::string& typeWord) const
{
    // Declarations never let a chain return to itself, so this ends.
    std::string name = typeWord;
    // With Red made from Button and Crimson from Red, Crimson leads to Red, then Button, which has
    // no base and is the answer.
    for (auto base = m_templateBases.find(name); base != m_templateBases.end(); base = m_templateBases.find(name))
        name = base->second;
    return name;
}

bool ScriptLoader::chainContains(const std::string& typeWord, const std::string& name) const
{
    std::string link = typeWord;
    for (;;)
    {
        // Testing the start itself also refuses a template named after its own base.
        if (link == name)
            return true;
        const auto base = m_templateBases.find(link);
        if (base == m_templateBases.end())
            return false;
        link = base->second;
    }
}

void ScriptLoader::declareTemplate(Block& block, std::unique_ptr<Scriptable> object, const std::string& typeWord,
                                   const std::string& name)
{
    if (name.empty())
    {
        Logger::print(stderr, "Error while loading script : template %s has no name\n", typeWord.c_str());
        return;
    }
    // The first declaration of a name stays; the new object is destroyed on return and
    // block.object remains null.
    if (m_templates.contains(name))
        return;
    if (chainContains(typeWord, name))
    {
        Logger::print(stderr, "Error while loading script : template %s is made from itself\n", name.c_str());
        return;
    }
    Scriptable* declared = object.get();
    m_templates.add(name, std::move(object), false);
    m_templateBases[name] = typeWord;
    declared->setTemplate(true);
    block.object = declared;
}

std::string ScriptLoader::getSourceFile(const std::string& name) const
{
    const ScopedLock guard(&m_lock);
    const auto found = m_sourceFiles.find(name);
    return found == m_sourceFiles.end() ? std::string() : found->second;
}

void* ScriptLoader::makeByFunction(const std::string& className, const std::string& objectName) const
{
    const ScopedLock guard(&m_lock);
    const auto found = m_factoryFunctions.find(className);
    // The function runs with m_lock held, so other threads wait for it.
    return found == m_factoryFunctions.end() ? nullptr : found->second(objectName.c_str());
}

bool ScriptLoader::callAttributeHandler(const std::string& className, const std::string& key, void* object,
                                        const std::string& value) const
{
    const ScopedLock guard(&m_lock);
    const auto found = m_attributeHandlers.find(className);
    if (found == m_attributeHandlers.end())
        return false;
    found->second(object, key.c_str(), value.c_str());
    return true;
}

void ScriptLoader::registerFactoryFunction(const std::string& className, FactoryFunction function)
{
    const ScopedLock guard(&m_lock);
    // A later registration under the same name replaces the earlier one.
    m_factoryFunctions[className] = function;
}

void ScriptLoader::registerAttributeHandler(const std::string& className, AttributeHandler handler)
{
    const ScopedLock guard(&m_lock);
    m_attributeHandlers[className] = handler;
}

} // namespace tools
