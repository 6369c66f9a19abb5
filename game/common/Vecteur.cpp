/*
 * Takes the step once, at construction; changing start or end later leaves dx and dy alone.
 */
#include "game/common/Vecteur.h"

Vecteur::Vecteur(Point start, Point end)
    : start(start), end(end), dx(end.getX() - start.getX()), dy(end.getY() - start.getY())
{
}
