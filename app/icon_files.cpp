// SPDX-License-Identifier: GPL-3.0-or-later
// tirvesk-icon-files: writes the program's icon (icon 1001) as the PNG files a
// desktop's icon theme holds, one per size: FOLDER/NxN/apps/tirvesk.png.
// Runs at build time; needs no display.

#include "owl/resource_images.h"

#include <QDir>
#include <QImage>
#include <QString>
#include <iostream>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: tirvesk-icon-files FOLDER SIZE...\n";
        return 2;
    }
    const QImage icon = ResourceIconImage(1001);
    if (icon.isNull()) {
        std::cerr << "tirvesk-icon-files: the program has no icon 1001\n";
        return 1;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    for (int i = 2; i < argc; ++i) {
        bool ok = false;
        const int size = QString::fromLocal8Bit(argv[i]).toInt(&ok);
        if (!ok || size < 1 || size > 1024) {
            std::cerr << "tirvesk-icon-files: not a size: " << argv[i] << "\n";
            return 2;
        }
        const QString sub = QString("%1x%1/apps").arg(size);
        const QString path = folder.filePath(sub + "/tirvesk.png");
        // The icon is pixel art: whole multiples keep its pixels sharp, other
        // sizes are smoothed.
        const Qt::TransformationMode mode =
            size % icon.width() == 0 ? Qt::FastTransformation : Qt::SmoothTransformation;
        const QImage scaled =
            size == icon.width() ? icon : icon.scaled(size, size, Qt::IgnoreAspectRatio, mode);
        if (!folder.mkpath(sub) || !scaled.save(path, "PNG")) {
            std::cerr << "tirvesk-icon-files: cannot write " << path.toStdString() << "\n";
            return 1;
        }
    }
    return 0;
}
