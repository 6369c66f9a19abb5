/*
 * Plays a missed beam as a camera trip that the vampire partly shares. aim() rewrites the path's
 * points, then update() steps the path, and the path's index and pass count choose what the
 * vampire does. The vampire is placed at the path's own position, so he needs no movement code
 * here. Once the path is finished, end() hands control back and prepares the next run.
 */
#include "game/levels/mirror/FailureTravel.h"

#include "game/enemies/Vampire.h"
#include "game/entities/EntityServices.h"
#include "game/entities/PlayerTop.h"
#include "game/levels/mirror/MirrorStage.h"
#include "game/states/Camera.h"
#include "game/states/CameraPath.h"
#include "graphics/Sprite.h"

namespace
{

/// Segments: hero to the place, to Nanmor, back to the place, back to the hero.
constexpr int Segments = 4;
/// The vampire walks on the second and third segments, by the path's passes there.
constexpr int WalkPass = 1;
constexpr int TurnPass = 2;
constexpr int StopPass = 3;

} // namespace

FailureTravel::FailureTravel(Vampire& vampire, kinra::Vector2<float> home, bool closesCurtain, MirrorStage& stage)
    : m_vampire(vampire), m_home(home), m_closesCurtain(closesCurtain), m_stage(stage), m_travel(Segments)
{
}

void FailureTravel::aim(kinra::Vector2<float> hero, kinra::Vector2<float> nanmor)
{
    // Five points bound four segments; the return retraces the way out, so home and hero appear
    // twice.
    const kinra::Vector2<float> points[Segments + 1] = {hero, m_home, nanmor, m_home, hero};
    for (std::size_t i = 0; i <= Segments; ++i)
        m_travel.setPoint(i, points[i]);
}

bool FailureTravel::update()
{
    CameraPath& path = m_travel.path();
    // Tested before the step, so the ending falls on the call after the path finishes, and that
    // call neither moves the camera nor asks for bands.
    if (path.isFinished())
    {
        end();
        return true;
    }
    cameraFollowLocked = 1;
    path.update();
    if (path.index == 1 || path.index == 2)
        walk();
    m_stage.askBands();
    return false;
}

void FailureTravel::walk()
{
    CameraPath& path = m_travel.path();
    if (path.passes == WalkPass)
    {
        m_vampire.walking = true;
    }
    else if (path.passes == TurnPass)
    {
        if (m_vampire.graphic != nullptr)
            m_vampire.graphic->setRotation(TurnedBack);
        // With home at x 300, any x from 300 up to but not including 310 ends the walk. The pass
        // is set by hand, and the branch below acts on it in a later call.
        if (path.x >= m_home.x && path.x < m_home.x + StopWidth)
            path.passes = StopPass;
    }
    else if (path.passes == StopPass)
    {
        m_vampire.walking = false;
    }
    m_vampire.position = kinra::Vector2<float>(path.x, path.y);
}

void FailureTravel::end()
{
    if (Player* player = currentPlayer())
        player->health -= 1;
    if (PlayerTop* hero = currentPlayerAs<PlayerTop>())
        hero->moving = true;
    cameraFollowLocked = 0;
    // Without this the next miss would find the path already finished and end at once.
    m_travel.remake();
    if (m_closesCurtain)
        m_stage.playCurtain(MirrorStage::CurtainCloses);
}
