// The one place that talks to libjpeg. A stored picture must never take the
// program down, so every error and every warning of the library ends the
// decode with a longjmp back to Decode, which then answers a null image.

#include "pictures.h"

#include <QImageReader>

#include <csetjmp>
#include <cstddef>
#include <cstdio>

#include <jerror.h>
#include <jpeglib.h>

namespace {

// libjpeg reports through these callbacks. The jump buffer sits next to the
// public part so that the callbacks can reach it from the cinfo->err pointer.
struct ErrorManager {
    jpeg_error_mgr pub{};
    std::jmp_buf jump{};
};

[[noreturn]] void ErrorExit(j_common_ptr cinfo)
{
    std::longjmp(reinterpret_cast<ErrorManager *>(cinfo->err)->jump, 1);
}

// A warning means corrupt or missing data; libjpeg would carry on and paint
// grey blocks, but a half-broken picture is worse than none.
void EmitMessage(j_common_ptr cinfo, int level)
{
    if (level < 0)
        ErrorExit(cinfo);
}

void OutputMessage(j_common_ptr)
{
}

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
// Everything here is plain data so that it survives a longjmp untouched.
class Decompressor final {
public:
    explicit Decompressor(const QByteArray &bytes)
    {
        info.err = jpeg_std_error(&errors.pub);
        errors.pub.error_exit = ErrorExit;
        errors.pub.emit_message = EmitMessage;
        errors.pub.output_message = OutputMessage;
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
    ErrorManager errors;
    jpeg_source_mgr source{};
};

// Qt's image readers refuse pictures above this many megabytes; a header that
// asks for more is taken for a damaged one.
bool WithinAllocationLimit(JDIMENSION width, JDIMENSION height)
{
    const unsigned long long limit = static_cast<unsigned long long>(QImageReader::allocationLimit()) << 20;
    const unsigned long long bytes = 3ULL * width * height;
    return width > 0 && height > 0 && (limit == 0 || bytes <= limit);
}

// Kept out of Decode's frame so that the temporaries it makes are gone before
// libjpeg runs again.
bool Allocate(QImage &image, JDIMENSION width, JDIMENSION height)
{
    image = QImage(static_cast<int>(width), static_cast<int>(height), QImage::Format_RGB888);
    return !image.isNull();
}

} // namespace

QImage TJPEGImage::Decode(const QByteArray &bytes)
{
    // Both live across the setjmp below; nothing with a destructor may be
    // created after it in this frame.
    QImage image;
    Decompressor decompressor(bytes);
    jpeg_decompress_struct *const info = &decompressor.info;

    if (setjmp(decompressor.errors.jump) != 0)
        return QImage();

    jpeg_create_decompress(info);
    info->src = &decompressor.source;
    jpeg_read_header(info, TRUE);
    if (!WithinAllocationLimit(info->image_width, info->image_height))
        return QImage();

    info->scale_num = 1;
    info->scale_denom = 1;
    info->out_color_space = JCS_RGB;
    info->dct_method = JDCT_ISLOW;
    info->do_fancy_upsampling = TRUE;
    info->do_block_smoothing = TRUE;
    info->quantize_colors = FALSE;
    jpeg_start_decompress(info);
    if (info->output_components != 3 || !WithinAllocationLimit(info->output_width, info->output_height) ||
        !Allocate(image, info->output_width, info->output_height))
        return QImage();

    while (info->output_scanline < info->output_height) {
        JSAMPROW row = image.scanLine(static_cast<int>(info->output_scanline));
        jpeg_read_scanlines(info, &row, 1);
    }
    jpeg_finish_decompress(info);
    return image;
}
