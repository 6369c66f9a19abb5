#ifndef TESTS_GAME_FIGUREREACH_H
#define TESTS_GAME_FIGUREREACH_H

#include "support/GeneratedPictures.h"
#include "tests/shared/Figures.h"

#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

class Entity;

namespace kinra
{
class PhysicObject;
}

namespace testsupport
{

/// The widest a picture was seen: how far every frame of it reached beyond its figure's main body on each side (ink)
/// and the body beyond it (body), as the figures' table gives them (top, left, right, bottom; left and right as the
/// picture is drawn unflipped); each at least 0.
struct Widest
{
    figures::Reach ink;
    figures::Reach body;
    int samples = 0;
};

/// The figures of one kind (class) measured as the running game shows them and the end-to-end check judges them: after
/// each draw, every picture each figure draws, every frame of it placed as the figure places the sprite then, against
/// its main body where it is and where it was at the last update's start and end (each side on the place that fits
/// it best), once an update has placed it. A figure shown by two pictures at once (the ice dragon and its blast) is
/// measured as both together, under its own picture's name. The frames' ink is the generator's.
class FigureSampler
{
public:
    explicit FigureSampler(std::string kind);

    /// After the draw, before the update: samples every figure of the kind among the game manager's characters and
    /// objects, the current player and others (figures in no list), then keeps where their bodies are.
    void afterDraw(const std::vector<Entity*>& others = {});
    /// After the update: where their bodies are.
    void afterUpdate(const std::vector<Entity*>& others = {});

    /// Forgets where the bodies were: after a figure is put elsewhere, its picture is judged once an update has
    /// placed it again.
    void forget()
    {
        m_placed.clear();
        m_start.clear();
    }

    /// The pictures seen, by name.
    const std::map<std::string, Widest>& widest() const { return m_widest; }

    /// A figure's main body (the large spider keeps its own out of bodies), or null.
    static const kinra::PhysicObject* mainBody(const Entity& figure);

private:
    std::vector<const Entity*> figures(const std::vector<Entity*>& others) const;

    std::string m_kind;
    std::map<std::string, Widest> m_widest;
    /// Each figure's body box at the last update's start and end.
    std::map<const Entity*, std::array<WorldBox, 2>> m_placed;
    std::map<const Entity*, WorldBox> m_start;
};

/// Holds the pictures a kind showed (seen) to its rows of the figures' table: each picture seen has a row of the kind,
/// each picture of its rows was seen, each within its row both ways, and its row tight over it (no side more than
/// figures::Slack beyond the widest frame). A failure names each picture with what was seen.
void expectRowsHold(const std::string& kind, const std::map<std::string, Widest>& seen);

} // namespace testsupport

#endif
