#ifndef KINRA_TRIANGLE_H
#define KINRA_TRIANGLE_H

#include "Physics/Convex.h"

#include <istream>
#include <ostream>

namespace kinra
{

/// Three-point convex. It is written as a plain convex block, so it reads back as a Convex; its own "Triangle"
/// block has a writer and a word-based reader of its own. Only the float instance exists.
template <typename T>
class Triangle : public Convex<T>
{
public:
    /// No points; center (0, 0) with weight 1.
    Triangle() = default;
    Triangle(const Triangle& other) = default;
    Triangle& operator=(const Triangle& other) = default;
    ~Triangle() override = default;

    Triangle* clone() const override { return new Triangle(*this); }

    bool isTriangle() const override { return true; }

    /// Writes the "Triangle" block.
    virtual std::ostream& printTriangle(std::ostream& stream) const;
    /// Reads a block word by word.
    virtual void readTriangle(std::istream& stream);
};

extern template class Triangle<float>;

} // namespace kinra

#endif
