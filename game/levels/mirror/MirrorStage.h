#ifndef GAME_MIRRORSTAGE_H
#define GAME_MIRRORSTAGE_H

#include <memory>

namespace ombel
{
class Sprite;
}

/// The mirror room's curtain at the window and the cinema bands its camera travels show over the view. The room
/// loads the pictures ("Bandes", "Rideau1" and the curtain's animations, group "General") before making it and
/// releases them after it goes. Main thread only.
class MirrorStage
{
public:
    /// The bands' picture, then the curtain's placed at the window.
    MirrorStage();
    ~MirrorStage();

    MirrorStage(const MirrorStage&) = delete;
    MirrorStage& operator=(const MirrorStage&) = delete;

    /// The start of a frame: last frame's request for the bands is forgotten and the curtain is drawn as it stands.
    void beginFrame();
    /// The curtain plays name from its start and is drawn.
    void playCurtain(const char* name);
    /// Asks for the bands this frame.
    void askBands() { m_bandsAsked = true; }
    bool bandsAsked() const { return m_bandsAsked; }
    /// The bands at the view's top-left when asked for this frame; drawn over everything else.
    void drawBands();

    const ombel::Sprite& curtain() const { return *m_curtain; }

    static constexpr const char* CurtainOpens = "Rideau";
    static constexpr const char* CurtainCloses = "Rideau_Inverse";

private:
    std::unique_ptr<ombel::Sprite> m_bands;
    std::unique_ptr<ombel::Sprite> m_curtain;
    bool m_bandsAsked = false;
};

#endif
