#ifndef OMBEL_ACTIONENABLECONTROLLER_H
#define OMBEL_ACTIONENABLECONTROLLER_H

#include "Core/EventObservable.h"
#include "scripting/Action.h"
#include "utils/Scriptable.h"

namespace ombel
{

/// Switches the player's controls: its first update sends ControllerEnabled (enable) or ControllerDisabled through
/// the event manager, with the action itself as source, then it is finished.
class ActionEnableController : public Action, public tools::Scriptable, public EventObservable
{
public:
    ActionEnableController() = default;
    explicit ActionEnableController(bool enable) : m_enable(enable) {}

    ActionEnableController* clone() const override { return new ActionEnableController(*this); }

    void update(float dt) override;

    bool isEnable() const { return m_enable; }

    void printHeader(std::ostream& stream) const override;
    void print(std::ostream& stream) const override;
    /// "enable": true only for "1"; words up to "}".
    void read(std::istream& stream) override;

private:
    bool m_enable = false;
};

} // namespace ombel

#endif
