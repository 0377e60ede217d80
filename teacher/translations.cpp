// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>

namespace teacher {

Translations::Translations(const QLocale &locale)
{
    // The catalogue lies in the resources under /i18n (qt_add_translations).
    m_ownLoaded = m_own.load(locale, QStringLiteral("schooltests-results"), QStringLiteral("_"),
                             QStringLiteral(":/i18n"));
    if (m_ownLoaded)
        QCoreApplication::installTranslator(&m_own);
    m_qtLoaded = m_qt.load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    if (m_qtLoaded)
        QCoreApplication::installTranslator(&m_qt);
}

Translations::~Translations()
{
    if (m_ownLoaded)
        QCoreApplication::removeTranslator(&m_own);
    if (m_qtLoaded)
        QCoreApplication::removeTranslator(&m_qt);
}

} // namespace teacher
