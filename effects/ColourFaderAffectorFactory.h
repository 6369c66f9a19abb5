#ifndef OMBEL_COLOURFADERAFFECTORFACTORY_H
#define OMBEL_COLOURFADERAFFECTORFACTORY_H

#include "effects/ParticleAffectorFactory.h"

namespace ombel
{

/// Makes ombel::ColourFaderAffector under the type name "ColourFader".
class ColourFaderAffectorFactory : public ParticleAffectorFactory
{
public:
    std::string getName() const override;
    ParticleAffector* create(ParticleSystem* system) const override;
};

} // namespace ombel

#endif
