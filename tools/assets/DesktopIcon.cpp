// The program's icon for desktop menus, drawn like the window icon (the seal
// of 五), in the sizes of the hicolor icon theme.
// Usage: qm_desktopicon <icons folder> <icon name>
//   writes <icons folder>/hicolor/<n>x<n>/apps/<icon name>.png
#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <cstdio>

#include "Draw.h"
#include "platform/Theme.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s <icons folder> <icon name>\n", argv[0]);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    using namespace qm::assets;
    using namespace qm::theme;
    RequireFonts();
    for (int side : {32, 48, 64, 128, 256}) {
        QImage icon = Blank(side, side);
        {
            QPainter p(&icon);
            p.setRenderHint(QPainter::Antialiasing);
            DrawSeal(p, QRectF(0, 0, side, side), QStringLiteral("五"), Rgb(kVermilion), Rgb(kOnVermilion), false);
        }
        const QString dir = QString("%1/hicolor/%2x%2/apps").arg(QString::fromLocal8Bit(argv[1])).arg(side);
        if (!QDir().mkpath(dir) || !icon.save(dir + "/" + QString::fromLocal8Bit(argv[2]) + ".png")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(dir));
            return 1;
        }
    }
    return 0;
}
