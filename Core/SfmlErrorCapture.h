#ifndef OMBEL_SFMLERRORCAPTURE_H
#define OMBEL_SFMLERRORCAPTURE_H

#include "utils/LoadFailure.h"

#include <string>
#include <utility>

namespace ombel
{

/// Holds the lines SFML writes to its error stream on the calling thread while the capture lives (the innermost
/// of nested captures holds them), so that a loader says in one line of its own what went wrong. Lines written
/// outside any capture go through tools::Logger to the standard error. The first capture puts that bridge on
/// sf::err() for the rest of the process. A capture belongs to the thread that made it.
class SfmlErrorCapture
{
public:
    SfmlErrorCapture();
    ~SfmlErrorCapture();
    SfmlErrorCapture(const SfmlErrorCapture&) = delete;
    SfmlErrorCapture& operator=(const SfmlErrorCapture&) = delete;

    /// SFML's lines held so far, joined by "; "; empty when there were none.
    const std::string& text() const { return m_text; }

    /// Runs loader (a call to an SFML loader of path, returning whether it loaded) under a capture. When it fails,
    /// logs one tools::LoadFailure line for kind and path, with SFML's lines as the reason when the file itself is
    /// readable. Returns the loader's result.
    template <typename Loader>
    static bool load(const std::string& kind, const std::string& path, Loader&& loader)
    {
        SfmlErrorCapture capture;
        if (std::forward<Loader>(loader)())
            return true;
        tools::LoadFailure::report(kind, path, capture.text());
        return false;
    }

    /// Puts the bridge on sf::err() when not done yet; captures call it themselves.
    static void install();

private:
    friend class SfmlErrorBridge;

    void hold(const std::string& line);

    SfmlErrorCapture* m_outer;
    std::string m_text;
};

} // namespace ombel

#endif
