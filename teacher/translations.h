// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#pragma once

#include <QLocale>
#include <QTranslator>

// The window's texts are written in English and translated the Qt way: our
// catalogue is built into the program (nothing to install beside it) and
// Qt's own, for the file dialogs and the context menus, comes from the
// system's Qt translations. Both are installed for as long as this object
// lives, so that a test can switch a window's language and back.
namespace teacher {

class Translations final {
public:
    explicit Translations(const QLocale &locale = QLocale());
    ~Translations();
    Translations(const Translations &) = delete;
    Translations &operator=(const Translations &) = delete;

    // Whether the window's own catalogue was found for the locale (English
    // needs none).
    bool Loaded() const { return m_ownLoaded; }

private:
    QTranslator m_own;
    QTranslator m_qt;
    bool m_ownLoaded = false;
    bool m_qtLoaded = false;
};

} // namespace teacher
