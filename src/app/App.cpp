#include "app/App.h"

#include <QScreen>
#include <QTimer>
#include <cmath>
#include <cstdlib>
#include <ostream>

#include "platform/Placement.h"

#include "app/FormMain.h"
#include "frame/Sequences.h"

namespace qm {

namespace {
// How long after the menu is painted the audio module is loaded.
constexpr int kAfterFirstPaintMs = 100;

// When its display connection breaks, Qt ends the program with exit(1) from
// inside the event loop; the App on main's stack is then never destroyed.
// The record is written on that way out too.
App* gLiveApp = nullptr;
void WriteRecordAtExit() {
    if (gLiveApp) gLiveApp->CloseRecord();
}
}  // namespace

App::App(const std::filesystem::path& folder, AppOverrides o)
    : assets_(std::filesystem::absolute(folder)),
      reports_(assets_, o.system ? *o.system : system_),
      audio_(AudioModuleFile(assets_, reports_), kSoundFont, reports_,
             [this](double fraction) { media_.SetOutputVolume(fraction); }),
      media_(assets_, audio_.Music(), audio_.Sounds(), reports_),
      files_(assets_, reports_),
      backend_(assets_, reports_, {kMenuPicture}),
      windows_(backend_),
      record_(std::make_unique<RecordStore>(o.recordFile.empty() ? DefaultRecordFile() : o.recordFile, reports_,
                                            RecordStore::OpenLater{})) {
    Services sv{o.clock ? *o.clock : clock_,
                o.random ? *o.random : random_,
                o.system ? *o.system : system_,
                o.media ? *o.media : media_,
                files_,
                windows_,
                assets_,
                reports_,
                o.mixer ? *o.mixer : audio_.Mixer(),
                o.cursor ? *o.cursor : static_cast<ICursor&>(backend_)};
    program_ = std::make_unique<Program>(sv, assets_.Folder().string());
    program_->record = record_.get();
    program_->history = record_.get();
    program_->desktop = o.desktop ? o.desktop : &desktop_;
    // A record of its own (a test's) has the learner's own texts beside it.
    if (!o.recordFile.empty())
        program_->ownShelf = o.recordFile.parent_path() / (o.recordFile.stem().string() + "-texts");
    program_->settings = o.settings;
    if (o.kept) program_->TakeChoices(*o.kept);
    program_->scaleNote = o.scaleNote;
    screens_ = std::make_unique<AppScreens>(*program_);
    // The menu is on the screen before the audio module is loaded and the
    // synthesiser and its sound font are set up; the music commands sent
    // meanwhile wait for them. The loading starts a moment after the paint,
    // leaving the processors to the window system while it shows the menu.
    backend_.onFirstPaint = [this] {
        // The record is opened once the menu is on the screen (or before, if
        // something is to be written or read).
        record_->OpenNow();
        QTimer::singleShot(kAfterFirstPaintMs, &backend_.Context(), [this] {
            audio_.Music().StartUp();
            record_->TellNews();
            // The kept volume, once the mixer can be reached.
            if (program_->opts.VolumeKnob >= 0) {
                clsVolume volume(program_->sv.mixer);
                volume.meOpenMixer();
                volume.prSpeakerVolume(program_->opts.VolumeKnob * 100);
            }
        });
    };
    // Closing the taskbar entry leaves the program as the exit button does.
    backend_.onCloseRequested = [this] { Quit(); };
    [[maybe_unused]] static const int atExit = std::atexit(&WriteRecordAtExit);
    gLiveApp = this;
}

std::unique_ptr<QApplication> MakeScaledApplication(int& argc, char** argv, int chosenPercent, std::ostream& errors,
                                                    std::u32string& note) {
    auto app = std::make_unique<QApplication>(argc, argv);
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) return app;
    const double ratio = screen->devicePixelRatio();
    const QRect area = screen->availableGeometry();
    const StartScale start = ChooseStartScale(chosenPercent, ratio, static_cast<int>(std::lround(area.width() * ratio)),
                                              static_cast<int>(std::lround(area.height() * ratio)));
    const auto percent = [](double scale) { return std::to_string(static_cast<int>(std::lround(scale * 100))); };
    if (start.shrunk) {
        errors << "qm: the screen's " << std::lround(area.width() * ratio) << "x" << std::lround(area.height() * ratio)
               << " pixels hold the window at most at " << percent(start.scale) << " %, not " << percent(start.wanted)
               << " %\n";
        const std::string text = "此屏幕放不下 " + percent(start.wanted) + "%，现用 " + percent(start.scale) + "%";
        note = std::u32string(QString::fromStdString(text).toStdU32String());
    }
    if (std::abs(start.scale - ratio) < 0.005) return app;
    // The factor asked of Qt multiplies any the desktop set itself.
    double desktopFactor = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble();
    if (!(desktopFactor > 0)) desktopFactor = 1;
    qputenv("QT_SCALE_FACTOR", QByteArray::number(desktopFactor * start.scale / ratio, 'g', 6));
    app.reset();
    return std::make_unique<QApplication>(argc, argv);
}

void App::CloseRecord() {
    EndSitting(*program_);
    record_->Close();
}

void App::Quit() {
    if (!program_) return;
    Program& p = *program_;
    if (p.sv.windows.Ended()) return;
    EndSitting(p);
    WriteRecord(p);
    CloseCodeDb(p);
    p.sv.media.SendCommand("close " + p.MusicPath());
    p.sv.media.SendCommand("close Mainmidi");
    p.sv.windows.End();
}

App::~App() {
    if (gLiveApp == this) gLiveApp = nullptr;
    screens_.reset();
    EndSitting(*program_);
    WriteRecord(*program_);
    // The program, then the record, go with the members, after the signals' watchdog.
}

void App::Start() {
    Main(*program_);
    backend_.SyncAll();
}

}  // namespace qm
