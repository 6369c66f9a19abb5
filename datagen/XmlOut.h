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
    /// An SVG of width x height with one rectangle collider (id "ground") from groundTop to the bottom.
    static std::string groundSvgText(int width, int height, int groundTop);

    [[nodiscard]] static bool write(const std::string& path, const std::string& text);
};

} // namespace datagen

#endif
