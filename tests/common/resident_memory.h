// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>

#include <unistd.h>

// Whether resident memory tells anything of the program's own use. Under
// AddressSanitizer freed blocks wait in a quarantine of up to 256 MiB before
// they are reused, so the figure climbs with every allocation whether or not
// anything is kept; there the leak check at exit stands in for it.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kResidentMemoryIsOwn = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kResidentMemoryIsOwn = false;
#else
inline constexpr bool kResidentMemoryIsOwn = true;
#endif
#else
inline constexpr bool kResidentMemoryIsOwn = true;
#endif

// Resident memory of this process in KiB, as the kernel counts it.
inline qint64 ResidentKib()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLongLong() * (sysconf(_SC_PAGESIZE) / 1024) : -1;
}
