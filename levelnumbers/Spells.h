#ifndef LEVELNUMBERS_SPELLS_H
#define LEVELNUMBERS_SPELLS_H

/// The boss fight's spells' bodies, which the game makes and their pictures are drawn as large as.
namespace levelnumbers::spells
{

/// The fireball: a circle.
inline constexpr float FireballRadius = 15.f;
/// The lightning column, falling from far above the view.
inline constexpr float LightningWidth = 15.f;
inline constexpr float LightningHeight = 1440.f;
/// A burning or crackling floor patch, as tall as this whatever its width.
inline constexpr float PoolHeight = 25.f;

} // namespace levelnumbers::spells

#endif
