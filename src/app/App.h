#pragma once
// The composition of the real program: services, the Qt back end, the
// program context and its screens, for a given program folder. The program's
// main and the end-to-end tests build it the same way.
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include <QApplication>

#include "app/QuitSignals.h"
#include "app/Screens.h"
#include "core/Program.h"
#include "platform/FileReports.h"
#include "platform/Media.h"
#include "platform/audio/DeferredAudio.h"
#include "platform/SystemServices.h"
#include "platform/TextFiles.h"
#include "platform/record/RecordStore.h"
#include "platform/qt/QtBackend.h"
#include "platform/qt/QtSystem.h"

namespace qm {

// Services a test puts in place of the real ones.
struct AppOverrides {
    IClock* clock = nullptr;
    IRandom* random = nullptr;
    ISystem* system = nullptr;
    IMedia* media = nullptr;
    IMixer* mixer = nullptr;
    ICursor* cursor = nullptr;
    IDesktop* desktop = nullptr;
    std::filesystem::path recordFile = {};  // the record of practice; empty: the learner's data folder
    SettingsFile* settings = nullptr;  // where the choices are kept; none: they last for the run
    std::optional<KeptChoices> kept = std::nullopt;  // the choices read at start-up
    std::u32string scaleNote = {};                   // what the options window says of the size in effect
};

// The application object, made at the size the windows are drawn at: the
// learner's 界面大小 (`chosenPercent`, 0 follows the desktop), smaller where
// the screen's available area cannot hold the window, which `errors` and
// `note` then say once. Qt takes its scale when the application is made, so
// a different one means making it again.
std::unique_ptr<QApplication> MakeScaledApplication(int& argc, char** argv, int chosenPercent, std::ostream& errors,
                                                    std::u32string& note);

inline constexpr const char* kSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

class App {
public:
    explicit App(const std::filesystem::path& folder, AppOverrides overrides = {});
    ~App();
    void Start();  // start-up: the taskbar window and the main menu
    // Leaves the program as the exit button does, without its click: the
    // dictionary and the music closed, then the end. The taskbar window's
    // close, SIGTERM, SIGINT and SIGHUP come here.
    void Quit();
    // Ends the sitting and writes and closes the record: the program's last
    // moment when it cannot end through Quit (its display is gone).
    void CloseRecord();

    Program& Prog() { return *program_; }
    QtBackend& Backend() { return backend_; }
    AppScreens& Screens() { return *screens_; }
    MediaCommands& RealMedia() { return media_; }
    RecordStore& Record() { return *record_; }

private:
    AssetResolver assets_;
    SystemClock clock_;
    StdRandom random_;
    QtSystem system_;
    QtDesktop desktop_;
    FileReports reports_;
    // The music and sound players and the sound card's mixer (without one,
    // the slider sets the program's own level), loaded once the menu is painted.
    DeferredAudio audio_;
    MediaCommands media_;
    DiskTextFiles files_;
    QtBackend backend_;
    WindowManager windows_;
    std::unique_ptr<RecordStore> record_;
    std::unique_ptr<Program> program_;
    std::unique_ptr<AppScreens> screens_;
    // Last, so destroyed first: a quit that hangs anywhere in the way out is
    // still ended, with the items typed so far written.
    QuitSignals quitSignals_{[this] { Quit(); }, [this] { record_->Flush(); }};
};

}  // namespace qm
