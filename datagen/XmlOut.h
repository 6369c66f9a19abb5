#ifndef DATAGEN_XMLOUT_H
#define DATAGEN_XMLOUT_H

#include <string>

namespace datagen
{

/// The XML files of the tree, made with TinyXML and written atomically.
class XmlOut
{
public:
    /// The engine's configuration: a 1280 x 720 window, not fullscreen.
    static std::string configText();
    /// A resource list declaring nothing (every game load names its file).
    static std::string resourceListText();

    [[nodiscard]] static bool write(const std::string& path, const std::string& text);
};

} // namespace datagen

#endif
