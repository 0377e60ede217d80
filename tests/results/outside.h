// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#pragma once

#include <QTest>

// An outside check (real mounts, servers, root) that cannot run on this
// machine is skipped with the reason; where every one of them must run
// (CI as root sets SCHOOLTESTS_OUTSIDE_REQUIRED=1), it fails with it
// instead, so that a missing package or device never passes unseen.
#define OUTSIDE_SKIP(why)                                                                                    \
    do {                                                                                                     \
        if (qEnvironmentVariableIntValue("SCHOOLTESTS_OUTSIDE_REQUIRED") != 0)                               \
            QFAIL(why);                                                                                      \
        QSKIP(why);                                                                                          \
    } while (false)
