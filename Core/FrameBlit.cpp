#include "Core/FrameBlit.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/OpenGL.hpp>
#include <SFML/Window/Context.hpp>

namespace ombel
{

namespace
{

// The framebuffer-object names and entry points (OpenGL 3.0, or ARB_framebuffer_object), which SFML's header
// leaves out.
constexpr GLenum ReadFramebuffer = 0x8CA8;
constexpr GLenum ReadFramebufferBinding = 0x8CAA;
constexpr GLenum ColorAttachment0 = 0x8CE0;
constexpr GLenum FramebufferComplete = 0x8CD5;

using GenFramebuffers = void (*)(GLsizei, GLuint*);
using DeleteFramebuffers = void (*)(GLsizei, const GLuint*);
using BindFramebuffer = void (*)(GLenum, GLuint);
using FramebufferTexture2D = void (*)(GLenum, GLenum, GLenum, GLuint, GLint);
using CheckFramebufferStatus = GLenum (*)(GLenum);
using BlitFramebuffer = void (*)(GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLint, GLbitfield, GLenum);

struct Calls
{
    GenFramebuffers gen = nullptr;
    DeleteFramebuffers remove = nullptr;
    BindFramebuffer bind = nullptr;
    FramebufferTexture2D attach = nullptr;
    CheckFramebufferStatus status = nullptr;
    BlitFramebuffer blit = nullptr;

    bool complete() const
    {
        return gen != nullptr && remove != nullptr && bind != nullptr && attach != nullptr && status != nullptr &&
               blit != nullptr;
    }
};

/// The entry points; GLX's are the same in every context. Asked with a context active.
const Calls& calls()
{
    static const Calls found = []
    {
        Calls c;
        c.gen = reinterpret_cast<GenFramebuffers>(sf::Context::getFunction("glGenFramebuffers"));
        c.remove = reinterpret_cast<DeleteFramebuffers>(sf::Context::getFunction("glDeleteFramebuffers"));
        c.bind = reinterpret_cast<BindFramebuffer>(sf::Context::getFunction("glBindFramebuffer"));
        c.attach = reinterpret_cast<FramebufferTexture2D>(sf::Context::getFunction("glFramebufferTexture2D"));
        c.status = reinterpret_cast<CheckFramebufferStatus>(sf::Context::getFunction("glCheckFramebufferStatus"));
        c.blit = reinterpret_cast<BlitFramebuffer>(sf::Context::getFunction("glBlitFramebuffer"));
        return c;
    }();
    return found;
}

} // namespace

FrameBlit::~FrameBlit()
{
    if (m_framebuffer != 0 && m_context != 0 && sf::Context::getActiveContextId() == m_context)
        calls().remove(1, &m_framebuffer);
}

bool FrameBlit::copy(sf::RenderWindow& window, const sf::Texture& frame)
{
    const sf::Vector2u size = frame.getSize();
    if (size != window.getSize() || size.x == 0 || size.y == 0 || frame.getNativeHandle() == 0)
        return false;
    if (!window.setActive(true))
        return false;
    if (!m_asked)
    {
        m_asked = true;
        m_available = (window.getSettings().majorVersion >= 3 ||
                       sf::Context::isExtensionAvailable("GL_ARB_framebuffer_object")) &&
                      calls().complete();
    }
    if (!m_available)
        return false;
    const Calls& gl = calls();

    // A framebuffer object belongs to the context that made it: a remade window's context needs its own, and the old
    // one's name may be another object's there.
    const sf::Uint64 context = sf::Context::getActiveContextId();
    if (m_framebuffer == 0 || m_context != context)
    {
        m_framebuffer = 0;
        gl.gen(1, &m_framebuffer);
        m_context = context;
        if (m_framebuffer == 0)
            return false;
    }

    GLint previous = 0;
    glGetIntegerv(ReadFramebufferBinding, &previous);
    gl.bind(ReadFramebuffer, m_framebuffer);
    // Attached on every copy: the texture's name may now be another texture's.
    gl.attach(ReadFramebuffer, ColorAttachment0, GL_TEXTURE_2D, frame.getNativeHandle(), 0);
    const bool readable = gl.status(ReadFramebuffer) == FramebufferComplete;
    if (readable)
    {
        // A render texture and the window keep their rows in the same order: the copy is not flipped.
        const auto width = static_cast<GLint>(size.x);
        const auto height = static_cast<GLint>(size.y);
        gl.blit(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    gl.attach(ReadFramebuffer, ColorAttachment0, GL_TEXTURE_2D, 0, 0);
    gl.bind(ReadFramebuffer, static_cast<GLuint>(previous));
    return readable;
}

} // namespace ombel
