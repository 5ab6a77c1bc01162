#pragma once
// The one object that holds what the whole program shares: the services, the
// program folder, and the program-wide values grouped by the module owning them.
#include <string>
#include <string_view>

#include "core/AdaptivePractice.h"
#include "core/CodeDictionary.h"
#include "core/Lookup.h"
#include "core/OwnText.h"
#include "core/Splits.h"
#include "core/Stats.h"
#include "core/TextSources.h"
#include "platform/AssetPaths.h"
#include "platform/Mixer.h"
#include "platform/Services.h"
#include "platform/Settings.h"
#include "platform/WindowManager.h"
#include "platform/record/PracticeRecord.h"

namespace qm {

class Form;

enum class ScreenId {
    FormPre,
    FormMain,
    formend,
    FormOption,
    FormHelp,
    FormZg,
    FormZgge,
    FormDz,
    FormDznan,
    Formjm,
    FormCi,
    FormCiMore,
    Formwz,
    FormGame,
    FormRecord,
    FormLookup,
    FormOwn,
};

// The screens of the run, each created once. A screen not built yet is null.
class IScreens {
public:
    virtual ~IScreens() = default;
    virtual Form* Get(ScreenId id) = 0;
};

struct Services {
    IClock& clock;
    IRandom& random;
    ISystem& system;
    IMedia& media;
    ITextFiles& files;
    WindowManager& windows;
    const AssetResolver& assets;
    IFileReports& reports;
    IMixer& mixer;    // the sound card's volume, for the options window
    ICursor& cursor;  // the pointer, for the options window's volume knob
};

struct Program {
    Program(Services services, std::string appPath) : sv(services), appPath(std::move(appPath)) {}
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    Services sv;
    std::string appPath;  // the program folder, as prefixed to "\music\1.mid" and the like
    IScreens* screens = nullptr;

    Stats stats;
    Options opts;
    Texts texts;
    DictionaryState dict;
    Handover handover;
    IPracticeRecord* record = &NullPracticeRecord::Instance();
    IPracticeHistory* history = nullptr;  // what the record holds, where there is one
    SittingName sitting;                  // the sitting the items counted now belong to
    SplitShelf splits;
    LookupShelf lookup;                   // readings and words for the lookup window
    AdaptivePractice adaptive;            // the learner model, read from the record when the adaptive drill needs it
    IDesktop* desktop = &NullDesktop::Instance();
    OwnText own;                                                // the own text handed to the article screen
    std::filesystem::path ownShelf = OwnTextShelf::DefaultFolder();  // the learner's texts and places
    SettingsFile* settings = nullptr;     // where the learner's choices are kept; none in tests
    std::u32string scaleNote;             // what the options window says of the size in effect

    // The choices of the options window, as kept between runs, and back.
    KeptChoices Choices() const;
    void TakeChoices(const KeptChoices& c);
    // Writes the choices in effect to the settings file, where there is one.
    void KeepChoices();

    // Program folder + a relative name such as "\sound\click.wav".
    std::string FullPath(std::string_view relative) const { return appPath + std::string(relative); }
    std::string MusicPath() const { return FullPath("\\music\\1.mid"); }
    void PlayClick();
};

}  // namespace qm
