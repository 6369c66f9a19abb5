#ifndef OMBEL_COLOURFADERAFFECTOR_H
#define OMBEL_COLOURFADERAFFECTOR_H

#include "effects/ParticleAffector.h"

#include <SFML/Graphics/Color.hpp>

#include <map>

namespace ombel
{

/// Fades the particles' colours along their life: with t the part of the emitter's longest life that has
/// passed and i the number of change points below t, a particle is colours[0] before the first change point and
/// a blend of colours[i - 1] and colours[i] between change points (colours[n] and colours[n + 1] after the
/// last of n). Colour indexes that the table lacks read as opaque black and are added. Type name
/// "ColourFader", block "ColourFaderAffector".
class ColourFaderAffector : public ParticleAffector
{
public:
    explicit ColourFaderAffector(ParticleSystem* system = nullptr);
    ColourFaderAffector(const ColourFaderAffector& other) = default;

    ColourFaderAffector* clone() const override;
    /// Keys containing "color" (colour N, N the key text after its fifth character, 0 when not a number; value
    /// { r g b a } in 0..1, a missing channel 1), "scaleColorFactor", keys containing "changeStateValue" (change
    /// point N, N after the sixteenth character). Other keys are ignored.
    void setAttribute(const std::string& key, const std::string& value) override;
    void affect(ParticleSystem& system, float dt) override;

    /// Change point of index (a life fraction); finite values only.
    void setStateValue(float value, int index);
    /// The change point of index; 0 when there is none.
    float getStateValue(int index) const;
    void setColour(sf::Uint8 r, sf::Uint8 g, sf::Uint8 b, sf::Uint8 a, int index);
    void setRed(sf::Uint8 value, int index) { m_colours[index].r = value; }
    void setGreen(sf::Uint8 value, int index) { m_colours[index].g = value; }
    void setBlue(sf::Uint8 value, int index) { m_colours[index].b = value; }
    void setAlpha(sf::Uint8 value, int index) { m_colours[index].a = value; }
    /// The colour of index; opaque black when there is none.
    sf::Color getColour(int index) const;
    sf::Uint8 getRed(int index) const { return getColour(index).r; }
    sf::Uint8 getGreen(int index) const { return getColour(index).g; }
    sf::Uint8 getBlue(int index) const { return getColour(index).b; }
    sf::Uint8 getAlpha(int index) const { return getColour(index).a; }

    /// The colour of a particle at life fraction t (adds missing colours to the table).
    sf::Color colourAt(float t);

protected:
    const char* getBlockName() const override { return "ColourFaderAffector"; }
    void printKeys(std::ostream& stream) const override;

private:
    std::map<int, sf::Color> m_colours;
    std::map<int, float> m_changePoints;
    float m_scaleColorFactor = 0.1f;
};

} // namespace ombel

#endif
