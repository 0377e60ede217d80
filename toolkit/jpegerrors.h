// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The algotest and logictest developers

#pragma once

// jpeglib.h uses FILE and size_t without including their headers.
#include <csetjmp>
#include <cstddef>
#include <cstdio>

#include <jpeglib.h>

namespace jpeg {

// libjpeg's own error handler ends the process, and on a warning about
// corrupt data it carries on and paints grey blocks. This one ends the work
// at the first error or warning with a longjmp to the jump buffer, and prints
// nothing. The decoder and the test-picture writer both use it.
//
// The function that calls setjmp(jump) must hold only plain data: the jump
// skips every destructor between libjpeg and it. Objects that own something
// (the decompress object, the image) belong to its caller.
struct ErrorTrap {
    jpeg_error_mgr pub{};
    std::jmp_buf jump{};

    // Fills pub and answers it, for the err field of a (de)compress object.
    jpeg_error_mgr *Install();
};

} // namespace jpeg
