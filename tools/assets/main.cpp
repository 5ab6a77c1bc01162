// Generates the program's pictures, sounds and music into the program folder.
// Usage: qm_assetgen <program folder> [<preview folder for PNG copies>]
#include <QElapsedTimer>
#include <QGuiApplication>
#include <cstdio>
#include <exception>

#include "Draw.h"
#include "Music.h"
#include "Output.h"
#include "Pictures.h"
#include "Radicals.h"
#include "Sounds.h"
#include "SplitPictures.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <program folder> [<preview folder>]\n", argv[0]);
        return 2;
    }
    // Fonts and painting need a GUI application; no window is ever shown.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QElapsedTimer timer;
    timer.start();
    try {
        qm::assets::RequireFonts();
        qm::assets::Output out(QString::fromLocal8Bit(argv[1]), argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString());
        // Every picture at 1× under the program's names, then its 2× twin
        // beside it for screens of twice the density (and, scaled down
        // smoothly, for those in between), then the 3× twins of the small ones.
        for (int scale : {1, 2, 3}) {
            const qint64 begun = timer.elapsed();
            const int before = out.Written();
            out.SetScale(scale);
            qm::assets::SetDrawScale(scale);
            qm::assets::WriteMenuPictures(out);
            qm::assets::WriteSharedPictures(out);
            qm::assets::WriteFramePictures(out);
            qm::assets::WriteDialogPictures(out);
            qm::assets::WriteRadicalPictures(out);
            qm::assets::WriteGamePictures(out);
            qm::assets::WriteRecordPictures(out);
            qm::assets::WriteSplitPictures(out);
            std::printf("qm_assetgen: %d pictures at %d× in %lld ms\n", out.Written() - before, scale,
                        static_cast<long long>(timer.elapsed() - begun));
        }
        out.SetScale(1);
        qm::assets::SetDrawScale(1);
        qm::assets::WriteSounds(out);
        qm::assets::WriteMusic(out);
        std::printf("qm_assetgen: %d files in %lld ms\n", out.Written(), static_cast<long long>(timer.elapsed()));
        for (const auto& [error, picture] : out.WorstColourErrors(3))
            std::printf("qm_assetgen: colour error %.1f in %s\n", error, picture.c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "qm_assetgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
