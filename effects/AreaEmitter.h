#ifndef OMBEL_AREAEMITTER_H
#define OMBEL_AREAEMITTER_H

#include "Physics/GeomShape.h"
#include "Physics/Vector2.h"
#include "Physics/Vector3.h"
#include "effects/ParticleEmitter.h"

#include <memory>

namespace ombel
{

/// An emitter spreading its particles over an area around its position. Only the area's size counts for
/// emission; the area is owned. The three ranges follow the direction and the size and are kept for text.
class AreaEmitter : public ParticleEmitter
{
public:
    /// Takes ownership of area (not null); direction (0, -10, 0) stored as given, up (0, 0, 1), size 100 x 100.
    AreaEmitter(ParticleSystem* system, kinra::GeomShape<float>* area, const std::string& typeName);
    /// Copies settings and ranges; the copy gets its own area.
    AreaEmitter(const AreaEmitter& other);
    ~AreaEmitter() override;

    AreaEmitter* clone() const override = 0;

    /// A name containing "area" takes a kinra::GeomShape<float> as the new area (the old one is deleted); other
    /// children go to the base.
    void addChild(const std::string& childName, std::unique_ptr<tools::Scriptable> child) override;
    /// "area" ({ center <point> }) moves the area's centre; "XRange", "YRange", "ZRange" read that range; other
    /// keys go to the base.
    void setAttribute(const std::string& key, const std::string& value) override;

    /// Also recomputes the ranges.
    void setDirection(const kinra::Vector3<float>& direction) override;

    void setSize(const kinra::Vector2<float>& size) { setSize(size.x, size.y); }
    /// Finite, non-negative sizes only; a circle takes the larger value as radius.
    void setSize(float width, float height);
    void setWidth(float width);
    void setHeight(float height);
    /// Areas are flat: the depth is ignored.
    void setDepth(float) { updateRanges(); }
    float getWidth() const;
    float getHeight() const;
    float getDepth() const { return 1.0f; }
    const kinra::GeomShape<float>& getArea() const { return *m_area; }
    const kinra::Vector3<float>& getXRange() const { return m_xRange; }
    const kinra::Vector3<float>& getYRange() const { return m_yRange; }
    const kinra::Vector3<float>& getZRange() const { return m_zRange; }

protected:
    void printOwnKeys(std::ostream& stream) const override;
    /// Width and height of the area (radius twice for a circle).
    void getAreaSize(float& width, float& height) const { m_area->getSize(width, height); }

private:
    void updateRanges();

    std::unique_ptr<kinra::GeomShape<float>> m_area;
    kinra::Vector3<float> m_xRange;
    kinra::Vector3<float> m_yRange;
    kinra::Vector3<float> m_zRange;
};

} // namespace ombel

#endif
