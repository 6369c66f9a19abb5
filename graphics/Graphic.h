#ifndef OMBEL_GRAPHIC_H
#define OMBEL_GRAPHIC_H

#include "Core/CameraTarget.h"
#include "Physics/GeomShape.h"
#include "Physics/Vector2.h"
#include "graphics/BlendMode.h"
#include "graphics/Identifiable.h"
#include "utils/SharedCounted.h"

#include <istream>
#include <ostream>
#include <string>

namespace sf
{
class Drawable;
class Transformable;
} // namespace sf

namespace ombel
{

class Map;
class MapLayer;

/// Base of the drawable engine objects. Each concrete class also derives an SFML drawable and implements the
/// pure operations. A graphic has an id, an owning map and layer (not owned), a z-order, drawing and update
/// switches, a blend mode, activation hooks driven by its layer, a per-frame
/// update gate, the transform operations and the transform lines shared by the text blocks of every graphic. A camera
/// can follow any graphic (CameraTarget). Main thread only.
class Graphic : public CameraTarget, public Identifiable
{
public:
    /// Plain callback taking the graphic; its result, if any, is ignored.
    using Callback = void (*)(Graphic*);

    Graphic();
    /// Copies blend mode, user flag, map, layer, visibility, offset and initial position. The copy has no
    /// observers, a fresh id, z-order 0, updates enabled, no callbacks, and is neither active nor marked for
    /// removal.
    Graphic(const Graphic& other);
    Graphic& operator=(const Graphic&) = delete;
    ~Graphic() override;

    virtual void setRelativeOrigin(const kinra::Vector2<float>& origin);
    /// (0,0) unless the class keeps one.
    virtual kinra::Vector2<float> getRelativeOrigin() const;

    // The transform operations act on the SFML transform of the concrete drawable; a graphic without one keeps
    // no position, scale or movement (getPosition answers (0, 0)).

    /// Raises GraphicPositionSet with position, then stores it as map-local (mode 1, or without a map) or world
    /// (the map's position subtracted).
    virtual void setPosition(const kinra::Vector2<float>& position, int mode);
    /// The transform position, in world coordinates (the map's position added) when mode is 0 and there is a
    /// map, map-local otherwise; (0, 0) for a graphic without an SFML transform.
    kinra::Vector2<float> getPosition(int mode) const override;
    virtual void setScale(float x, float y);
    /// setScale(scale.x, scale.y).
    virtual void setScale(const kinra::Vector2<float>& scale) { setScale(scale.x, scale.y); }
    virtual void move(float dx, float dy);
    /// move(offset.x, offset.y).
    virtual void move(const kinra::Vector2<float>& offset) { move(offset.x, offset.y); }
    virtual tools::SharedCounted<kinra::GeomShape<float>> getBounds() const = 0;
    /// Called by setMapLayer before the new layer is stored.
    virtual void onMapLayerChanged(MapLayer* layer);
    /// Returns 0; the engine never calls it.
    virtual int update(float frameTime);
    /// The per-frame work of the class, run by the update gate.
    virtual void animate() = 0;
    virtual void onActivate() = 0;
    virtual void onDeactivate();

    /// (0, 0) unless the class shows a frame (a sprite: its texture rectangle).
    kinra::Vector2<int> getFrameSize() const override;
    /// The key of a layer's draw order; 0 unless the class carries a z-order (sprites and shapes).
    virtual int getDrawOrder() const;

    /// The update gate, once per frame: nothing while updates are disabled, nor while the map manager's
    /// update switch is off and the graphic is on a layer; otherwise animate, then the onUpdate callback.
    void update();

    /// When not active: onActivate, the onActivate callback, then active.
    void activate();
    /// When active: onDeactivate, the onDeactivate callback, then inactive.
    void deactivate();

    int getZOrder() const { return m_zOrder; }
    void setZOrder(int zOrder) { m_zOrder = zOrder; }
    bool isVisible() const { return m_visible; }
    void setVisible(bool visible) { m_visible = visible; }
    bool isUpdateEnabled() const { return m_updateEnabled; }
    void setUpdateEnabled(bool enabled) { m_updateEnabled = enabled; }
    /// Asks the owning layer to take the graphic out on its next update.
    bool isRemovalPending() const { return m_removalPending; }
    void setRemovalPending(bool pending) { m_removalPending = pending; }
    /// Whether the layer deletes the graphic when it takes it out.
    bool isDeleteOnRemoval() const { return m_deleteOnRemoval; }
    void setDeleteOnRemoval(bool deleteIt) { m_deleteOnRemoval = deleteIt; }
    /// Not owned; lives while the map manager keeps it. Null when the graphic is on no map.
    Map* getMap() const override { return m_map; }
    /// map must outlive the graphic's stay on it.
    void setMap(Map* map) { m_map = map; }
    MapLayer* getMapLayer() const { return m_mapLayer; }
    /// Not owned. Calls onMapLayerChanged with layer, then stores it; the layer holds the graphic while it is on it.
    void setMapLayer(MapLayer* layer);
    /// The position read from text; the writer writes it as "position".
    const kinra::Vector2<float>& getInitialPosition() const { return m_initialPosition; }
    void setInitialPosition(const kinra::Vector2<float>& position) { m_initialPosition = position; }
    void setOnActivate(Callback callback) { m_onActivate = callback; }
    void setOnUpdate(Callback callback) { m_onUpdate = callback; }
    void setOnDeactivate(Callback callback) { m_onDeactivate = callback; }
    /// Kept for the owner; the engine never calls it.
    Callback getUserCallback() const { return m_userCallback; }
    void setUserCallback(Callback callback) { m_userCallback = callback; }
    /// Kept for the owner; the engine never reads it.
    bool getUserFlag() const { return m_userFlag; }
    void setUserFlag(bool flag) { m_userFlag = flag; }
    /// Whether it was ever given a position: set (the origin too), moved, or read from text. A graphic never placed
    /// stands at the origin only because nothing put it anywhere.
    bool isPlaced() const { return m_placed; }
    /// Inverts the user flag; returns the new value.
    bool toggleUserFlag();

    /// Draw order of a layer: by getDrawOrder, ascending. Only sprites and shapes carry one; any other drawable
    /// (a text, or a drawable that is no graphic) counts as 0. Both pointers are read during the call only.
    static bool compareZOrder(const sf::Drawable* a, const sf::Drawable* b);

    // The drawables given to the text form below are read or filled during the call only.

    /// Writes the transform lines, unindented: position (the initial position), scale, relativOrigin or origin,
    /// rotation and blendMode. Scale and rotation only when self is transformable.
    void writeAttributes(std::ostream& stream, const sf::Drawable* self) const;
    /// "position" sets the transform only; "scale" goes through setScale; "origin", "rotation", "color" (r g b a,
    /// sprites only) and "blendMode" as read. Other keys go to Identifiable.
    void setAttribute(const std::string& key, const std::string& value) override;
    /// Reads the rest of a block from word, the word the caller has just read, up to its "}" (left in word) or
    /// the end of the stream. The transform keys are read as words; any other line goes to setAttribute, and a
    /// nested block to addChild under its class name (kept whole when its class is unknown).
    void readAttributes(std::istream& stream, sf::Drawable* self, std::string& word);

protected:
    /// The position convention of every graphic: raises GraphicPositionSet with position, then stores it as
    /// map-local when mode is 1 or there is no map, otherwise as world (the map's position subtracted).
    void setPositionOf(sf::Transformable& transform, const kinra::Vector2<float>& position, int mode);
    /// The transform position, in world coordinates (the map's position added) when mode is 0 and there is a
    /// map, map-local otherwise.
    kinra::Vector2<float> getPositionOf(const sf::Transformable& transform, int mode) const;
    /// Notifies the observers of type with this graphic as source and a pointer to value, valid during the call.
    void notifyVector(int type, const kinra::Vector2<float>& value);
    /// The SFML transform of the concrete drawable, null for a graphic without one; found by a cast unless the class
    /// answers itself (the cast crosses into SFML's classes: slow on a path run for every entity every frame).
    virtual sf::Transformable* transformable();
    const sf::Transformable* transformable() const;

    BlendMode m_blendMode;
    bool m_active;
    bool m_removalPending;
    bool m_deleteOnRemoval;
    int m_zOrder;
    bool m_userFlag;
    Map* m_map;
    MapLayer* m_mapLayer;
    bool m_visible;
    /// Owner-defined; the sprite gives it accessors.
    kinra::Vector2<float> m_offset;
    bool m_updateEnabled;
    kinra::Vector2<float> m_initialPosition;
    bool m_placed = false;
    Callback m_userCallback;
    Callback m_onActivate;
    Callback m_onUpdate;
    Callback m_onDeactivate;

private:
    /// Reads the line that starts at word (already read) and hands it on; a following "{" line makes it the
    /// header of a nested block. Returns true when the line closes the block.
    [[nodiscard]] bool readOtherLine(std::istream& stream, const std::string& word);
};

} // namespace ombel

#endif
