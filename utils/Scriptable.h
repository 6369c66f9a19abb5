#ifndef TOOLS_SCRIPTABLE_H
#define TOOLS_SCRIPTABLE_H

#include "utils/Prototype.h"

#include <istream>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace tools
{

/// Base of every object read from or written to the text-block format. It keeps the names of its block
/// and whatever content of it no class understood, so that a read and write cycle loses nothing.
class Scriptable : public Prototype
{
public:
    Scriptable() = default;
    Scriptable(const Scriptable&) = default;
    Scriptable& operator=(const Scriptable&) = default;
    ~Scriptable() override = default;

    Scriptable* clone() const override = 0;

    /// Called by the loader once the names are set, before the block content is fed.
    virtual void onReadBegin() {}
    /// Called by the loader after the block has been read.
    virtual void onReadEnd() {}

    /// Writes the class name line and the opening brace line.
    virtual void printHeader(std::ostream& stream) const;
    /// Writes the closing brace line.
    virtual void printFooter(std::ostream& stream) const;
    /// Writes the object's own block content; each class writes its own.
    virtual void print(std::ostream& stream) const;
    /// Reads the object's own block from just after its "{" line up to and including its closing "}" line.
    virtual void read(std::istream& stream);
    /// Takes a child block's object; the default drops it.
    virtual void addChild(const std::string& childName, std::unique_ptr<Scriptable> child);
    /// "objectName" names the object; the class name and braces are ignored; anything else is kept unknown.
    virtual void setAttribute(const std::string& key, const std::string& value);

    std::string getClassName() const { return m_className; }
    std::string getTemplateName() const { return m_templateName; }
    std::string getObjectName() const { return m_objectName; }
    bool isTemplate() const { return m_isTemplate; }
    const std::set<std::string>& getDependencies() const { return m_dependencies; }
    const std::map<std::string, std::string>& getUnknownAttributes() const { return m_unknownAttributes; }
    const std::vector<std::string>& getUnknownBlockLines() const { return m_unknownBlockLines; }

    void addDependency(const std::string& fileName) { m_dependencies.insert(fileName); }

    /// Writes each unknown attribute indented by depth tabs, then an indent-only line; nothing when none is kept.
    void printUnknownAttributes(std::ostream& stream, int depth) const;
    /// Writes the kept raw lines of unknown child blocks; returns how many were written.
    std::size_t printUnknownBlocks(std::ostream& stream) const;
    /// Keeps the raw lines of a child block no class understands. Call it after consuming the block's header
    /// (first word word, rest name) and its "{" line; it reads up to the block's balancing "}" or the end of input.
    void keepUnknownBlock(std::istream& stream, const std::string& word, const std::string& name);

protected:
    friend class ScriptLoader;

    void setClassName(const std::string& name) { m_className = name; }
    void setTemplateName(const std::string& name) { m_templateName = name; }
    void setTemplate(bool isTemplate) { m_isTemplate = isTemplate; }

private:
    bool m_isTemplate = false;
    std::set<std::string> m_dependencies;
    std::map<std::string, std::string> m_unknownAttributes;
    std::vector<std::string> m_unknownBlockLines;
    std::string m_className;
    std::string m_objectName;
    std::string m_templateName;
};

} // namespace tools

#endif
