#include "Core/SfmlErrorCapture.h"

#include "utils/Logger.h"

#include <SFML/System/Err.hpp>

#include <cstdio>
#include <streambuf>

namespace ombel
{

namespace
{

/// The calling thread's innermost capture and the part of a line SFML has written so far.
struct ThreadErrors
{
    SfmlErrorCapture* capture = nullptr;
    std::string pending;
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
    static void take(char c)
    {
        ThreadErrors& errors = t_errors;
        if (c != '\n')
        {
            errors.pending += c;
            return;
        }
        const std::string line = std::move(errors.pending);
        errors.pending.clear();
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
