// Light geometry: PointLight::update (shadow edges and the clipped fan) for scenes of lights and obstacles in their
// reach, against a bare loop that lays out the same unclipped fan; and, with an X display, the light map drawn.
#include "Core/SFMLManager.h"
#include "Physics/BoundingCircle.h"
#include "Physics/BoundingConvex.h"
#include "Physics/ColliderObject.h"
#include "Physics/Point.h"
#include "Physics/Segment.h"
#include "effects/LightManager.h"
#include "effects/PointLight.h"

#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/OpenGL.hpp>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <random>
#include <vector>

namespace
{

using Vec = kinra::Vector2<float>;

// One value serves as the radius given to the lights, the upper bound on an obstacle's distance
// from its light, and the scale of the bare fan, so the two fan benchmarks stay comparable when it
// changes.
constexpr float Radius = 200.f;

/// Lights spread over a 1280 x 720 screen and obstacles (boxes in the four shadow modes, circles, segments) each
/// within the reach of one of them; the same scene for the same counts.
struct Scene
{
    Scene(int lightCount, int rayCount, int obstacleCount)
    {
        // The fixed seed makes runs comparable. Lights draw their values first, so another light
        // count shifts every obstacle, while a larger obstacle count only appends to the same
        // ones.
        std::mt19937 random(1234);
        auto uniform = [&random](float low, float high)
        { return std::uniform_real_distribution<float>(low, high)(random); };
        for (int i = 0; i < lightCount; ++i)
            lights.push_back(std::make_unique<ombel::PointLight>(Vec(uniform(200.f, 1080.f), uniform(200.f, 520.f)),
                                                                 200.f, Radius, rayCount,
                                                                 ombel::Color(255, 220, 180, 255)));
        for (int i = 0; i < obstacleCount; ++i)
        {
            // Obstacles go round the lights in turn: 32 obstacles over 8 lights give each light
            // four. At least one light is needed, as the modulo divides by their number.
            const Vec& light = lights[static_cast<std::size_t>(i) % lights.size()]->getPosition();
            const float distance = uniform(30.f, Radius);
            const float direction = uniform(0.f, 6.2831853f);
            const float x = light.x + distance * std::cos(direction);
            const float y = light.y + distance * std::sin(direction);
            const float size = uniform(10.f, 40.f);
            kinra::BoundingShape* shape = nullptr;
            switch (i % 3)
            {
                case 0:
                    shape = new kinra::BoundingConvex(size, size * uniform(0.5f, 1.f));
                    break;
                case 1:
                    shape = new kinra::BoundingCircle(size / 2.f);
                    break;
                default:
                    shape = new kinra::BoundingConvex(
                        kinra::Segment<float>(kinra::Point<float>(-size, 0.f), kinra::Point<float>(size, size / 2.f)));
                    break;
            }
            // The shape is built around the origin and placed here through its centre, before a
            // body takes it.
            shape->getShape()->getCenter().x = x;
            shape->getShape()->getCenter().y = y;
            bodies.push_back(std::make_unique<kinra::ColliderObject>(shape));
            // Shape follows i % 3 and mode i / 3, so the pairs repeat after 12 obstacles: i = 7 is
            // a circle in mode 2. Mode 3 first appears at i = 9, so a scene of 8 has none.
            bodies.back()->shadowMode = (i / 3) % 4;
            // The map only borrows the bodies, which are held by pointer and so stay put as the
            // vector grows.
            obstacles[bodies.back()->getPhysicObjectId()] = bodies.back().get();
        }
    }

    std::vector<std::unique_ptr<ombel::PointLight>> lights;
    std::vector<std::unique_ptr<kinra::PhysicObject>> bodies;
    ombel::Light::ObstacleMap obstacles;
};

void pointLightUpdate(benchmark::State& state)
{
    Scene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), static_cast<int>(state.range(2)));
    std::size_t triangles = 0;
    for (auto _ : state)
    {
        // Reset on each pass, so the counter below reports one pass over the lights and not a sum
        // over the iterations.
        triangles = 0;
        for (const auto& light : scene.lights)
        {
            light->update(scene.obstacles);
            triangles += light->getPolygons().size();
        }
        benchmark::DoNotOptimize(triangles);
    }
    const auto lights = static_cast<double>(scene.lights.size());
    // The rate is lights times iterations over time, and kInvert turns it into time per light: 8
    // lights in 4 us give 0.5 us.
    state.counters["per_light"] =
        benchmark::Counter(lights, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["triangles_per_light"] = static_cast<double>(triangles) / lights;
}
BENCHMARK(pointLightUpdate)
    ->ArgNames({"lights", "rays", "obstacles"})
    ->ArgsProduct({{1, 8}, {16, 64}, {0, 8, 32, 128}})
    ->Unit(benchmark::kMicrosecond);

/// The floor: the unclipped fan's corners and colours written into plain arrays, as many triangles as the rays.
void bareFan(benchmark::State& state)
{
    const auto lights = static_cast<int>(state.range(0));
    const auto rays = static_cast<int>(state.range(1));
    // Two outer corners of x and y per ray; the centre is not stored. Every light overwrites the
    // same arrays.
    std::vector<float> corners(static_cast<std::size_t>(rays) * 4);
    std::vector<int> colours(static_cast<std::size_t>(rays) * 3);
    for (auto _ : state)
    {
        for (int l = 0; l < lights; ++l)
        {
            const float step = 6.28318f / static_cast<float>(rays);
            for (int i = 0; i < rays; ++i)
            {
                // Neighbouring triangles share an edge but both compute it, so 64 rays cost 256
                // sine and cosine calls per light.
                const float a0 = static_cast<float>(i) * step;
                const float a1 = static_cast<float>(i + 1) * step;
                corners[static_cast<std::size_t>(i) * 4] = Radius * std::cos(a0);
                corners[static_cast<std::size_t>(i) * 4 + 1] = Radius * std::sin(a0);
                corners[static_cast<std::size_t>(i) * 4 + 2] = Radius * std::cos(a1);
                corners[static_cast<std::size_t>(i) * 4 + 3] = Radius * std::sin(a1);
                colours[static_cast<std::size_t>(i) * 3] = 200;
            }
            // Nothing reads the arrays, so without these calls the compiler could drop the writes
            // being timed.
            benchmark::DoNotOptimize(corners.data());
            benchmark::DoNotOptimize(colours.data());
        }
    }
    state.counters["per_light"] = benchmark::Counter(
        static_cast<double>(lights), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(bareFan)->ArgNames({"lights", "rays"})->ArgsProduct({{1, 8}, {16, 64}})->Unit(benchmark::kMicrosecond);

/// renderLightmap and draw at 1280 x 720 (8 lights, 64 rays, 32 obstacles), finished by glFinish; needs X.
void lightmapFrame(benchmark::State& state)
{
    if (std::getenv("DISPLAY") == nullptr)
    {
        state.SkipWithError("needs an X display");
        return;
    }
    Scene scene(8, 64, 32);
    ombel::LightManager* manager = ombel::LightManager::getInstance();
    sf::RenderTexture target;
    if (!target.create(1280, 720) || !manager->makeLightmap(1280, 720))
    {
        state.SkipWithError("no render texture");
        return;
    }
    // The scene gives up its lights here and its pointers become null; don't read scene.lights
    // afterwards.
    for (auto& light : scene.lights)
        manager->addLight(light.release());
    // Obstacles stay owned by the scene, which therefore has to outlive the manager's use of them.
    for (const auto& entry : scene.obstacles)
        manager->addObstacle(entry.second);
    for (auto _ : state)
    {
        manager->renderLightmap();
        manager->draw(target);
        target.display();
        // Waits for the queued GL commands to complete, so an iteration covers the drawing and not
        // just its submission.
        glFinish();
    }
    // The benchmark function can run several times, so the manager goes before the scene's bodies
    // do, and the next call starts without these lights and obstacles.
    ombel::LightManager::destroyInstance();
    ombel::SFMLManager::destroyInstance();
}
BENCHMARK(lightmapFrame)->Unit(benchmark::kMillisecond);

} // namespace
