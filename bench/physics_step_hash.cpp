// Identical-results driver of the world step: steps every scene of the step benchmark with both broad phases, in
// the timed configuration (only the sensors have callbacks) and the counting one (every body has a callback), and
// hashes after each step every body's position, velocity and contact records, and every callback's bodies and
// positions. A change meant to leave the results alone must leave every printed line as it was.
//
//     physics_step_hash [steps] [filter]
//
// steps defaults to 410 (the benchmark's warm-up and run); only configurations whose name contains filter run.

#include "bench/physics/KinraScene.h"
#include "bench/physics/SceneDescription.h"

#include "Physics/Contact.h"
#include "Physics/PhysicGroup.h"
#include "Physics/PhysicManager.h"
#include "Physics/PhysicObject.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

namespace
{

using physicsbench::KinraScene;
using physicsbench::SceneDescription;

/// FNV-1a over the bits of what is mixed in.
class Hash
{
public:
    void mix(std::uint32_t bits)
    {
        for (int i = 0; i < 4; ++i)
        {
            m_value ^= (bits >> (8 * i)) & 0xffu;
            m_value *= 1099511628211ull;
        }
    }
    void mix(float value)
    {
        std::uint32_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        mix(bits);
    }
    void mix(int value) { mix(static_cast<std::uint32_t>(value)); }
    void mix(const kinra::Vector2<float>& v)
    {
        mix(v.x);
        mix(v.y);
    }
    std::uint64_t value() const { return m_value; }

private:
    std::uint64_t m_value = 1469598103934665603ull;
};

/// Every body of the world numbered in the walk order of the groups (ascending ids).
std::unordered_map<const kinra::PhysicObject*, int> bodyNumbers;
Hash callbackHash;
long long callbackCount = 0;

int numberOf(const kinra::PhysicObject* body)
{
    if (body == nullptr)
        return -1;
    const auto found = bodyNumbers.find(body);
    return found == bodyNumbers.end() ? -2 : found->second;
}

void observeCallback(const kinra::PhysicObject* self, const kinra::PhysicObject* other)
{
    ++callbackCount;
    callbackHash.mix(numberOf(self));
    callbackHash.mix(numberOf(other));
    if (self != nullptr)
        callbackHash.mix(self->getPosition());
    if (other != nullptr)
        callbackHash.mix(other->getPosition());
}

void mixWorld(const kinra::PhysicManager& world, Hash& hash)
{
    for (const auto& group : world.getGroups())
    {
        for (const auto& entry : group.second->getObjects())
        {
            const kinra::PhysicObject* body = entry.second;
            hash.mix(body->getPosition());
            hash.mix(body->getLinearVelocity());
            hash.mix(static_cast<int>(body->getContactCount()));
            for (const kinra::Contact& contact : body->getContacts())
            {
                hash.mix(numberOf(contact.other));
                hash.mix(contact.normal);
                hash.mix(contact.point);
                hash.mix(contact.correction);
                hash.mix(contact.velocity);
                hash.mix(contact.otherVelocity);
                hash.mix(contact.time);
            }
        }
    }
}

void runConfiguration(const SceneDescription& description, KinraScene::BroadPhase broadPhase, bool counting, int steps,
                      const std::string& name)
{
    KinraScene scene(description, broadPhase, counting);
    bodyNumbers.clear();
    int number = 0;
    for (const auto& group : scene.world().getGroups())
        for (const auto& entry : group.second->getObjects())
            bodyNumbers.emplace(entry.second, number++);
    callbackHash = Hash();
    callbackCount = 0;

    Hash stepHash;
    for (int i = 0; i < steps; ++i)
    {
        scene.step();
        Hash state;
        mixWorld(scene.world(), state);
        stepHash.mix(static_cast<std::uint32_t>(state.value()));
        stepHash.mix(static_cast<std::uint32_t>(state.value() >> 32));
    }
    std::printf("%-28s state %016llx callbacks %016llx (%lld)\n", name.c_str(),
                static_cast<unsigned long long>(stepHash.value()),
                static_cast<unsigned long long>(callbackHash.value()), callbackCount);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    const int steps = argc > 1 ? std::atoi(argv[1]) : 410;
    const std::string filter = argc > 2 ? argv[2] : "";
    KinraScene::setCallbackObserver(&observeCallback);

    struct Size
    {
        SceneDescription (*make)(int);
        std::vector<int> sizes;
    };
    const Size scenes[] = {{&SceneDescription::level, {10, 30, 100, 300, 1000}},
                           {&SceneDescription::rain, {100, 300, 1000, 3000}},
                           {&SceneDescription::pile, {30, 100, 300}}};
    for (const Size& scene : scenes)
    {
        for (const int n : scene.sizes)
        {
            const SceneDescription description = scene.make(n);
            for (const bool grid : {false, true})
            {
                for (const bool counting : {false, true})
                {
                    const std::string name = description.name + (grid ? "/Grid/" : "/Groups/") + std::to_string(n) +
                                             (counting ? "/counting" : "/timed");
                    if (name.find(filter) == std::string::npos)
                        continue;
                    runConfiguration(description, grid ? KinraScene::BroadPhase::Grid : KinraScene::BroadPhase::Groups,
                                     counting, steps, name);
                }
            }
        }
    }
    return 0;
}
