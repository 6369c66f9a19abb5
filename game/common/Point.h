#ifndef GAME_POINT_H
#define GAME_POINT_H

/// A point of the mirror puzzle. The first two floats travel with copies and are read by nothing here.
class Point
{
public:
    Point() = default;
    Point(float x, float y) : x(x), y(y) {}

    virtual float getX() const { return x; }
    virtual float getY() const { return y; }
    virtual void setX(float value) { x = value; }
    virtual void setY(float value) { y = value; }

    float reserved[2] = {0.f, 0.f};
    float x = 0.f;
    float y = 0.f;
};

#endif
