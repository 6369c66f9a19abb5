#ifndef OMBEL_TEXT_H
#define OMBEL_TEXT_H

#include "utils/Scriptable.h"

namespace ombel
{

/// A drawable text. Read from script blocks through its registered prototype.
class Text : public tools::Scriptable
{
public:
    Text() = default;

    Text* clone() const override;
};

} // namespace ombel

#endif
