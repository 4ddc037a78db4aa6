#include "programmer/image_origin.h"

ImageOrigin imageOrigin;
