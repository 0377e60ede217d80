// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "picture.h"

#include "bitmap.h"
#include "jpegimage.h"

#include <QFile>
#include <QString>

// Reads the whole file into a new graphic whose class follows the path's ending alone, so "A.JPG"
// makes a TJPEGImage.
void TPicture::LoadFromFile(const QString &path)
{
    QFile file(path);
    const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    // The previous graphic is destroyed here, even when reading failed.
    if (path.endsWith(QLatin1String(".jpg"), Qt::CaseInsensitive))
        m_graphic = std::make_unique<TJPEGImage>();
    else
        m_graphic = std::make_unique<TBitmap>();
    m_graphic->LoadFromData(bytes);
}
