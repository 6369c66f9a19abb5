/*
 * Builds small XML documents as TinyXML trees and prints them to strings, which are then written
 * through AtomicFile. Building the text and writing it are separate steps, so the text can be had
 * without touching the disk.
 */
#include "datagen/XmlOut.h"

#include "datagen/AtomicFile.h"

#include <tinyxml.h>

namespace datagen
{

namespace
{

std::string print(TiXmlDocument& document)
{
    TiXmlPrinter printer;
    printer.SetIndent("  ");
    printer.SetLineBreak("\n");
    document.Accept(&printer);
    // The text is copied into the returned string before the printer that owns it goes out of
    // scope.
    return printer.CStr();
}

// LinkEndChild takes ownership of the new element, so the document frees the whole tree and the
// returned pointer is valid only while the document lives.
TiXmlElement* append(TiXmlNode* parent, const char* name)
{
    return parent->LinkEndChild(new TiXmlElement(name))->ToElement();
}

} // namespace

std::string XmlOut::configText()
{
    TiXmlDocument document;
    document.LinkEndChild(new TiXmlDeclaration("1.0", "UTF-8", ""));
    TiXmlElement* root = append(&document, "ombel");
    TiXmlElement* graphic = append(root, "graphic");
    TiXmlElement* screen = append(graphic, "screen");
    screen->SetAttribute("width", 1280);
    screen->SetAttribute("height", 720);
    screen->SetAttribute("bpp", 32);
    screen->SetAttribute("fullscreen", "false");
    screen->SetAttribute("style", "Titlebar|Close");
    TiXmlElement* audio = append(root, "audio");
    append(audio, "sounds")->SetAttribute("volume", "100.000000");
    append(audio, "musics")->SetAttribute("volume", "100.000000");
    return print(document);
}

std::string XmlOut::resourceListText()
{
    TiXmlDocument document;
    document.LinkEndChild(new TiXmlDeclaration("1.0", "UTF-8", ""));
    append(&document, "resources");
    return print(document);
}

bool XmlOut::write(const std::string& path, const std::string& text)
{
    return AtomicFile::write(path, text);
}

} // namespace datagen
