// One frame of a populated map: Map::update alone, and with drawContents of every layer into a render texture,
// against a bare loop drawing the same SFML drawables as often (texts twice, as a layer draws them). Needs X.
#include "Core/Entity.h"
#include "Core/Image.h"
#include "Core/Map.h"
#include "Core/MapLayer.h"
#include "Core/SFMLManager.h"
#include "Core/Seek.h"
#include "effects/ParticleSystem.h"
#include "graphics/Background.h"
#include "graphics/Shape.h"
#include "graphics/Sprite.h"
#include "graphics/Text.h"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Text.hpp>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace
{

// Builds one populated scene and times three ways of running it, so that the cost the map adds can
// be read against plain SFML. The Scene constructor fills a map and, item by item, parallel
// vectors of bare SFML drawables that share its textures and font. The benchmarks reach both
// through scene() and draw into the one texture behind target(), each built on first use, so setup
// falls outside the timed loops. The map is shared as well: its state carries over from one
// benchmark to the next. Changing a count here changes both sides together.
constexpr int Layers = 4;
constexpr int Sprites = 1500;
constexpr int Entities = 50;
constexpr int Shapes = 200;
constexpr int Texts = 50;

// Wraps the new image in a counted handle, which owns it from then on. A failed texture load
// aborts the process, since timings without the picture would mean nothing.
tools::SharedCounted<ombel::Resource> makeImage(const std::string& name, unsigned width, unsigned height,
                                                sf::Color color)
{
    sf::Image pixels;
    pixels.create(width, height, color);
    auto* image = new ombel::Image(name, name + ".png");
    if (!image->getTexture().loadFromImage(pixels))
        std::abort();
    return tools::SharedCounted<ombel::Resource>(static_cast<ombel::Resource*>(image));
}

/// The map of the benchmark and the same drawables as plain SFML objects.
struct Scene
{
    Scene()
    {
        if (!font.loadFromFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"))
            std::abort();
        const auto backgroundImage = makeImage("bench-background", 1280, 720, sf::Color(20, 40, 60));
        const auto spriteImage = makeImage("bench-sprite", 32, 32, sf::Color::Red);
        std::vector<ombel::MapLayer*> layers;
        for (int i = 0; i < Layers; ++i)
        {
            ombel::MapLayer* layer = map.makeLayer(i);
            layer->setBackground(new ombel::Background(backgroundImage));
            layers.push_back(layer);
            // An sf::Sprite keeps just a pointer to its texture, so the image has to outlive this
            // entry.
            bareBackgrounds.emplace_back(static_cast<ombel::Image&>(*backgroundImage).getTexture());
        }
        std::vector<ombel::Sprite*> targets;
        for (int i = 0; i < Sprites; ++i)
        {
            auto* sprite = new ombel::Sprite(spriteImage);
            // Multiplying and wrapping scatters the sprites the same way on every run: sprite 40
            // lands at x = 1480 % 1250 = 230, y = 2120 % 690 = 50. The bare twin gets the same
            // point.
            const sf::Vector2f at(static_cast<float>((i * 37) % 1250), static_cast<float>((i * 53) % 690));
            sprite->sf::Sprite::setPosition(at);
            // Dealt round-robin, so 1500 sprites over 4 layers make 375 on each.
            layers[i % Layers]->addSprite(sprite, true);
            targets.push_back(sprite);
            bareSprites.emplace_back(static_cast<ombel::Image&>(*spriteImage).getTexture());
            bareSprites.back().setPosition(at);
        }
        for (int i = 0; i < Entities; ++i)
        {
            auto* entity = new ombel::Entity();
            entity->setImage(spriteImage);
            // Every seventh sprite serves as a target; the last entity, 49, takes index 343, so
            // Sprites must stay above 7 * (Entities - 1).
            entity->addBehavior(new ombel::Seek(targets[static_cast<std::size_t>(i * 7)], 10.f, 0.f), 1.f);
            layers[i % Layers]->addSprite(entity, true);
            // No position is set here, so these 50 stay at the origin, after the 1500 placed
            // sprites.
            bareSprites.emplace_back(static_cast<ombel::Image&>(*spriteImage).getTexture());
        }
        for (int i = 0; i < Shapes; ++i)
        {
            auto* shape = new ombel::Shape(sf::RectangleShape(sf::Vector2f(20.f, 10.f)));
            const sf::Vector2f at(static_cast<float>((i * 61) % 1250), static_cast<float>((i * 29) % 700));
            shape->sf::Shape::setPosition(at);
            layers[i % Layers]->addShape(shape, 0);
            bareShapes.emplace_back(sf::Vector2f(20.f, 10.f));
            bareShapes.back().setPosition(at);
        }
        for (int i = 0; i < Texts; ++i)
        {
            auto* text = new ombel::Text("text " + std::to_string(i), font, 14.f, sf::Color::White);
            const sf::Vector2f at(static_cast<float>((i * 97) % 1200), static_cast<float>((i * 41) % 700));
            text->sf::Text::setPosition(at);
            layers[i % Layers]->addText(text, true);
            bareTexts.emplace_back("text " + std::to_string(i), font, 14);
            bareTexts.back().setPosition(at);
        }
        auto* system = new ombel::ParticleSystem();
        system->setName("bench");
        layers[0]->addParticleSystem(system);
        // Comes after every layer has been filled, so that initialisation covers all the content.
        map.init();
    }
    // Runs before any member is destroyed, so the map is taken down while the font still exists.
    ~Scene() { map.deinit(); }

    // Declared first and therefore destroyed last: sf::Text refers to its font by pointer, so the
    // font must outlive the texts.
    sf::Font font;
    ombel::Map map;
    std::vector<sf::Sprite> bareBackgrounds;
    std::vector<sf::Sprite> bareSprites;
    std::vector<sf::RectangleShape> bareShapes;
    std::vector<sf::Text> bareTexts;
};

// On false the benchmark is already marked as skipped, and the caller must return before touching
// scene() or target(). Just the variable's presence is tested, so an empty DISPLAY passes too.
bool haveDisplay(benchmark::State& state)
{
    if (std::getenv("DISPLAY") != nullptr)
        return true;
    state.SkipWithError("needs an X display");
    return false;
}

Scene& scene()
{
    static Scene made;
    return made;
}

sf::RenderTexture& target()
{
    static sf::RenderTexture texture;
    // Being static, the creation runs once and its result is remembered for later calls.
    static const bool created = texture.create(1280, 720);
    if (!created)
        std::abort();
    return texture;
}

void mapUpdate(benchmark::State& state)
{
    if (!haveDisplay(state))
        return;
    Scene& made = scene();
    for (auto _ : state)
        made.map.update();
}
BENCHMARK(mapUpdate)->Unit(benchmark::kMillisecond);

// Goes layer by layer, background before contents, so later layers paint over earlier ones. The
// texture is neither cleared nor displayed, as in bareLoop, which keeps those costs out of both
// timings.
void mapFrame(benchmark::State& state)
{
    if (!haveDisplay(state))
        return;
    Scene& made = scene();
    sf::RenderTexture& texture = target();
    for (auto _ : state)
    {
        made.map.update();
        for (ombel::MapLayer* layer : made.map.getLayers())
        {
            layer->drawPlacedBackground(texture, true);
            layer->drawContents(texture, true, nullptr);
        }
    }
}
BENCHMARK(mapFrame)->Unit(benchmark::kMillisecond);

// Draws by kind instead of by layer: 4 backgrounds, 1550 sprites, 200 shapes and 2 * 50 texts,
// 1854 draw calls per iteration.
void bareLoop(benchmark::State& state)
{
    if (!haveDisplay(state))
        return;
    Scene& made = scene();
    sf::RenderTexture& texture = target();
    for (auto _ : state)
    {
        for (const sf::Sprite& background : made.bareBackgrounds)
            texture.draw(background);
        for (const sf::Sprite& sprite : made.bareSprites)
            texture.draw(sprite);
        for (const sf::RectangleShape& shape : made.bareShapes)
            texture.draw(shape);
        for (int pass = 0; pass < 2; ++pass)
            for (const sf::Text& text : made.bareTexts)
                texture.draw(text);
    }
}
BENCHMARK(bareLoop)->Unit(benchmark::kMillisecond);

} // namespace
