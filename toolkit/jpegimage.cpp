// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

// The toolkit's one place that talks to libjpeg. A stored picture must never
// take the program down, so every error and every warning of the library ends
// the decode (jpeg::ErrorTrap) and the picture comes out null.

#include "jpegimage.h"
#include "jpegerrors.h"

#include <cstddef>

#include <jerror.h>

namespace {

// The whole stream is in memory and handed over at once, so a request for
// more data means the stream is cut short. libjpeg expects a source to then
// warn and supply an end-of-image marker; the warning ends the decode.
const JOCTET kFakeEoi[2] = {0xFF, JPEG_EOI};

void InitSource(j_decompress_ptr)
{
}

boolean FillInputBuffer(j_decompress_ptr cinfo)
{
    WARNMS(cinfo, JWRN_JPEG_EOF);
    cinfo->src->next_input_byte = kFakeEoi;
    cinfo->src->bytes_in_buffer = sizeof kFakeEoi;
    return TRUE;
}

void SkipInputData(j_decompress_ptr cinfo, long count)
{
    if (count <= 0)
        return;
    jpeg_source_mgr *source = cinfo->src;
    while (static_cast<unsigned long>(count) > source->bytes_in_buffer) {
        count -= static_cast<long>(source->bytes_in_buffer);
        source->fill_input_buffer(cinfo);
    }
    source->next_input_byte += count;
    source->bytes_in_buffer -= static_cast<std::size_t>(count);
}

void TermSource(j_decompress_ptr)
{
}

// Owns the decompress object of one decode, also when the decode is abandoned
// by a longjmp. The object starts zeroed, which jpeg_destroy_decompress
// accepts, so the destructor is right whether or not creation got through.
class Decompressor final {
public:
    explicit Decompressor(const QByteArray &bytes)
    {
        info.err = errors.Install();
        source.init_source = InitSource;
        source.fill_input_buffer = FillInputBuffer;
        source.skip_input_data = SkipInputData;
        source.resync_to_restart = jpeg_resync_to_restart;
        source.term_source = TermSource;
        source.next_input_byte = reinterpret_cast<const JOCTET *>(bytes.constData());
        source.bytes_in_buffer = static_cast<std::size_t>(bytes.size());
    }
    ~Decompressor() { jpeg_destroy_decompress(&info); }
    Decompressor(const Decompressor &) = delete;
    Decompressor &operator=(const Decompressor &) = delete;

    jpeg_decompress_struct info{};
    jpeg::ErrorTrap errors;
    jpeg_source_mgr source{};
};

// What libjpeg may take besides the decoded image: the largest baseline
// picture needs a few rows of buffers, a progressive one its whole
// coefficient array. Past this libjpeg stops with an error instead of
// growing.
constexpr long kMaxLibraryMemory = 256L * 1024 * 1024;

bool WithinPixelLimit(JDIMENSION width, JDIMENSION height)
{
    return width > 0 && height > 0 && static_cast<qint64>(width) * height <= TGraphic::kMaxPixels;
}

// Kept out of ReadPicture's frame so that the temporaries it makes are gone
// before libjpeg runs again.
bool Allocate(QImage &image, JDIMENSION width, JDIMENSION height)
{
    image = QImage(static_cast<int>(width), static_cast<int>(height), QImage::Format_RGB888);
    return !image.isNull();
}

// The decode itself. It calls setjmp, so it holds only plain data: the
// objects with destructors are its caller's.
bool ReadPicture(Decompressor &decompressor, QImage &image)
{
    jpeg_decompress_struct *const info = &decompressor.info;
    if (setjmp(decompressor.errors.jump) != 0)
        return false;

    jpeg_create_decompress(info);
    info->src = &decompressor.source;
    info->mem->max_memory_to_use = kMaxLibraryMemory;
    jpeg_read_header(info, TRUE);
    // Before libjpeg allocates anything for the picture.
    if (!WithinPixelLimit(info->image_width, info->image_height))
        return false;

    info->scale_num = 1;
    info->scale_denom = 1;
    info->out_color_space = JCS_RGB;
    info->dct_method = JDCT_ISLOW;
    info->do_fancy_upsampling = TRUE;
    info->do_block_smoothing = TRUE;
    info->quantize_colors = FALSE;
    jpeg_start_decompress(info);
    if (info->output_components != 3 || !WithinPixelLimit(info->output_width, info->output_height) ||
        !Allocate(image, info->output_width, info->output_height))
        return false;

    while (info->output_scanline < info->output_height) {
        JSAMPROW row = image.scanLine(static_cast<int>(info->output_scanline));
        jpeg_read_scanlines(info, &row, 1);
    }
    jpeg_finish_decompress(info);
    return true;
}

} // namespace

QImage TJPEGImage::Decode(const QByteArray &bytes)
{
    Decompressor decompressor(bytes);
    QImage image;
    return ReadPicture(decompressor, image) ? image : QImage();
}
