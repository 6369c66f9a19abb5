/*
 * Drives the opening as three phases in one per-frame call: way out, rest, way back. The out path
 * stays finished once done, so each later call goes through the rest branch, whose timer decides
 * between resting and returning. Both paths get fresh end points each frame they are used, so they
 * follow the hero and Nanmor if these move.
 */
#include "game/levels/mirror/IntroTravel.h"

#include "game/entities/EntityServices.h"
#include "game/entities/PlayerTop.h"
#include "game/levels/mirror/MirrorStage.h"
#include "game/states/Camera.h"
#include "game/states/CameraPath.h"
#include "game/states/GameManager.h"

namespace
{

/// Each way is one segment, between the hero and Nanmor.
constexpr int WaySegments = 1;

} // namespace

IntroTravel::IntroTravel(MirrorStage& stage) : m_stage(stage), m_out(WaySegments), m_back(WaySegments) {}

void IntroTravel::update(kinra::Vector2<float> hero, kinra::Vector2<float> nanmor, int& storyStep)
{
    m_out.setPoint(0, hero);
    m_out.setPoint(1, nanmor);
    CameraPath& out = m_out.path();
    if (!out.isFinished())
    {
        cameraFollowLocked = 1;
        out.update();
        m_stage.askBands();
    }
    else
    {
        // Set back to RestStep on each call and raised again below once the timer is full; the
        // timer keeps growing, so the way back stays chosen. A rest of 2.99 s plus a 0.02 s frame
        // starts the return in that same call.
        storyStep = RestStep;
        m_restTimer += GameManager::getInstance()->getElapsedTime();
        cameraFollowLocked = 1;
        if (m_restTimer >= RestSeconds)
            storyStep = BackStep;
    }
    if (storyStep == BackStep)
        travelBack(hero, nanmor);
    else if (storyStep == RestStep)
        m_stage.askBands();
}

void IntroTravel::travelBack(kinra::Vector2<float> hero, kinra::Vector2<float> nanmor)
{
    m_back.setPoint(0, nanmor);
    m_back.setPoint(1, hero);
    CameraPath& back = m_back.path();
    if (!back.isFinished())
    {
        cameraFollowLocked = 1;
        back.update();
        m_stage.askBands();
        return;
    }
    // Reached on the call after the back path finishes, so this frame asks for no bands.
    m_running = false;
    cameraFollowLocked = 0;
    m_stage.playCurtain(MirrorStage::CurtainCloses);
    if (PlayerTop* player = currentPlayerAs<PlayerTop>())
        player->moving = true;
}
