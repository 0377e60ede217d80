// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "jpegwriter.h"

#include "jpegerrors.h"

#include <QImage>

#include <cstddef>

namespace pictures {

namespace {

// Collects the compressed bytes in a QByteArray, one buffer at a time.
struct Destination {
    // Must stay the first member: libjpeg holds only a pointer to pub, and DestinationOf casts
    // that back to the whole struct.
    jpeg_destination_mgr pub{};
    // Not owned; EncodeJpeg's array, which outlives the compressor.
    QByteArray *out = nullptr;
    JOCTET buffer[4096] = {};
};

Destination *DestinationOf(j_compress_ptr cinfo)
{
    return reinterpret_cast<Destination *>(cinfo->dest);
}

void InitDestination(j_compress_ptr cinfo)
{
    Destination *destination = DestinationOf(cinfo);
    destination->pub.next_output_byte = destination->buffer;
    destination->pub.free_in_buffer = sizeof destination->buffer;
}

// libjpeg calls this when the buffer is full, so all 4096 bytes go out whatever free_in_buffer
// says. TRUE tells it to carry on; FALSE would suspend the compression.
boolean EmptyOutputBuffer(j_compress_ptr cinfo)
{
    Destination *destination = DestinationOf(cinfo);
    destination->out->append(reinterpret_cast<const char *>(destination->buffer),
                             static_cast<qsizetype>(sizeof destination->buffer));
    InitDestination(cinfo);
    return TRUE;
}

void TermDestination(j_compress_ptr cinfo)
{
    Destination *destination = DestinationOf(cinfo);
    // Only the filled part is left to append: a stream of 10000 bytes has sent two full buffers,
    // and the last 1808 go out here.
    const std::size_t used = sizeof destination->buffer - destination->pub.free_in_buffer;
    destination->out->append(reinterpret_cast<const char *>(destination->buffer),
                             static_cast<qsizetype>(used));
}

// Owns the compress object, also when a longjmp abandons it half-way; the
// zeroed object is one jpeg_destroy_compress accepts.
class Compressor final {
public:
    explicit Compressor(QByteArray &out)
    {
        // The error handler has to be in place before jpeg_create_compress, which can itself
        // report an error.
        info.err = errors.Install();
        destination.pub.init_destination = InitDestination;
        destination.pub.empty_output_buffer = EmptyOutputBuffer;
        destination.pub.term_destination = TermDestination;
        destination.out = &out;
    }
    ~Compressor() { jpeg_destroy_compress(&info); }
    // Not copyable, since info.dest points into the object itself.
    Compressor(const Compressor &) = delete;
    Compressor &operator=(const Compressor &) = delete;

    jpeg_compress_struct info{};
    jpeg::ErrorTrap errors;
    Destination destination;
};

// The compression itself. It calls setjmp, so it holds only plain data: the
// objects with destructors are its caller's.
bool WriteStream(Compressor &compressor, const QImage &image, const JpegOptions &options)
{
    jpeg_compress_struct *const info = &compressor.info;
    // An error inside libjpeg comes back here as a second, non-zero return from setjmp.
    if (setjmp(compressor.errors.jump) != 0)
        return false;

    jpeg_create_compress(info);
    // Set after jpeg_create_compress, which zeroes the struct except for its error handler and
    // client data.
    info->dest = &compressor.destination.pub;
    info->image_width = static_cast<JDIMENSION>(image.width());
    info->image_height = static_cast<JDIMENSION>(image.height());
    info->input_components = 3;
    info->in_color_space = JCS_RGB;
    // Needs in_color_space, and resets quality, sampling and scan script, so the options are
    // applied after it.
    jpeg_set_defaults(info);
    jpeg_set_quality(info, options.quality, TRUE);
    info->comp_info[0].h_samp_factor = options.lumaHorizontal;
    info->comp_info[0].v_samp_factor = options.lumaVertical;
    for (int component = 1; component < 3; ++component) {
        info->comp_info[component].h_samp_factor = 1;
        info->comp_info[component].v_samp_factor = 1;
    }
    if (options.progressive)
        jpeg_simple_progression(info);

    jpeg_start_compress(info, TRUE);
    // jpeg_write_scanlines advances next_scanline, which ends the loop.
    while (info->next_scanline < info->image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(image.constScanLine(static_cast<int>(info->next_scanline)));
        jpeg_write_scanlines(info, &row, 1);
    }
    // Flushes what libjpeg still holds and calls TermDestination; until then out lacks the end of
    // the stream.
    jpeg_finish_compress(info);
    return true;
}

} // namespace

QByteArray EncodeJpeg(const QImage &source, const JpegOptions &options)
{
    const QImage image = source.convertToFormat(QImage::Format_RGB888);
    QByteArray out;
    Compressor compressor(out);
    // After an error out may hold part of a stream, so an empty array is returned instead.
    return WriteStream(compressor, image, options) ? out : QByteArray();
}

} // namespace pictures
