/*
 * Keeps pairs as runs in two shared arrays: an addition extends only the last pair's run, so each
 * pair must be completed before the next is opened.
 */
#include "game/entities/BodyPictures.h"

void BodyPictures::open(const char* owner, unsigned flags)
{
    // After a first pair of 2 bodies and 1 picture, the next starts at body 2, picture 1.
    m_pairs.push_back(Pair{owner, flags, static_cast<std::uint32_t>(m_bodies.size()), 0,
                           static_cast<std::uint32_t>(m_pictures.size()), 0});
}

void BodyPictures::body(const kinra::PhysicObject* body)
{
    if (body == nullptr || m_pairs.empty())
        return;
    m_bodies.push_back(body);
    ++m_pairs.back().bodyCount;
}

void BodyPictures::picture(const ombel::Sprite* picture)
{
    if (picture == nullptr || m_pairs.empty())
        return;
    m_pictures.push_back(picture);
    ++m_pairs.back().pictureCount;
}

void BodyPictures::add(const char* owner, const kinra::PhysicObject* body, const ombel::Sprite* picture, unsigned flags)
{
    open(owner, flags);
    this->body(body);
    this->picture(picture);
}

void BodyPictures::clear()
{
    m_pairs.clear();
    m_bodies.clear();
    m_pictures.clear();
}
