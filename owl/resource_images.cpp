// SPDX-License-Identifier: GPL-3.0-or-later
#include "owl/resource_images.h"

#include "owl/resource_format.h"

#include <QPixmap>

namespace {

// Turns resources written as one character per pixel into ARGB32 images. ImageOf paints opaque
// palette colours, and the public functions build on it: ResourceButtonBitmap clears the silver
// pixels, ResourceIconImage those its mask marks. An unknown id gives a null image, whose zero
// size makes the pixel loop of ResourceButtonBitmap do nothing.
constexpr int kSilver = 7; // the light grey of the 16-colour palette

int PaletteIndex(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    // Any other character counts as black, which keeps the index within the 16 palette entries.
    return 0;
}

QImage ImageOf(const res::Bitmap16& bitmap) {
    QImage image(bitmap.width, bitmap.height, QImage::Format_ARGB32);
    // Rows that are missing or too short leave their pixels in this opaque black.
    image.fill(Qt::black);
    for (int y = 0; y < bitmap.height && y < static_cast<int>(bitmap.rows.size()); ++y) {
        const char* row = bitmap.rows[static_cast<std::size_t>(y)];
        for (int x = 0; x < bitmap.width && row[x] != '\0'; ++x) {
            const std::uint32_t rgb = res::kPalette16[PaletteIndex(row[x])];
            image.setPixel(x, y, 0xFF000000u | rgb);
        }
    }
    return image;
}

} // namespace

QImage ResourceBitmap(int id) {
    const res::Bitmap16* bitmap = res::FindBitmap(id);
    return bitmap != nullptr ? ImageOf(*bitmap) : QImage();
}

QImage ResourceButtonBitmap(int id) {
    QImage image = ResourceBitmap(id);
    // pixel() returns the alpha byte too, so the colour to compare needs it: 0xFFC0C0C0.
    const QRgb silver = 0xFF000000u | res::kPalette16[kSilver];
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == silver) {
                image.setPixel(x, y, 0x00000000u);
            }
        }
    }
    return image;
}

QImage ResourceIconImage(int id) {
    const res::IconResource* icon = res::FindIcon(id);
    if (icon == nullptr) {
        return {};
    }
    QImage image = ImageOf(icon->image);
    // A mask smaller than the image leaves the pixels beyond it opaque.
    for (int y = 0; y < image.height() && y < static_cast<int>(icon->mask.size()); ++y) {
        const char* row = icon->mask[static_cast<std::size_t>(y)];
        for (int x = 0; x < image.width() && row[x] != '\0'; ++x) {
            if (row[x] == '1') {
                image.setPixel(x, y, 0x00000000u);
            }
        }
    }
    return image;
}

QIcon ResourceIcon(int id) {
    const QImage image = ResourceIconImage(id);
    return image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image));
}
