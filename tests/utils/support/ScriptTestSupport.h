#ifndef TESTS_UTILS_SCRIPTTESTSUPPORT_H
#define TESTS_UTILS_SCRIPTTESTSUPPORT_H

#include "utils/Logger.h"
#include "utils/Scriptable.h"

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace testsupport
{

/// A small scriptable class: two known keys, children kept, everything else left to the base.
/// It reads its own block when made from its class prototype, and counts its live instances.
class Node : public tools::Scriptable
{
public:
    Node();
    Node(const Node& other);
    ~Node() override;

    Node* clone() const override { return new Node(*this); }
    void setAttribute(const std::string& key, const std::string& value) override;
    void addChild(const std::string& childName, std::unique_ptr<tools::Scriptable> child) override;
    void read(std::istream& stream) override;
    void print(std::ostream& stream) const override;

    std::string speed;
    std::string label;
    std::vector<std::string> childNames;
    std::vector<std::unique_ptr<tools::Scriptable>> children;

    static int liveCount;
};

/// Registers Node in a fresh loader, collects log messages and provides a scratch directory.
class ScriptFixture
{
public:
    ScriptFixture();
    ~ScriptFixture();

    std::string write(const std::string& name, const std::string& text) const;
    std::string path(const std::string& name) const { return (m_directory / name).string(); }
    static const std::string& messages();

private:
    std::filesystem::path m_directory;
    /// The working directory when made, put back at the end: a test may work in its folder.
    std::filesystem::path m_workingDirectory;
};

/// The text an object prints, re-indented the way files are saved through path; empty when path cannot be written.
std::string savedText(const tools::Scriptable& object, const std::string& path);

} // namespace testsupport

#endif
