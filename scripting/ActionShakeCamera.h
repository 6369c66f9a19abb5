#ifndef OMBEL_ACTIONSHAKECAMERA_H
#define OMBEL_ACTIONSHAKECAMERA_H

#include "Core/CameraShake.h"
#include "scripting/Action.h"
#include "utils/Scriptable.h"

namespace ombel
{

/// Shakes the camera: its first update sends a CameraShake event through the event manager with the address of
/// its parameter record as payload and a null source, then it is finished.
class ActionShakeCamera : public Action, public tools::Scriptable
{
public:
    /// Shake settings, with the camera's defaults.
    using Parameters = CameraShake;

    ActionShakeCamera() = default;
    explicit ActionShakeCamera(const Parameters& parameters) : m_parameters(parameters) {}

    ActionShakeCamera* clone() const override { return new ActionShakeCamera(*this); }

    void update(float dt) override;

    const Parameters& getParameters() const { return m_parameters; }

    void printHeader(std::ostream& stream) const override;
    void print(std::ostream& stream) const override;
    /// The record's keys (numbers; minXY and maxXY vector blocks); words up to "}".
    void read(std::istream& stream) override;

private:
    Parameters m_parameters;
};

} // namespace ombel

#endif
