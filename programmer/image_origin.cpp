// SPDX-License-Identifier: GPL-3.0-or-later
#include "programmer/image_origin.h"

ImageOrigin imageOrigin;
