/*
 * Feeds two sprites to drawGraphic, one every frame and one on request. beginFrame clears the
 * request and submits the curtain, askBands may set it again during the frame, and drawBands then
 * submits the bands if it is set. A request made before beginFrame is lost.
 */
#include "game/levels/mirror/MirrorStage.h"

#include "Core/DataManager.h"
#include "game/entities/EntityServices.h"
#include "game/states/Camera.h"
#include "graphics/Sprite.h"

namespace
{

const char* const Group = "General";
const char* const BandsImage = "Bandes";
const char* const CurtainImage = "Rideau1";
const kinra::Vector2<float> CurtainPlace(370.f, 1360.f);
const kinra::Vector2<float> ViewHalf(640.f, 360.f);

} // namespace

MirrorStage::MirrorStage()
{
    ombel::DataManager* data = ombel::DataManager::getInstance();
    m_bands = std::make_unique<ombel::Sprite>(data->getImage(BandsImage, Group));
    m_curtain = std::make_unique<ombel::Sprite>(data->getImage(CurtainImage, Group));
    m_curtain->setPosition(CurtainPlace, 1);
}

MirrorStage::~MirrorStage() = default;

void MirrorStage::beginFrame()
{
    m_bandsAsked = false;
    drawGraphic(m_curtain.get(), "curtain");
}

void MirrorStage::playCurtain(const char* name)
{
    m_curtain->playAnimation(name);
    m_curtain->resumeAnimation();
    drawGraphic(m_curtain.get(), "curtain");
}

void MirrorStage::drawBands()
{
    if (!m_bandsAsked)
        return;
    // Half the view is taken off the camera's centre: a centre of (1000, 800) puts the bands at
    // (360, 440).
    const sf::Vector2f centre = Camera::getInstance()->getCenter();
    m_bands->setPosition(kinra::Vector2<float>(centre.x - ViewHalf.x, centre.y - ViewHalf.y), 1);
    drawGraphic(m_bands.get(), "bands");
}
