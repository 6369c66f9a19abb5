#ifndef TOOLS_SCRIPTLOADER_H
#define TOOLS_SCRIPTLOADER_H

#include "utils/PrototypeFactory.h"
#include "utils/RecursiveMutex.h"
#include "utils/Scriptable.h"
#include "utils/Singleton.h"

#include <istream>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace tools
{

/// The process-wide reader of script files. It owns the factory of templates declared by scripts and the
/// factory of registered classes, remembers which file defined which named object, resolves template names
/// to class names and turns each header and block of a file into an object.
/// Loading threads may use it: each call below holds the loader's re-entrant lock, which object readers and
/// dependency lines take again on the same thread, so one file is read at a time. The factories are filled at
/// start-up, before any loading thread runs;
class ScriptLoader : public tools::Singleton<ScriptLoader, tools::Teardown::Published>
{
public:
    using Factory = PrototypeFactory<Scriptable, std::string>;
    /// Makes an object of a class by object name; null when it cannot.
    using FactoryFunction = void* (*)(const char* objectName);
    /// Applies one attribute to an object made by a factory function.
    using AttributeHandler = void (*)(void* object, const char* key, const char* value);

    ScriptLoader(const ScriptLoader&) = delete;
    ScriptLoader& operator=(const ScriptLoader&) = delete;

    /// Reads a whole script file, loading its dependency files first. Returns the object of the last block
    /// opened at file level, owned by the caller; null when that block's class was unknown, when it declared a
    /// template (templates stay with the loader) or when the file could not be read.
    std::unique_ptr<Scriptable> loadFile(const std::string& path);

    /// One line step of a block reader: reads and trims a line; when it is "{" after the header held in
    /// previousLine, reads that block into result. Returns the line, or "" when a block was consumed.
    /// made, when given, is set when a block was consumed without an object being handed out (a template
    /// declaration, an object made by a factory function, a skipped template of unknown class).
    std::string readObject(std::istream& stream, std::unique_ptr<Scriptable>& result, const std::string& previousLine,
                           bool* made = nullptr);

    /// Makes and reads the object of one block whose "{" line has just been read; null when none is handed out.
    std::unique_ptr<Scriptable> readBlock(std::istream& stream, const std::string& header, bool* made = nullptr);

    /// The script file that defined the named object or template; "" when unknown.
    std::string getSourceFile(const std::string& name) const;

    /// Result of the factory function registered for className; null when none is registered.
    void* makeByFunction(const std::string& className, const std::string& objectName) const;
    /// Applies an attribute through the handler registered for className; false when none is registered.
    bool callAttributeHandler(const std::string& className, const std::string& key, void* object,
                              const std::string& value) const;

    void registerFactoryFunction(const std::string& className, FactoryFunction function);
    void registerAttributeHandler(const std::string& className, AttributeHandler handler);

    /// Unlocked: for registration at start-up and for tests.
    Factory& getClassFactory() { return m_classes; }
    Factory& getTemplateFactory() { return m_templates; }

private:
    /// What reading one block gave: an object for the caller, or a template the loader keeps.
    struct Block
    {
        std::unique_ptr<Scriptable> owned;
        Scriptable* object = nullptr;
        bool consumed = false;
    };

    ScriptLoader() = default;
    ~ScriptLoader() = default;

    Block loadFileBlock(const std::string& path);
    std::string readObjectBlock(std::istream& stream, Block& result, const std::string& previousLine);
    Block readHeaderBlock(std::istream& stream, const std::string& header);
    void readGenericBlock(std::istream& stream, Scriptable* object, void* madeObject, const std::string& typeWord);
    std::string resolveClassName(const std::string& typeWord) const;
    bool chainContains(const std::string& typeWord, const std::string& name) const;
    void declareTemplate(Block& block, std::unique_ptr<Scriptable> object, const std::string& typeWord,
                         const std::string& name);
    void recordDependency(const std::string& fileName, const Block& loaded);

    friend class tools::Singleton<ScriptLoader, tools::Teardown::Published>;

    mutable RecursiveMutex m_lock;
    Factory m_templates;
    Factory m_classes;
    std::map<std::string, std::string> m_sourceFiles;
    std::map<std::string, std::string> m_templateBases;
    std::map<std::string, FactoryFunction> m_factoryFunctions;
    std::map<std::string, AttributeHandler> m_attributeHandlers;
    std::set<std::string> m_filesBeingLoaded;
};

} // namespace tools

#endif
