/*
 * Ends an enemy's life over several frames: the first update below full health runs start, and
 * later ones advance the timer and the fade until health is set to 0. tint only reads that state.
 */
#include "game/enemies/EnemyDeath.h"

#include "Physics/PhysicObject.h"
#include "game/enemies/Enemy.h"
#include "game/entities/EntityServices.h"
#include "game/entities/PhysicsGroups.h"
#include "graphics/Sprite.h"

#include <SFML/Graphics/Color.hpp>

#include <cstddef>

bool EnemyDeath::update(Enemy& enemy, const Row& row)
{
    if (enemy.health >= FullHealth)
        return false;
    if (!m_started)
        start(enemy, row);
    timer += elapsed();
    // Fading takes alpha from 255 by twelves down to 3 at the lowest, so it stays within the 8
    // bits tint casts it to.
    if (timer > row.endTime)
        enemy.health = 0;
    else if (timer > FadeStart && alpha >= FadeStep)
        alpha -= FadeStep;
    return true;
}

void EnemyDeath::start(Enemy& enemy, const Row& row)
{
    m_started = true;
    timer = 0.f;
    for (std::size_t i = 0; i < enemy.bodies.size(); ++i)
        if ((i == 0 && row.mainBodyOff) || PhysicsGroup::hurts(enemy.bodies[i]->getPhysicGroupId()))
            enemy.bodies[i]->setActive(false);
    // Read before replaceAnimation, which discards the old sprite.
    const kinra::Vector2<float> where =
        enemy.graphic != nullptr ? enemy.graphic->getPosition(1) : kinra::Vector2<float>(enemy.x, enemy.y);
    enemy.replaceAnimation(row.animation);
    enemy.graphic->setPosition(where, 1);
    enemy.graphic->resumeAnimation();
}

void EnemyDeath::tint(ombel::Sprite* graphic) const
{
    if (m_started && graphic != nullptr)
        graphic->sf::Sprite::setColor(sf::Color(255, 255, 255, static_cast<sf::Uint8>(alpha)));
}
