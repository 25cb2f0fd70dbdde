/*
 * Reads and writes PNG files through libpng. The public functions open the files, log the warnings
 * and decide what a failure returns, while WriteRows and ReadRows deal with libpng and report
 * failure as false. Write goes through a temporary file and a rename; Read checks the signature
 * before it starts decoding.
 */
#include "platform/render/PngFile.h"

#include <png.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/core/LogSink.h"

namespace Platform::PngFile {
namespace {

// Deleter for FilePtr, so early returns close the file too.
struct FileCloser {
    void operator()(FILE* aFile) const {
        if (aFile != nullptr)
            std::fclose(aFile);
    }
};
using FilePtr = std::unique_ptr<FILE, FileCloser>;

void Warn(const std::string& aText) { LogSink::Write(LogSeverity::Warning, "[PngFile] " + aText); }

// libpng reports errors by longjmp; these keep every such jump inside this file.
bool WriteRows(FILE* aFile, const Image& aImage) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr)
        return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // Declared before setjmp, so a jump back does not skip its construction and the return still
    // destroys it.
    std::vector<png_bytep> rows(static_cast<size_t>(aImage.Height));
    // setjmp returns 0 at first and a nonzero value when libpng jumps back with an error. It has
    // to come before the calls that can raise one, and this branch frees both structs.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, aFile);
    png_set_IHDR(png, info, static_cast<png_uint_32>(aImage.Width), static_cast<png_uint_32>(aImage.Height), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // The rows point straight into the image, without a copy. The cast is there because libpng
    // takes non-const row pointers even for writing.
    for (int y = 0; y < aImage.Height; ++y)
        rows[static_cast<size_t>(y)] = const_cast<png_bytep>(aImage.At(0, y));
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

bool ReadRows(FILE* aFile, Image& aImage) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (png == nullptr)
        return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    std::vector<png_bytep> rows;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_init_io(png, aFile);
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    // Checked before the image is allocated: at 16384 by 16384, RGBA already takes 1 GiB.
    if (width == 0 || height == 0 || width > 16384 || height > 16384) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    // These conversions bring each format to the 4 bytes per pixel that the image rows hold. They
    // must be set after png_read_info and before png_read_update_info, which applies them. The
    // 0xFF filler makes pictures without alpha opaque.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    aImage = Image(static_cast<int>(width), static_cast<int>(height));
    rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y)
        rows[y] = aImage.At(0, static_cast<int>(y));
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

} // namespace

bool Write(const std::string& aPath, const Image& aImage) {
    // WriteRows takes a pointer for each row, so the buffer must match the size exactly: 2 by 3
    // pixels need 24 bytes. Casting first makes the multiplication run in size_t rather than int.
    if (aImage.IsEmpty() || aImage.Pixels.size() != static_cast<size_t>(aImage.Width) * aImage.Height * 4) {
        Warn("Nothing to write to `" + aPath + "`: the image is empty");
        return false;
    }
    const std::string temporary = aPath + ".part";
    {
        // The enclosing block closes the file before the rename, since some platforms refuse to
        // rename an open file.
        FilePtr file(std::fopen(temporary.c_str(), "wb"));
        if (!file) {
            Warn("Cannot open `" + aPath + "` for writing");
            return false;
        }
        // Flushing here brings out errors in buffered data while they can still be reported; the
        // result of fclose is not looked at.
        if (!WriteRows(file.get(), aImage) || std::fflush(file.get()) != 0) {
            file.reset();
            std::remove(temporary.c_str());
            Warn("Writing `" + aPath + "` failed");
            return false;
        }
    }
    std::error_code ec;
    // Replaces an existing file at aPath. The error_code form reports failure without throwing.
    std::filesystem::rename(temporary, aPath, ec);
    if (ec) {
        std::remove(temporary.c_str());
        Warn("Cannot move the picture into `" + aPath + "`: " + ec.message());
        return false;
    }
    return true;
}

std::optional<Image> Read(const std::string& aPath) {
    FilePtr file(std::fopen(aPath.c_str(), "rb"));
    if (!file) {
        Warn("Cannot open `" + aPath + "`");
        return std::nullopt;
    }
    unsigned char signature[8] = {};
    if (std::fread(signature, 1, 8, file.get()) != 8 || png_sig_cmp(signature, 0, 8) != 0) {
        Warn("`" + aPath + "` is not a PNG file");
        return std::nullopt;
    }
    // The signature check consumed 8 bytes that libpng expects to read itself.
    std::rewind(file.get());
    Image image;
    // A failed read may leave the image partly filled, so it is dropped and not returned.
    if (!ReadRows(file.get(), image)) {
        Warn("`" + aPath + "` is a damaged PNG file");
        return std::nullopt;
    }
    return image;
}

} // namespace Platform::PngFile
