/*
 * Writes and reads PNG files in memory through libpng, with callbacks that append to or copy from
 * a byte vector. Both directions follow libpng's fixed order: create the structs, set the error
 * jump, set the callbacks, then handle header, rows and end. A libpng error jumps back to the
 * setjmp, which frees the structs and reports failure.
 */
#include "support/png/LibpngCodec.h"

#include <csetjmp>
#include <cstring>

namespace testsupport
{

namespace
{

void appendToBytes(png_structp png, png_bytep data, png_size_t length)
{
    auto* out = static_cast<LibpngCodec::Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// With null instead, libpng would use its default flush, which takes the I/O pointer for a FILE.
void flushNothing(png_structp) {}

struct ReadState
{
    const LibpngCodec::Bytes* file;
    std::size_t at;
};

void readFromBytes(png_structp png, png_bytep data, png_size_t length)
{
    auto* state = static_cast<ReadState*>(png_get_io_ptr(png));
    // png_error does not return: it jumps to the setjmp in readRgba, so the copy below never runs
    // past the end.
    if (state->at + length > state->file->size())
        png_error(png, "read past the end");
    std::memcpy(data, state->file->data() + state->at, length);
    state->at += length;
}

} // namespace

LibpngCodec::Bytes LibpngCodec::write(const Header& header, std::vector<png_bytep>& rows, const Setup& setup)
{
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png)))
    {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, appendToBytes, flushNothing);
    png_set_IHDR(png, info, header.width, header.height, header.depth, header.colourType,
                 header.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // Runs between IHDR and png_write_info, so that chunks set here are written with the header.
    if (setup)
        setup(png, info);
    png_write_info(png, info);
    if (header.interlaced)
        png_set_interlace_handling(png);
    png_write_image(png, rows.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

bool LibpngCodec::readRgba(const Bytes& file, std::uint32_t& width, std::uint32_t& height, const Allocate& allocate)
{
    ReadState state{&file, 0};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png)))
    {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_set_read_fn(png, &state, readFromBytes);
    png_read_info(png, info);
    width = png_get_image_width(png, info);
    height = png_get_image_height(png, info);
    // These settings bring the file to 8-bit RGBA: palettes and low depths are expanded, 16 bits
    // cut to 8, grey spread over three channels and 0xFF added where alpha is missing. Grey 0x80
    // becomes 80 80 80 FF.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    // A 3 x 2 image asks for 24 bytes, and its second row starts at byte 12. The buffer stays the
    // caller's, even if a later error returns false.
    std::uint8_t* pixels = allocate(std::size_t(width) * height * 4);
    std::vector<png_bytep> rows(height);
    for (std::uint32_t y = 0; y < height; ++y)
        rows[y] = pixels + std::size_t(y) * width * 4;
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

} // namespace testsupport
