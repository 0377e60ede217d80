// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

// libFuzzer target: arbitrary bytes as the stored picture of an image
// control, loaded and drawn for the first time as a window does it: TPicture
// reads the picture file, the control's first paint decodes and draws it.
// Built twice, once with the bytes named as a bitmap and once as a JPEG
// stream (PICTURE_SUFFIX), as TPicture tells the two apart by the name.

#include "image.h"
#include "picture.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

struct Harness {
    QTemporaryDir directory;
    QString path = directory.filePath(QStringLiteral("picture" PICTURE_SUFFIX));
    QWidget window;
    // The control is smaller than most pictures and larger than some, so
    // that drawing both clips and leaves room. It is built once, as a
    // window's are; each input is loaded into it as its stored picture.
    TImage image{
        &window,
        {.kind = ControlKind::Image, .name = "Image1", .left = 0, .top = 0, .width = 96, .height = 64}};
    QImage canvas{image.size(), QImage::Format_RGB32};
};

Harness *TheHarness = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Created once and kept for the life of the process, as in a program.
    new QApplication(*argc, *argv);
    TheHarness = new Harness;
    if (!TheHarness->directory.isValid())
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    {
        QFile file(TheHarness->path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(reinterpret_cast<const char *>(data), static_cast<qint64>(size)) !=
                static_cast<qint64>(size))
            std::abort();
    }
    TheHarness->image.Picture().LoadFromFile(TheHarness->path);
    TheHarness->image.render(&TheHarness->canvas);
    return 0;
}
