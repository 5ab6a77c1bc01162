// The program's icon for desktop menus, drawn like the window icon (the seal
// of 五), in the sizes of the hicolor icon theme and as a scalable picture.
// Usage: qm_desktopicon <icons folder> <icon name>
//   writes <icons folder>/hicolor/<n>x<n>/apps/<icon name>.png
//   and <icons folder>/hicolor/scalable/apps/<icon name>.svg
#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QSvgGenerator>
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
    const QString root = QString::fromLocal8Bit(argv[1]) + "/hicolor";
    const QString name = QString::fromLocal8Bit(argv[2]);
    auto seal = [](QPainter& p, double side) {
        p.setRenderHint(QPainter::Antialiasing);
        DrawSeal(p, QRectF(0, 0, side, side), QStringLiteral("五"), Rgb(kVermilion), Rgb(kOnVermilion), false);
    };
    for (int side : {16, 22, 24, 32, 48, 64, 128, 256}) {
        QImage icon = Blank(side, side);
        {
            QPainter p(&icon);
            seal(p, side);
        }
        const QString dir = QString("%1/%2x%2/apps").arg(root).arg(side);
        if (!QDir().mkpath(dir) || !icon.save(dir + "/" + name + ".png")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(dir));
            return 1;
        }
    }
    // The glyph goes into the SVG as outlines, so it needs no font where it is shown.
    const QString scalable = root + "/scalable/apps";
    QSvgGenerator svg;
    svg.setFileName(scalable + "/" + name + ".svg");
    svg.setSize(QSize(256, 256));
    svg.setViewBox(QRect(0, 0, 256, 256));
    svg.setTitle(QStringLiteral("五笔练习"));
    if (!QDir().mkpath(scalable)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(scalable));
        return 1;
    }
    QPainter p;
    if (!p.begin(&svg)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(svg.fileName()));
        return 1;
    }
    seal(p, 256);
    p.end();
    return 0;
}
