#ifndef TOOLS_PROTOTYPE_H
#define TOOLS_PROTOTYPE_H

namespace tools
{

/// An object that can copy itself, so that a registry of prototypes can make objects by name.
class Prototype
{
public:
    virtual ~Prototype() = default;

    /// A new copy of this object, owned by the caller.
    virtual Prototype* clone() const = 0;

protected:
    Prototype() = default;
    Prototype(const Prototype&) = default;
    Prototype& operator=(const Prototype&) = default;
};

} // namespace tools

#endif
