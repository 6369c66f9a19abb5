#include "Core/SfmlErrorCapture.h"

#include "utils/Logger.h"

#include <SFML/System/Err.hpp>

#include <cstddef>
#include <cstdio>
#include <streambuf>
#include <string>

namespace ombel
{

namespace
{

/// The calling thread's innermost capture and the part of a line SFML has written so far. Trivially destructible,
/// so that SFML may still write while the process's statics go.
struct ThreadErrors
{
    SfmlErrorCapture* capture = nullptr;
    std::size_t length = 0;
    char pending[512];
};

thread_local ThreadErrors t_errors;

} // namespace

/// The stream buffer put on sf::err(): unbuffered, it keeps each thread's partial line apart and hands every
/// finished line to that thread's capture, or to the Logger when there is none.
class SfmlErrorBridge : public std::streambuf
{
protected:
    int_type overflow(int_type c) override
    {
        if (!traits_type::eq_int_type(c, traits_type::eof()))
            take(traits_type::to_char_type(c));
        return traits_type::not_eof(c);
    }

    std::streamsize xsputn(const char* text, std::streamsize count) override
    {
        for (std::streamsize i = 0; i < count; ++i)
            take(text[i]);
        return count;
    }

private:
    /// A line longer than the buffer is handed on in pieces.
    static void take(char c)
    {
        ThreadErrors& errors = t_errors;
        if (c != '\n')
        {
            errors.pending[errors.length++] = c;
            if (errors.length < sizeof errors.pending)
                return;
        }
        const std::string line(errors.pending, errors.length);
        errors.length = 0;
        if (errors.capture != nullptr)
            errors.capture->hold(line);
        else
            tools::Logger::print(stderr, "%s\n", line.c_str());
    }
};

void SfmlErrorCapture::install()
{
    // Lives until the process ends: SFML may write errors until its own statics go.
    static SfmlErrorBridge* const bridge = []
    {
        auto* made = new SfmlErrorBridge();
        sf::err().rdbuf(made);
        return made;
    }();
    static_cast<void>(bridge);
}

SfmlErrorCapture::SfmlErrorCapture() : m_outer(t_errors.capture)
{
    install();
    t_errors.capture = this;
}

SfmlErrorCapture::~SfmlErrorCapture()
{
    t_errors.capture = m_outer;
}

void SfmlErrorCapture::hold(const std::string& line)
{
    if (line.empty())
        return;
    if (!m_text.empty())
        m_text += "; ";
    m_text += line;
}

} // namespace ombel
