#ifndef DATAGEN_LEVELS_LEVELLAYOUT_H
#define DATAGEN_LEVELS_LEVELLAYOUT_H

#include "datagen/Canvas.h"

#include <string>
#include <vector>

namespace datagen
{

/// A screen of a level: its corner in world pixels and its open sides (1 up, 2 right, 4 down, 8 left).
struct LevelZone
{
    int x = 0;
    int y = 0;
    int direction = 0;
};

/// An axis-aligned block of ground in world pixels.
struct GroundRect
{
    std::string id;
    float x = 0.f;
    float y = 0.f;
    float width = 0.f;
    float height = 0.f;
};

/// A convex block of ground in world pixels, clockwise on screen.
struct GroundPolygon
{
    std::string id;
    std::vector<Point2> points;
};

/// What the code places without a picture of its own, shown on the ground pictures: a hazard only over the air (the
/// ground hides what of it lies in the earth, where no hero meets it), an exit and a sign over everything.
enum class MarkKind
{
    Hazard,
    /// A thorn bush filling its band, which hurts like a hazard's.
    Thorns,
    Exit,
    Sign
};

struct PaintedMark
{
    MarkKind kind = MarkKind::Sign;
    float x = 0.f;
    float y = 0.f;
    float width = 0.f;
    float height = 0.f;
};

/// Scenery painted on the ground pictures that no collider stands for: a lawn, paths, a back wall and water under the
/// ground pieces, stone walls and houses over them.
enum class DecorKind
{
    Lawn,
    Path,
    BackWall,
    StoneWall,
    House,
    /// A river's water, its surface on the box's top.
    Water
};

/// One stretch of a house's south wall: its span, the doorway in it and the wall's foot (the outer edge).
struct HouseFront
{
    float from = 0.f;
    float to = 0.f;
    float doorLeft = 0.f;
    float doorRight = 0.f;
    float foot = 0.f;
};

/// A piece of scenery over the box (x, y, width, height) in world pixels.
struct Decor
{
    DecorKind kind = DecorKind::Lawn;
    float x = 0.f;
    float y = 0.f;
    float width = 0.f;
    float height = 0.f;
    /// Houses: the name of the picture drawn indoors, and the south wall stretches left to right.
    std::string name;
    std::vector<HouseFront> fronts;
};

/// A picture layer behind (depth above 100) or in front of (below 99) the entities.
struct PictureLayer
{
    int depth = 150;
    /// Near layers: the band of the world the decor fills (x, y, width, height); far layers cover every view.
    float x = 0.f;
    float y = 0.f;
    float width = 0.f;
    float height = 0.f;
};

/// How a section's pictures are painted: earth with grass under a sky and hills, as seen from the side; or a room
/// seen from above, its floor under the whole of every screen, its walls from above and plain ground around it.
enum class GroundLook
{
    SideView,
    RoomFromAbove
};

/// What a side view's far layers show: a sky with hills under it, or the rock of a cave.
enum class Backdrop
{
    Sky,
    Rock
};

/// A level section's design in world pixels: the world's size, its screens, the ground, the solids the level's code
/// places, the painted marks, the decor and the picture layers. The section file, the screens' SVGs (of the ground
/// alone) and the pictures are all derived from it.
class LevelLayout
{
public:
    static constexpr int ScreenWidth = 1280;
    static constexpr int ScreenHeight = 720;
    /// Depths below it are drawn in front of the entities and move against the camera.
    static constexpr int NearDepth = 99;

    LevelLayout(std::string name, int worldWidth, int worldHeight);

    /// The layout of a section name (the nine of the level list); an empty layout named name for any other.
    static LevelLayout of(const std::string& name);

    /// Adds the screen with its corner at (x, y); directions are set by finishZones.
    void addZone(int x, int y);
    /// Every screen of a columns x rows grid from the world's corner.
    void addGrid(int columns, int rows);
    /// Sets each screen's open sides: a bit exactly where another screen adjoins.
    void finishZones();

    void addRect(const std::string& id, float x, float y, float width, float height);
    void addPolygon(const std::string& id, std::vector<Point2> points);
    /// A solid the level's code makes itself (a body of its own, no screen's shape): painted as ground, at full size.
    void addPlacedSolid(const std::string& id, std::vector<Point2> points);
    void addMark(MarkKind kind, float x, float y, float width, float height);
    void addDecor(Decor decor);
    void addFarLayer(int depth);
    void addNearLayer(int depth, float x, float y, float width, float height);
    void setLook(GroundLook look) { m_look = look; }
    void setBackdrop(Backdrop backdrop) { m_backdrop = backdrop; }
    /// Whether the ground's pictures are drawn in front of the entities (at NearDepth, hiding what reaches into the
    /// ground) rather than behind them (at 100).
    void setGroundInFront(bool inFront) { m_groundInFront = inFront; }

    const std::string& name() const { return m_name; }
    int worldWidth() const { return m_worldWidth; }
    int worldHeight() const { return m_worldHeight; }
    const std::vector<LevelZone>& zones() const { return m_zones; }
    const std::vector<GroundRect>& rects() const { return m_rects; }
    const std::vector<GroundPolygon>& polygons() const { return m_polygons; }
    const std::vector<GroundPolygon>& placedSolids() const { return m_placed; }
    const std::vector<PaintedMark>& marks() const { return m_marks; }
    const std::vector<Decor>& decor() const { return m_decor; }
    const std::vector<PictureLayer>& farLayers() const { return m_far; }
    const std::vector<PictureLayer>& nearLayers() const { return m_near; }
    GroundLook look() const { return m_look; }
    Backdrop backdrop() const { return m_backdrop; }
    /// The depth of the ground's pictures (the screens' and their bands): NearDepth in front, else 100.
    int groundDepth() const { return m_groundInFront ? NearDepth : 100; }

private:
    std::string m_name;
    int m_worldWidth;
    int m_worldHeight;
    std::vector<LevelZone> m_zones;
    std::vector<GroundRect> m_rects;
    std::vector<GroundPolygon> m_polygons;
    std::vector<GroundPolygon> m_placed;
    std::vector<PaintedMark> m_marks;
    std::vector<Decor> m_decor;
    std::vector<PictureLayer> m_far;
    std::vector<PictureLayer> m_near;
    GroundLook m_look = GroundLook::SideView;
    Backdrop m_backdrop = Backdrop::Sky;
    bool m_groundInFront = false;
};

} // namespace datagen

#endif
