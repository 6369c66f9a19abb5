// Particle systems in steady state: 10 000 live particles (a point emitter of 5 000/s living 2 s, 30° spread)
// under a linear force, a scaler, a colour fader and a direction randomizer. One iteration is one 25 ms update.
#include "Core/DataManager.h"
#include "Core/Image.h"
#include "Core/SFMLManager.h"
#include "Physics/TrigTable.h"
#include "effects/ColourFaderAffector.h"
#include "effects/DirectionRandomizerAffector.h"
#include "effects/LinearForceAffector.h"
#include "effects/ParticleSystem.h"
#include "effects/PointEmitter.h"
#include "effects/ScaleAffector.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/VertexArray.hpp>
#include <SFML/OpenGL.hpp>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{

constexpr float Frame = 0.025f;
constexpr float Rate = 5000;
constexpr float Life = 2;
// Rate times Life is 10,000 live particles and a step adds 125, so the 200 spare places keep the
// cap from cutting emission in steady state.
constexpr int Capacity = 10200;

/// The benchmark's system: emitter and affectors as described above, started, warmed up to steady state.
std::unique_ptr<ombel::ParticleSystem> makeSystem(const std::string& image, sf::RenderTarget* target)
{
    kinra::TrigTable::getInstance();
    std::srand(1);
    auto system = std::make_unique<ombel::ParticleSystem>();
    auto* emitter = new ombel::PointEmitter();
    emitter->setDuration(0);
    emitter->setEmissionRate(Rate);
    emitter->setTimeToLive(Life);
    emitter->setDirection({1, 0, 0});
    emitter->setAngle(30);
    emitter->setSpeed(100, 200);
    emitter->setPosition({200, 360, 0});
    emitter->setColourRange(ombel::Color(200, 100, 50, 255), ombel::Color(255, 200, 100, 255));
    if (!image.empty())
        emitter->addImageName(image);
    system->addEmitter(emitter);
    auto* force = new ombel::LinearForceAffector();
    force->setForce({0, 50, 0});
    system->addAffector(force);
    auto* scaler = new ombel::ScaleAffector();
    scaler->setScale(kinra::Vector2<float>(0.5f, 0.5f));
    system->addAffector(scaler);
    auto* fader = new ombel::ColourFaderAffector();
    // The states run from opaque white to transparent orange; the plain loop's colour formula
    // blends between the same two colours.
    fader->setColour(255, 255, 255, 255, 0);
    fader->setColour(255, 128, 0, 0, 1);
    fader->setStateValue(0.001f, 0);
    fader->setStateValue(1.0f, 1);
    system->addAffector(fader);
    system->addAffector(new ombel::DirectionRandomizerAffector());
    system->setAllowedParticles(Capacity);
    system->setRenderTarget(target);
    system->setActive(true);
    system->start();
    // 100 steps of 0.025 s make 2.5 s, longer than the 2 s life, so deaths already balance births
    // when the timing starts.
    for (int frame = 0; frame < 100; ++frame)
        system->update(Frame);
    return system;
}

void particleUpdate(benchmark::State& state)
{
    std::unique_ptr<ombel::ParticleSystem> system = makeSystem("", nullptr);
    for (auto _ : state)
        system->update(Frame);
    state.counters["live"] = static_cast<double>(system->getParticleCount());
}
BENCHMARK(particleUpdate)->Unit(benchmark::kMillisecond);

/// The same work on a plain array: emission with the same draws, ageing, the four effects, the move and one
/// vertex array filled with a quad per particle.
struct Plain
{
    // life counts down from 2 s and decides removal, age counts up from 0 and drives the fade;
    // scale is half the side of the quad in pixels.
    float x, y, vx, vy, scale, life, age;
    sf::Color colour;
};

float draw(float a, float b)
{
    // The remainder runs from 0 to 100, so both ends can come up: draw(100, 200) with a remainder
    // of 37 gives 137.
    return a + static_cast<float>(std::rand() % 101) * 0.01f * (b - a);
}

void bareLoop(benchmark::State& state)
{
    kinra::TrigTable::getInstance();
    std::srand(1);
    std::vector<Plain> particles;
    // Emission stops at Capacity, so push_back never reallocates in a timed step.
    particles.reserve(Capacity);
    sf::VertexArray vertices(sf::Quads);
    float remainder = 0;
    const auto step = [&]
    {
        // The expired go first, so no effect or vertex is spent on them; a particle at exactly 0
        // stays for one more step.
        for (Plain& p : particles)
            p.life -= Frame;
        particles.erase(std::remove_if(particles.begin(), particles.end(), [](const Plain& p) { return p.life < 0; }),
                        particles.end());
        for (Plain& p : particles)
        {
            p.vy += 50 * Frame;
            p.scale += 0.5f * Frame;
            // Age is raised after the effects, one step behind life, so t stays below 1 and the
            // casts stay in range. At age 1 s, t is 0.5: green 191, blue and alpha 127.
            const float t = p.age / Life;
            p.colour = sf::Color(255, static_cast<sf::Uint8>(255 - 127 * t), static_cast<sf::Uint8>(255 - 255 * t),
                                 static_cast<sf::Uint8>(255 - 255 * t));
            // Only a draw of 1000 fails the test, so about one particle in 1,001 keeps its
            // direction in a step.
            if (std::rand() % 1001 * 0.001f < 1)
            {
                const float length = std::sqrt(p.vx * p.vx + p.vy * p.vy);
                // A kick is at most 2.475 pixels a second either way; a draw that comes to 40 adds
                // 1.
                p.vx += static_cast<float>(std::rand() % 199 - 99) * 0.01f * Frame * 100;
                p.vy += static_cast<float>(std::rand() % 199 - 99) * 0.01f * Frame * 100;
                // The value is dropped, as this record has two components where the system's
                // vectors have three; removing the call would shift every later draw.
                std::rand();
                const float now = std::sqrt(p.vx * p.vx + p.vy * p.vy);
                // Rescaling to the old length leaves only the direction changed; the test avoids a
                // division by zero.
                if (now > 0)
                {
                    p.vx *= length / now;
                    p.vy *= length / now;
                }
            }
        }
        vertices.clear();
        for (auto it = particles.rbegin(); it != particles.rend(); ++it)
        {
            Plain& p = *it;
            p.x += p.vx * Frame;
            p.y += p.vy * Frame;
            p.age += Frame;
            const float h = p.scale;
            vertices.append(sf::Vertex({p.x - h, p.y - h}, p.colour));
            vertices.append(sf::Vertex({p.x + h, p.y - h}, p.colour));
            vertices.append(sf::Vertex({p.x + h, p.y + h}, p.colour));
            vertices.append(sf::Vertex({p.x - h, p.y + h}, p.colour));
        }
        // The fraction is carried over: 5,000 a second gives 125 a step, while 5,010 would give
        // 125.25 and one extra particle in every fourth step.
        const float wanted = Rate * Frame + remainder;
        const int count = static_cast<int>(wanted);
        remainder = wanted - count;
        for (int i = 0; i < count && particles.size() < Capacity; ++i)
        {
            Plain p{};
            p.x = 200;
            p.y = 360;
            const int degrees = std::rand() % 31 - 15;
            const float c = kinra::TrigTable::cos(static_cast<float>(degrees));
            const float s = kinra::TrigTable::sin(static_cast<float>(degrees));
            const float speed = draw(100, 200);
            p.vx = c * speed;
            p.vy = -s * speed;
            p.scale = 1 + static_cast<float>(std::rand() % 51) / 100.0f;
            p.life = Life;
            p.colour = sf::Color(static_cast<sf::Uint8>(200 + std::rand() % 56), 100, 50, 255);
            // Spreads one step's births along x as if they had left at even intervals: with vx
            // 100, particle 50 of 125 starts 1 pixel further on.
            p.x += p.vx * Frame * i / count;
            particles.push_back(p);
        }
    };
    for (int frame = 0; frame < 100; ++frame)
        step();
    for (auto _ : state)
    {
        step();
        benchmark::DoNotOptimize(vertices.getVertexCount());
    }
    state.counters["live"] = static_cast<double>(particles.size());
}
BENCHMARK(bareLoop)->Unit(benchmark::kMillisecond);

/// Update and draw into a 1280 x 720 render texture, finished by glFinish; state.range(0) 1 for image particles
/// (an 8 x 8 picture), 0 for the default circles. Needs X.
void particleDraw(benchmark::State& state)
{
    // SFML cannot open a context without an X display, so this test has to come before the render
    // texture is made.
    if (std::getenv("DISPLAY") == nullptr)
    {
        state.SkipWithError("needs an X display");
        return;
    }
    sf::RenderTexture target;
    if (!target.create(1280, 720))
    {
        state.SkipWithError("no render texture");
        return;
    }
    std::string imageName;
    if (state.range(0) == 1)
    {
        const std::string path = (std::filesystem::temp_directory_path() / "keoli-bench-spark.png").string();
        sf::Image pixels;
        pixels.create(8, 8, sf::Color::White);
        auto* image = new ombel::Image("spark", path);
        if (!pixels.saveToFile(path) || !image->loadFromFile(path))
        {
            delete image;
            state.SkipWithError("no picture");
            return;
        }
        ombel::DataManager::getInstance()->insertImage("spark", image);
        ombel::DataManager::getInstance()->registerName("spark", "General", false);
        imageName = "spark";
    }
    std::unique_ptr<ombel::ParticleSystem> system = makeSystem(imageName, &target);
    for (auto _ : state)
    {
        target.clear();
        // The system got the target in makeSystem, so there is no separate draw call.
        system->update(Frame);
        target.display();
        // Waits for the GPU, so that the drawing is counted in the iteration that asked for it.
        glFinish();
    }
    state.counters["live"] = static_cast<double>(system->getParticleCount());
    // The system goes before the manager holding its picture. Dropping the manager lets the next
    // call of this function register the picture afresh.
    system.reset();
    ombel::DataManager::destroyInstance();
}
BENCHMARK(particleDraw)->ArgName("image")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

} // namespace
