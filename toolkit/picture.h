// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#pragma once

#include "graphic.h"

#include <memory>
#include <utility>

class QString;

// Holds one graphic, chosen by the name of the stored picture.
class TPicture {
public:
    // path names a Qt resource or file; a name ending in ".jpg" is a JPEG
    // stream, anything else a bitmap. A missing file gives a blank picture.
    void LoadFromFile(const QString &path);
    void Assign(std::unique_ptr<TGraphic> graphic) { m_graphic = std::move(graphic); }
    TGraphic *Graphic() const { return m_graphic.get(); }

private:
    std::unique_ptr<TGraphic> m_graphic;
};
