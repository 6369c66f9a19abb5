#ifndef TESTS_GAME_UI_SCRIPTEDGUIHOST_H
#define TESTS_GAME_UI_SCRIPTEDGUIHOST_H

#include "game/ui/GuiHost.h"

namespace testsupport
{

/// A GuiHost whose view centre, frame time and interact action the test sets. Installs itself when made and puts
/// back the host installed before it when deleted: it must go before that host does.
class ScriptedGuiHost : public GuiHost
{
public:
    ScriptedGuiHost() : m_previous(GuiHost::current()) { GuiHost::install(this); }
    ~ScriptedGuiHost() override { GuiHost::install(m_previous); }

    ScriptedGuiHost(const ScriptedGuiHost&) = delete;
    ScriptedGuiHost& operator=(const ScriptedGuiHost&) = delete;

    kinra::Vector2<float> viewCentre() const override { return centre; }
    float gameFrameTime() const override { return frameTime; }
    bool interactAction() const override { return interact; }

    kinra::Vector2<float> centre{640.f, 360.f};
    float frameTime = 0.f;
    bool interact = false;

private:
    const GuiHost* m_previous;
};

/// No host while it lives; the host installed before it is put back when it goes.
class NoGuiHost
{
public:
    NoGuiHost() : m_previous(GuiHost::current()) { GuiHost::install(nullptr); }
    ~NoGuiHost() { GuiHost::install(m_previous); }

    NoGuiHost(const NoGuiHost&) = delete;
    NoGuiHost& operator=(const NoGuiHost&) = delete;

private:
    const GuiHost* m_previous;
};

} // namespace testsupport

#endif
