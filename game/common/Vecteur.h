#ifndef GAME_VECTEUR_H
#define GAME_VECTEUR_H

#include "game/common/Point.h"

/// The step from a start point to an end point; its getters and setters act on that step (dx, dy).
class Vecteur : public Point
{
public:
    /// dx and dy are end minus start, read through the getters of the copied points.
    Vecteur(Point start, Point end);

    float getX() const override { return dx; }
    float getY() const override { return dy; }
    void setX(float value) override { dx = value; }
    void setY(float value) override { dy = value; }

    Point start;
    Point end;
    float dx;
    float dy;
};

#endif
