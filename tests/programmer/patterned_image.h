// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The memory image filled with a pattern, so that a test can check that a
// transfer left it alone.

#include "programmer/memory_image.h"
#include "state/programmer_state.h"
#include "tests/support/test_bytes.h"

inline const Bytes& kImageBefore() {
    static const Bytes image = Pattern(kImageSize, 99);
    return image;
}

// Allocates the image if needed and fills it with kImageBefore().
inline void FillImageWithPattern() {
    AllocateEepBuffer();
    StoreInImage(kImageBefore());
}

inline bool ImageUntouched() {
    return CopyFromImage(kImageSize) == kImageBefore();
}
