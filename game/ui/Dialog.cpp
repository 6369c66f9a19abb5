/*
 * Steps through a text page by page and draws the current page over a stretched box picture.
 * update moves currentLine and elapsedMs and hands the page's string to textGraphic; draw centres
 * whatever string was handed over last, so update has to run first for a page to show. isFinished
 * is worked out afresh from the two counters, and both update and draw ask it, so no flag has to
 * be kept in step with them.
 */
#include "game/ui/Dialog.h"

#include "Core/DataManager.h"
#include "Core/InputManager.h"
#include "Core/KeyState.h"
#include "Core/Mouse.h"
#include "Core/SFMLManager.h"
#include "game/ui/GuiHost.h"
#include "graphics/Sprite.h"
#include "graphics/Text.h"

#include <SFML/Graphics/Vertex.hpp>

#include <algorithm>
#include <array>
#include <utility>

namespace
{

/// Pixels of the box picture's corners drawn at their own size (its rim and round studs lie within them); the edges
/// between them stretch along, the middle both ways. A box smaller than two corners shrinks them alike both ways.
constexpr float BoxCorner = 16.f;

/// The nine parts of a picture's rect stretched over the target rect, corners unscaled: six vertices a part.
std::array<sf::Vertex, 9 * 6> nineParts(const sf::IntRect& source, const sf::FloatRect& target)
{
    // Half the picture is the limit, so that opposite corners cannot overlap: a picture 20 wide
    // and 40 high gives a corner of 10.
    const float corner = std::min({BoxCorner, source.width / 2.f, source.height / 2.f});
    // With a corner of 16, a box 20 wide and 100 high gives the factor 20 / 32 = 0.625, so 10
    // pixels: two corners then fill the width exactly.
    const float shown = corner * std::min({1.f, target.width / (2.f * corner), target.height / (2.f * corner)});
    // Three strips a side need four cut lines: a picture 64 wide at 0 is cut at 0, 16, 48 and 64.
    const float sx[] = {static_cast<float>(source.left), source.left + corner, source.left + source.width - corner,
                        static_cast<float>(source.left + source.width)};
    const float sy[] = {static_cast<float>(source.top), source.top + corner, source.top + source.height - corner,
                        static_cast<float>(source.top + source.height)};
    const float tx[] = {target.left, target.left + shown, target.left + target.width - shown,
                        target.left + target.width};
    const float ty[] = {target.top, target.top + shown, target.top + target.height - shown, target.top + target.height};
    const auto vertexAt = [&](int across, int down)
    { return sf::Vertex(sf::Vector2f(tx[across], ty[down]), sf::Vector2f(sx[across], sy[down])); };
    std::array<sf::Vertex, 9 * 6> vertices;
    std::size_t next = 0;
    // Two triangles make up a part, sharing the diagonal from its top left to its bottom right;
    // the 9 parts fill all 54 vertices.
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            for (const auto& [across, down] : {std::pair{0, 0}, {1, 0}, {1, 1}, {0, 0}, {1, 1}, {0, 1}})
                vertices[next++] = vertexAt(column + across, row + down);
    return vertices;
}

} // namespace

Dialog::Dialog(std::string name, kinra::Vector2<float> position, kinra::Vector2<float> size, std::string text,
               int linesPerPage, int characterSize, int displayTimeMs, std::string boxImage, bool screenAnchored)
    : Gui_Element(std::move(name), position, size, screenAnchored), linesPerPage(linesPerPage),
      characterSize(characterSize), text(std::move(text)), boxImage(std::move(boxImage)), displayTimeMs(displayTimeMs)
{
    // The parameters text and boxImage have been moved from and hide the members, hence this->
    // here and below.
    if (this->boxImage != "NULL")
        loadBoxImage(this->boxImage);
    textGraphic = std::make_unique<ombel::Text>();
    textGraphic->setPosition(kinra::Vector2<float>(position.x + size.x * 0.5f, position.y + size.y * 0.5f), 1);
    if (const sf::Font* font = ombel::DataManager::getInstance()->getFont("viking_font", "General"))
        textGraphic->setFont(*font);
    // A negative size turned into an unsigned one would become huge, so it is raised to 0 first.
    textGraphic->setCharacterSize(static_cast<unsigned int>(std::max(0, characterSize)));
    // Counts breaks, not lines, so this is the index of the last line: "a\nb\nc" gives 2.
    lineCount = static_cast<int>(std::count(this->text.begin(), this->text.end(), '\n'));
}

Dialog::~Dialog()
{
    textGraphic.reset();
    if (graphic != nullptr)
        ombel::DataManager::getInstance()->unloadImage(boxImage, nullptr, false);
}

void Dialog::loadBoxImage(const std::string& path)
{
    ombel::DataManager* data = ombel::DataManager::getInstance();
    data->loadImage(path, path, nullptr, false, "General");
    delete graphic;
    graphic = new ombel::Sprite(data->getImage(path));
    const sf::FloatRect bounds = graphic->getLocalBounds();
    if (bounds.width > 0.f && bounds.height > 0.f)
        graphic->setScale(size.x / bounds.width, size.y / bounds.height);
}

bool Dialog::isFinished() const
{
    // With 5 lines (lineCount 4) and 3 a page, currentLine goes 0, 3, 6, and 6 > 4 ends the box.
    return (displayTimeMs >= 0 && elapsedMs > displayTimeMs) || currentLine > lineCount;
}

bool Dialog::update()
{
    const GuiHost* host = GuiHost::current();
    const ombel::Mouse* mouse = ombel::InputManager::getInstance()->getMouse(0);
    const bool released = mouse != nullptr && mouse->getLeftButtonState() == ombel::KeyState::Released;
    // A click and the action in the same frame turn one page, not two.
    if ((released && isMouseOver()) || (host != nullptr && host->interactAction()))
        currentLine += linesPerPage;
    if (displayTimeMs >= 0 && host != nullptr)
        elapsedMs += static_cast<int>(host->gameFrameTime() * 1000.f);
    if (isFinished())
        return false;
    textGraphic->setString(currentPage());
    return false;
}

// For "a\nb\nc\nd" with 2 lines a page and currentLine 2, begin steps 0, 2, 4; the search for a
// second break then runs off the end, so the rest, "c\nd", is returned.
std::string Dialog::currentPage() const
{
    std::string::size_type begin = 0;
    for (int line = 0; line < currentLine && begin != std::string::npos; ++line)
    {
        begin = text.find('\n', begin);
        if (begin != std::string::npos)
            ++begin;
    }
    if (begin == std::string::npos)
        return std::string();
    std::string::size_type end = begin;
    for (int line = 0; line < linesPerPage && end != std::string::npos; ++line)
    {
        // The first search starts at the page's first character, so an empty first line counts;
        // later ones start past the break just found.
        end = text.find('\n', line == 0 ? end : end + 1);
    }
    return text.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
}

void Dialog::draw()
{
    sf::RenderTexture* target = ombel::SFMLManager::getInstance()->getRenderTexture();
    if (isFinished() || target == nullptr)
        return;
    const kinra::Vector2<float> offset = screenOffset();
    if (graphic != nullptr)
    {
        graphic->setPosition(kinra::Vector2<float>(position.x + offset.x, position.y + offset.y), 1);
        if (const sf::Texture* texture = graphic->getTexture())
        {
            const std::array<sf::Vertex, 9 * 6> parts = nineParts(
                graphic->getTextureRect(), sf::FloatRect(position.x + offset.x, position.y + offset.y, size.x, size.y));
            target->draw(parts.data(), parts.size(), sf::Triangles, sf::RenderStates(texture));
        }
    }
    // The bounds start below and right of the text's origin (the first line's glyphs hang from a baseline one
    // character size down): their own centre goes to the box's.
    const sf::FloatRect bounds = textGraphic->getLocalBounds();
    // Bounds at (2, 6) sized 100 x 20 give the origin (52, 16), the middle of the glyphs.
    textGraphic->setOrigin(bounds.left + bounds.width / 2.f, bounds.top + bounds.height / 2.f);
    textGraphic->setPosition(
        kinra::Vector2<float>(position.x + offset.x + size.x * 0.5f, position.y + offset.y + size.y * 0.5f), 1);
    target->draw(*textGraphic);
}
