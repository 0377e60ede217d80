// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#include "jpegerrors.h"

namespace jpeg {

namespace {

[[noreturn]] void ErrorExit(j_common_ptr cinfo)
{
    // pub is the first member, so the error manager libjpeg holds is the trap.
    std::longjmp(reinterpret_cast<ErrorTrap *>(cinfo->err)->jump, 1);
}

// A warning (level -1) means corrupt or missing data; a half-broken picture
// is worse than none. Trace messages (level >= 0) are dropped.
void EmitMessage(j_common_ptr cinfo, int level)
{
    if (level < 0)
        ErrorExit(cinfo);
}

void OutputMessage(j_common_ptr)
{
}

} // namespace

jpeg_error_mgr *ErrorTrap::Install()
{
    jpeg_std_error(&pub);
    pub.error_exit = ErrorExit;
    pub.emit_message = EmitMessage;
    pub.output_message = OutputMessage;
    return &pub;
}

} // namespace jpeg
