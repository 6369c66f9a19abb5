#ifndef OMBEL_PARTICLESYSTEM_H
#define OMBEL_PARTICLESYSTEM_H

#include "utils/Scriptable.h"

#include <istream>
#include <ostream>
#include <string>

namespace ombel
{

class MapLayer;

/// A set of particles with the emitters and affectors that drive them. Read from script blocks through its registered
/// prototype.
class ParticleSystem : public tools::Scriptable
{
public:
    ParticleSystem() = default;

    ParticleSystem* clone() const override;

    /// The whole "ParticleSystem" block: its name and the kept unknown content.
    void print(std::ostream& stream) const override;
    /// The block after its "{" up to its closing "}".
    void read(std::istream& stream) override;
    /// "name" names the system; other keys go to the base.
    void setAttribute(const std::string& key, const std::string& value) override;

    /// The key under which layers and the manager file the system.
    const std::string& getName() const { return m_name; }
    void setName(const std::string& name) { m_name = name; }
    /// The layer holding the system (not owned), null when none.
    MapLayer* getLayer() const { return m_layer; }
    void setLayer(MapLayer* layer) { m_layer = layer; }

    virtual void start() { m_running = true; }
    virtual void stop() { m_running = false; }
    bool isRunning() const { return m_running; }
    /// Advances the system by frameTime seconds while running.
    virtual void update(float frameTime);

private:
    std::string m_name;
    MapLayer* m_layer = nullptr;
    bool m_running = false;
};

} // namespace ombel

#endif
