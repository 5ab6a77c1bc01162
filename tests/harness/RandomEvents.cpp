#include "harness/RandomEvents.h"

#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <limits>
#include <memory>
#include <optional>
#include <ostream>
#include <random>
#include <set>
#include <sstream>
#include <stdexcept>

#include "app/FormMain.h"
#include "app/Screens.h"
#include "core/Program.h"
#include "core/Stats.h"
#include "frame/CellDrill.h"
#include "frame/PracticeScreen.h"
#include "platform/Encoding.h"
#include "platform/FileReports.h"
#include "platform/Media.h"
#include "platform/Strings.h"
#include "platform/TextFiles.h"
#include "platform/headless/FakeMixer.h"
#include "platform/headless/Headless.h"
#include "platform/record/RecordStore.h"
#include "windows/FormRecord.h"
#include "support/ManualRecordClock.h"

namespace qm::harness {

namespace {

using Engine = std::mt19937_64;

// ---- services of one program start ----------------------------------------

// The program's draws come from the harness's engine, so a seed repeats a run.
class EngineRandom final : public IRandom {
public:
    explicit EngineRandom(Engine& e) : e_(e) {}
    void Randomize() override {}
    double Next() override { return std::uniform_real_distribution<double>(0.0, 1.0)(e_); }

private:
    Engine& e_;
};

// Milliseconds since the start, shown as the time of day from 10:00:00.
class SteppedClock final : public IClock {
public:
    long long ms = 0;
    TimeOfDay Now() override {
        const long long s = (10 * 3600 + ms / 1000) % 86400;
        return {static_cast<int>(s / 3600), static_cast<int>((s / 60) % 60), static_cast<int>(s % 60)};
    }
};

class QuietSystem final : public ISystem {
public:
    long beeps = 0, errorBoxes = 0;
    void Beep() override { ++beeps; }
    void ErrorBox(const std::u32string&, const std::u32string&) override { ++errorBoxes; }
};

// Music handles, counted: at most one piece may be open at a time.
class CountingMusic final : public IMusicPlayer {
public:
    std::set<int> open;
    int next = 0;
    int Open(std::shared_ptr<const FileBytes>) override {
        open.insert(next);
        return next++;
    }
    void Play(int) override {}
    void SeekToStart(int) override {}
    void Close(int h) override { open.erase(h); }
};

class CountingSounds final : public ISoundPlayer {
public:
    long played = 0;
    void Play(const FileBytes&, bool) override { ++played; }
};

class ListedReports final : public IFileReports {
public:
    std::vector<std::string> told;
    void Missing(AssetKind kind, std::string_view path) override {
        told.push_back(std::string(AssetKindName(kind)) + " " + std::string(path));
    }
    void Faulty(AssetKind kind, std::string_view path, FileFault) override {
        told.push_back(std::string(AssetKindName(kind)) + " faulty " + std::string(path));
    }
    void Record(RecordNotice notice, std::string_view file, std::string_view) override {
        told.push_back(std::string("practice record ") + RecordNoticeName(notice) + " " + std::string(file));
    }
};

// The texts a learner pastes: verse and prose, a line with signs, letters and
// a character outside the dictionary, marks and control characters, a page
// of one long line, and nothing.
const std::u32string kPastes[] = {
    U"静夜思\n床前明月光，疑是地上霜。\n举头望明月，低头思故乡。",
    U"学而时习之，不亦说乎？有朋自远方来，不亦乐乎？人不知而不愠，不亦君子乎？",
    U"Wubi 86：我们在中国学习五笔字型，每分钟 60 字。𠀀",
    U"\u202e春眠不觉晓\u200b，\t处处闻啼鸟。\r\n\x07夜来风雨声，\u2028花落知多少。\uFFFD",
    U"",
    U" \n\u3000\n",
};

// The own text files a learner chooses: UTF-8, GB18030 (with a character of
// its four-byte form), a file with bytes that begin no character, a binary
// file, a folder; or the dialog cancelled.
struct OwnFiles {
    std::vector<std::string> paths;
    explicit OwnFiles(const std::filesystem::path& folder) {
        std::filesystem::create_directories(folder);
        const std::pair<const char*, std::string> files[] = {
            {"春晓.txt", "春晓\n春眠不觉晓，处处闻啼鸟。\n夜来风雨声，花落知多少。\n"},
            {"gb18030.txt", "\xC9\xBD\xD0\xD0\n\xD4\xB6\xC9\xCF\xBA\xAE\xC9\xBD\xCA\xAF\xBE\xB6\xD0\xB1"
                            "\x95\x32\x82\x36"},  // 山行 / 远上寒山石径斜, then U+20000
            {"broken.txt", "\xC9\xBD\xFF\xD0\xD0\x81"},
            {"binary.txt", std::string("PK\x03\x04\0\0", 6)},
        };
        for (const auto& [name, bytes] : files) {
            std::ofstream(folder / name, std::ios::binary) << bytes;
            paths.push_back((folder / name).string());
        }
        paths.push_back(folder.string());
        paths.push_back((folder / "missing.txt").string());
    }
};

class HarnessDesktop final : public IDesktop {
public:
    HarnessDesktop(Engine& e, const OwnFiles& files) : e_(e), files_(files) {}
    std::u32string copied;
    std::u32string ClipboardText() override {
        const std::size_t n = std::size(kPastes) + 1;
        const std::size_t k = std::uniform_int_distribution<std::size_t>(0, n - 1)(e_);
        return k < std::size(kPastes) ? kPastes[k] : copied;  // now and then what the program copied
    }
    void SetClipboardText(const std::u32string& text) override { copied = text; }
    std::optional<std::string> ChooseTextFile() override {
        const std::size_t k = std::uniform_int_distribution<std::size_t>(0, files_.paths.size())(e_);
        if (k == files_.paths.size()) return std::nullopt;
        return files_.paths[k];
    }

private:
    Engine& e_;
    const OwnFiles& files_;
};

// Windows in the order they were brought to the front.
class OrderBackend final : public IWindowBackend {
public:
    explicit OrderBackend(std::map<std::string, long>& shown) : shown_(shown) {}
    std::vector<Form*> order;
    void Shown(Form& f) override {
        order.erase(std::remove(order.begin(), order.end(), &f), order.end());
        order.push_back(&f);
        ++shown_[f.Name()];
    }
    void Unloaded(Form& f) override { order.erase(std::remove(order.begin(), order.end(), &f), order.end()); }
    void Drag(Form&) override {}
    void Ended() override { order.clear(); }

private:
    std::map<std::string, long>& shown_;
};

// The record of practice of a run: a folder of its own, kept from one start
// of the program to the next, removed at the end.
struct RecordFolder {
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("qm-random-events-" + std::to_string(::getpid()));
    RecordFolder() {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~RecordFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path File() const { return path / "record.sqlite"; }
    std::filesystem::path OwnFilesFolder() const { return path / "own files"; }
};

// One start of the program, composed as the real program is, on the
// headless back end, with its record of practice.
struct Session {
    Session(const AssetResolver& assets, Engine& engine, std::map<std::string, long>& shown,
            const std::filesystem::path& recordFile, const OwnFiles& ownFiles)
        : random(engine),
          desktop(engine, ownFiles),
          record(recordFile, reports, recordClock),
          media(assets, music, sounds, reports),
          files(assets, reports),
          backend(shown),
          windows(backend),
          program(Services{clock, random, system, media, files, windows, assets, reports, mixer, cursor},
                  assets.Folder().string()),
          screens(program) {
        program.record = &record;
        program.history = &record;
        program.desktop = &desktop;
        program.ownShelf = recordFile.parent_path() / "texts";  // kept from start to start, like the record
    }
    static constexpr std::int64_t kFirstDay = 1'700'000'000'000;  // the record's times follow the stepped clock

    SteppedClock clock;
    EngineRandom random;
    HarnessDesktop desktop;
    QuietSystem system;
    CountingMusic music;
    CountingSounds sounds;
    ListedReports reports;
    qm::testing::ManualRecordClock recordClock{kFirstDay};
    RecordStore record;
    MediaCommands media;
    DiskTextFiles files;
    OrderBackend backend;
    WindowManager windows;
    headless::FakeMixer mixer;
    headless::FakeCursor cursor;
    Program program;
    AppScreens screens;
    std::map<const Timer*, long long> lastFired;
    std::map<std::pair<const Form*, std::string>, long> outsideSeen;
    std::size_t reportsSeen = 0;
};

// ---- events -----------------------------------------------------------------

struct Event {
    std::string kind;
    std::string form;
    std::string control;
    int index = -1;
    int a = 0, b = 0;

    std::string Text() const {
        std::ostringstream s;
        s << kind << " " << form;
        if (!control.empty()) s << "." << control << (index >= 0 ? "(" + std::to_string(index) + ")" : "");
        if (kind == "key" || kind == "keypress")
            s << " " << a << (b >= 32 && b < 127 ? std::string(" '") + char(b) + "'" : "");
        if (kind == "keydown") s << " " << a;
        if (kind == "text") s << " paste " << a;
        if (kind == "tick") s << " " << a << " ms";
        if (kind == "button") s << " " << a;
        if (kind == "pointer") s << " to " << a << "," << b;
        return s.str();
    }
};

// Key codes of KeyDown and KeyUp for a character, as the Qt back end gives them.
int KeyCodeOf(int ascii) {
    if (ascii >= 'a' && ascii <= 'z') return ascii - 'a' + 'A';
    if ((ascii >= 'A' && ascii <= 'Z') || (ascii >= '0' && ascii <= '9') || ascii == ' ') return ascii;
    if (ascii == kKeyBackspace || ascii == kKeyEnter || ascii == kKeyEscape || ascii == 9) return ascii;
    return 0;
}

// Keys without a character: shift, control, alt, arrows, delete, F1 to F12.
constexpr int kSilentKeys[] = {16,  17,  18,  37,  38,  39,  40,  46,  112, 113,
                               114, 115, 116, 117, 118, 119, 120, 121, 122, 123};

bool IsExitButton(const Control& c) { return c.name == "ImageExit" || c.name == "ImageEsc"; }

// The screens that hold the code dictionary open while they are loaded.
constexpr ScreenId kHolders[] = {ScreenId::FormDz,     ScreenId::FormDznan, ScreenId::Formjm,  ScreenId::FormCi,
                                 ScreenId::FormCiMore, ScreenId::Formwz,    ScreenId::FormGame};

int OpenDictionaryFiles() {
    int n = 0;
    DIR* d = ::opendir("/proc/self/fd");
    if (!d) return 0;
    char target[4096];
    while (dirent* e = ::readdir(d)) {
        if (e->d_name[0] == '.') continue;
        const std::string link = std::string("/proc/self/fd/") + e->d_name;
        const ssize_t len = ::readlink(link.c_str(), target, sizeof target - 1);
        if (len <= 0) continue;
        const std::string_view t(target, static_cast<std::size_t>(len));
        if (t.size() >= 9 && t.substr(t.size() - 9) == "qm86.mdb") ++n;
    }
    ::closedir(d);
    return n;
}

bool IsSpeedText(const std::u32string& s) {
    if (s.size() < 3 || s.substr(s.size() - 2) != U"/m") return false;
    for (std::size_t i = 0; i + 2 < s.size(); ++i)
        if (s[i] < U'0' || s[i] > U'9') return false;
    return true;
}

// The process's resident memory in KB (VmRSS), 0 where it cannot be read.
long ResidentKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return 0;
}

// ---- the run ------------------------------------------------------------------

class Harness {
public:
    Harness(const Options& o, Result& r) : o_(o), r_(r), engine_(o.seed), assets_(o.folder) {}

    void Run() {
        const auto start = std::chrono::steady_clock::now();
        while (r_.events < o_.events) {
            if (!s_ || s_->windows.Ended()) StartProgram();
            Form* target = Target();
            if (!target) {
                Fail("no window", "the program runs without a window to take events");
                s_.reset();
                continue;
            }
            Event e = Next(*target);
            Remember(e);
            ++r_.events;
            ++r_.eventsOn[target->Name()];
            if (dynamic_cast<PracticeScreen*>(target) && !s_->program.sitting.drill.empty())
                ++r_.eventsInDrill[target->Name() + " " + s_->program.sitting.drill];
            try {
                Deliver(*target, e);
            } catch (const std::exception& ex) {
                Fail("exception " + target->Name(), std::string("exception: ") + ex.what());
            } catch (...) {
                Fail("exception " + target->Name(), "an exception that is not a std::exception");
            }
            Check();
            if (failedThisEvent_) {
                failedThisEvent_ = false;
                s_.reset();  // a broken program starts afresh; the fault is told once a start
            }
            if (r_.events == std::min(100000L, std::max(1L, o_.events / 10))) r_.rssEarlyKb = ResidentKb();
        }
        r_.rssEndKb = ResidentKb();
        if (o_.rssGrowthKb > 0 && r_.rssEndKb - r_.rssEarlyKb > o_.rssGrowthKb)
            Fail("memory", "the resident memory grew by " + std::to_string(r_.rssEndKb - r_.rssEarlyKb) +
                               " KB after the first events, more than " + std::to_string(o_.rssGrowthKb) + " KB");
        r_.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

private:
    // ---- the program's starts ----

    void StartProgram() {
        s_ = std::make_unique<Session>(assets_, engine_, r_.shown, records_.File(), ownFiles_);
        ++r_.starts;
        recent_.clear();
        Main(s_->program);
        // Every other start goes straight on to a screen of the table, in turn,
        // as if its button had been pressed: every registered screen is reached
        // even where no button of the run leads to it.
        const auto table = ScreenTable();
        if (table.empty() || (r_.starts & 1) == 0) return;
        const ScreenEntry& e = table[static_cast<std::size_t>(nextScreen_++ % table.size())];
        Form* f = s_->screens.Get(e.id);
        Form* menu = s_->screens.Get(ScreenId::FormMain);
        if (!f || f == menu || e.id == ScreenId::FormPre) return;
        s_->windows.Show(*f);
        // A window over a screen opens over the menu; a screen takes its place.
        const bool over = e.id == ScreenId::FormOption || e.id == ScreenId::FormHelp || e.id == ScreenId::formend ||
                          e.id == ScreenId::FormLookup || e.id == ScreenId::FormOwn;
        if (menu && !over) s_->windows.Unload(*menu);
        Check();
    }

    // The window that takes the next event: mostly the front one, sometimes
    // another one that is shown (a learner may click a window beneath).
    Form* Target() {
        std::vector<Form*> shown;
        Form* pre = s_->screens.Get(ScreenId::FormPre);
        for (Form* f : s_->backend.order)
            if (f != pre && f->Loaded()) shown.push_back(f);
        if (shown.empty()) return nullptr;
        if (shown.size() > 1 && Chance(0.1)) return shown[Below(shown.size() - 1)];
        return shown.back();
    }

    // ---- events ----

    bool Chance(double p) { return std::uniform_real_distribution<double>(0.0, 1.0)(engine_) < p; }
    std::size_t Below(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(engine_); }
    int Between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(engine_); }

    bool OverAScreen(const Form& f) {
        return &f == s_->screens.Get(ScreenId::FormOption) || &f == s_->screens.Get(ScreenId::FormHelp);
    }

    const Control* AnyControl(Form& f) {
        const auto& cs = f.Controls();
        if (cs.empty()) return nullptr;
        for (int tries = 0; tries < 8; ++tries) {
            const Control* c = cs[Below(cs.size())];
            // The exit button ends the run: pressed one time in ten it is chosen.
            // On the options and help windows it only closes the window.
            if (IsExitButton(*c) && !OverAScreen(f) && !Chance(0.1)) continue;
            return c;
        }
        return cs[Below(cs.size())];
    }

    int AnyCharacter() {
        const double r = std::uniform_real_distribution<double>(0.0, 1.0)(engine_);
        if (r < 0.45) return Between('a', 'z');
        if (r < 0.60) return kKeySpace;
        if (r < 0.70) return Between('0', '9');
        if (r < 0.76) return kKeyBackspace;
        if (r < 0.79) return kKeyEnter;
        if (r < 0.81) return kKeyEscape;
        if (r < 0.83) return Between('A', 'Z');
        return Between(0, 127);
    }

    Event Next(Form& f) {
        Event e;
        e.form = f.Name();
        if (pendingTicks_ > 0) {
            --pendingTicks_;
            e.kind = "tick";
            e.a = tickMs_;
            return e;
        }
        const double r = std::uniform_real_distribution<double>(0.0, 1.0)(engine_);
        if (r < 0.50) {
            e.kind = Chance(0.7) ? "key" : "keypress";  // down, press, up; or the press alone
            e.b = AnyCharacter();
            e.a = e.b;
            return e;
        }
        if (f.acceptsText && r < 0.51) {
            // A paste or the input method's words, on a window that takes text.
            e.kind = "text";
            e.a = static_cast<int>(Below(std::size(kPastes)));
            return e;
        }
        if (r < 0.52) {
            e.kind = "keydown";
            e.a = kSilentKeys[Below(std::size(kSilentKeys))];
            return e;
        }
        if (r < 0.80) {
            const Control* c = AnyControl(f);
            if (!c) return Next(f);
            e.control = c->name;
            e.index = c->index;
            const double k = std::uniform_real_distribution<double>(0.0, 1.0)(engine_);
            e.kind = k < 0.88 ? "click" : k < 0.95 ? "press-away" : "button";
            e.a = k < 0.95 ? 1 : Chance(0.5) ? 2 : 4;
            return e;
        }
        if (r < 0.81) {
            // The pointer moves (the options window's knob follows it while held).
            e.kind = "pointer";
            e.a = Between(-200, 1200);
            e.b = Between(-200, 900);
            return e;
        }
        if (r < 0.82) {
            e.kind = "background";
            e.a = Chance(0.7) ? 1 : 2;
            return e;
        }
        // Time: a few tenths of a second, or now and then whole seconds for
        // long enough that a timed test of three minutes ends.
        if (Chance(0.01)) {
            pendingTicks_ = Between(180, 400);
            tickMs_ = 1000;
        } else {
            pendingTicks_ = Between(1, 4);
            tickMs_ = 100;
        }
        return Next(f);
    }

    const Control* Find(Form& f, const Event& e) {
        for (const Control* c : f.Controls())
            if (c->name == e.control && c->index == e.index) return c;
        return nullptr;
    }

    void Deliver(Form& f, const Event& e) {
        if (e.kind == "key" || e.kind == "keypress") {
            const int code = KeyCodeOf(e.a);
            const int shift = e.a >= 'A' && e.a <= 'Z' ? 1 : 0;
            const bool full = e.kind == "key";
            if (full && code) f.DispatchKeyDown(code, shift);
            if (s_->windows.Ended()) return;
            f.DispatchKeyPress(e.a);
            if (s_->windows.Ended()) return;
            if (full && code) f.DispatchKeyUp(code, shift);
        } else if (e.kind == "text") {
            f.DispatchTextInput(kPastes[static_cast<std::size_t>(e.a)]);
        } else if (e.kind == "keydown") {
            f.DispatchKeyDown(e.a, 0);
            if (!s_->windows.Ended()) f.DispatchKeyUp(e.a, 0);
        } else if (e.kind == "click" || e.kind == "press-away" || e.kind == "button") {
            const Control* c = Find(f, e);
            if (!c) return;
            const ControlGeometry& g = c->Geometry();
            const int x = g.left + g.width / 2, y = g.top + g.height / 2;
            f.DispatchMouseDown(e.a, 0, x, y);
            if (s_->windows.Ended()) return;
            if (e.kind == "press-away")
                f.DispatchMouseUp(e.a, 0, -1000, -1000);
            else
                f.DispatchMouseUp(e.a, 0, x, y);
        } else if (e.kind == "background") {
            // A window painted all over by a control of its own (the own-text
            // window's paper) has no background to press.
            try {
                headless::PressBackground(f, e.a);
            } catch (const std::logic_error&) {
            }
        } else if (e.kind == "pointer") {
            s_->cursor.at = {e.a, e.b};
        } else if (e.kind == "tick") {
            Tick(e.a);
        }
    }

    // Time passes; every enabled timer of a loaded window whose interval has
    // passed since it last ticked ticks once, as the back end's timers do.
    void Tick(int ms) {
        s_->clock.ms += ms;
        s_->recordClock.Set(Session::kFirstDay + s_->clock.ms);
        const std::vector<Form*> loaded = s_->windows.LoadedForms();
        for (Form* f : loaded) {
            for (Timer* t : f->Timers()) {
                if (s_->windows.Ended()) return;
                if (!f->Loaded() || !t->enabled) {
                    s_->lastFired.erase(t);
                    continue;
                }
                const auto it = s_->lastFired.try_emplace(t, s_->clock.ms - ms).first;
                if (s_->clock.ms - it->second < std::max(t->interval, 1)) continue;
                it->second = s_->clock.ms;
                headless::Tick(*f, *t);
            }
        }
    }

    // ---- invariants ----

    void Check() {
        if (!s_) return;
        Program& p = s_->program;
        CheckWindows();
        CheckFigures(p);
        for (Form* f : s_->windows.LoadedForms()) {
            CheckScreen(p, *f);
            CheckPictures(*f);
        }
        for (const ScreenEntry& e : ScreenTable())
            if (Form* f = s_->screens.Get(e.id)) CheckArrays(*f);
        CheckDictionary(p);
        if (s_->music.open.size() > 1)
            Fail("music", std::to_string(s_->music.open.size()) + " pieces of music open at once");
        if (s_->windows.Ended() && !s_->music.open.empty()) Fail("music end", "the music is still open at the end");
        while (s_->reportsSeen < s_->reports.told.size()) {
            const std::string told = s_->reports.told[s_->reportsSeen++];
            Fail("file " + told, "missing or damaged: " + told);
        }
    }

    void CheckWindows() {
        const auto& loaded = s_->windows.LoadedForms();
        for (const Form* f : loaded)
            if (!f->Loaded()) Fail("windows " + f->Name(), f->Name() + " is listed as loaded but is not");
        if (s_->windows.Ended()) {
            if (!loaded.empty()) Fail("windows end", "windows left loaded after the end");
            return;
        }
        for (const ScreenEntry& e : ScreenTable()) {
            const Form* f = s_->screens.Get(e.id);
            if (f && f->Loaded() && std::find(loaded.begin(), loaded.end(), f) == loaded.end())
                Fail("windows " + f->Name(), f->Name() + " is loaded but not listed");
        }
    }

    void CheckFigures(Program& p) {
        const DrillStats& s = p.stats.figures;
        const int sum = std::min<int>(s.Right + s.Wrong, std::numeric_limits<std::int16_t>::max());
        if (s.Right < 0 || s.Wrong < 0 || s.Total != sum)
            Fail("figures", "items " + std::to_string(s.Total) + " != right " + std::to_string(s.Right) + " + wrong " +
                                std::to_string(s.Wrong));
        const int percent = s.Total > 0 ? static_cast<int>(static_cast<double>(s.Right) / s.Total * 100.0) : 0;
        if (s.Percent != percent)
            Fail("accuracy", "accuracy " + std::to_string(s.Percent) + " for " + std::to_string(s.Right) + " of " +
                                 std::to_string(s.Total));
        const Stats& t = p.stats;
        const bool never = t.CountText.empty() && t.ErrText.empty() && t.PercentText.empty() && t.SpeedText.empty();
        if (!never && (t.CountText != NumberText(s.Total) || t.ErrText != NumberText(s.Wrong) ||
                       t.PercentText != NumberText(s.Percent) + U"%" || !IsSpeedText(t.SpeedText)))
            Fail("captions", "captions " + U32ToUtf8(t.CountText) + " " + U32ToUtf8(t.ErrText) + " " +
                                 U32ToUtf8(t.PercentText) + " " + U32ToUtf8(t.SpeedText) + " for items " +
                                 std::to_string(s.Total) + ", wrong " + std::to_string(s.Wrong));
    }

    void CheckScreen(Program& p, Form& f) {
        if (auto* w = dynamic_cast<FormRecord*>(&f)) {
            if (w->ImagePractise.visible && w->page != FormRecord::Page::Notebook)
                Fail("practise " + f.Name(), "错字练习 is shown on a page other than the notebook");
            int entries = 0;
            for (int i = 0; i < FormRecord::kNotebookCells; ++i) entries += w->LabelBookInfo[i].visible;
            if (w->page == FormRecord::Page::Notebook && w->ImagePractise.visible && entries == 0)
                Fail("practise " + f.Name(), "错字练习 is shown over an empty notebook page");
            return;
        }
        auto* ps = dynamic_cast<PracticeScreen*>(&f);
        if (!ps) return;
        const Stats& t = p.stats;
        const std::pair<const Label*, const std::u32string*> shown[] = {
            {&ps->LabelCount, &t.CountText}, {&ps->LabelErr, &t.ErrText}, {&ps->LabelPercent, &t.PercentText}};
        for (auto [label, text] : shown)
            if (!label->caption.empty() && label->caption != *text)
                Fail("labels " + f.Name(), f.Name() + "." + label->name + " shows " + U32ToUtf8(label->caption) +
                                               " while the figures say " + U32ToUtf8(*text));
        // The speed, or nothing; the difficult-character screen alone shows the
        // elapsed seconds there for the moment after its timed-test switch.
        const bool elapsed =
            &f == s_->screens.Get(ScreenId::FormDznan) && ps->LabelTime.caption == NumberText(t.ElapsedSeconds);
        if (!ps->LabelTime.caption.empty() && !IsSpeedText(ps->LabelTime.caption) && !elapsed)
            Fail("labels " + f.Name(), f.Name() + ".LabelTime shows " + U32ToUtf8(ps->LabelTime.caption));

        // Pointers: at most one shown in each array, inside the window, and on
        // a cell drill under the cell to type.
        std::map<std::string, std::vector<int>> pointers;
        for (const Control* c : f.Controls()) {
            if (c->index < 0 || AsciiLower(c->name).find("pointer") == std::string::npos) continue;
            const auto* img = dynamic_cast<const Image*>(c);
            if (!img || img->picture.empty() || !img->visible) continue;
            pointers[c->name].push_back(c->index);
            if (img->left < 0 || img->top < 0 || img->left + img->width > f.width || img->top + img->height > f.height)
                Fail("pointer place " + f.Name(),
                     f.Name() + "." + c->name + "(" + std::to_string(c->index) + ") lies outside the window");
        }
        const auto* cells = dynamic_cast<const CellDrill*>(&f);
        for (const auto& [name, at] : pointers) {
            if (at.size() > 1)
                Fail("pointers " + f.Name(),
                     f.Name() + " shows " + std::to_string(at.size()) + " " + name + " at once");
            else if (cells && at[0] != cells->Cells().Index())
                Fail("pointer " + f.Name(), f.Name() + "." + name + "(" + std::to_string(at[0]) +
                                                ") is shown while the cell to type is " +
                                                std::to_string(cells->Cells().Index()));
        }
    }

    void CheckPictures(Form& f) {
        auto exists = [this](const std::string& path) {
            auto [it, fresh] = pictures_.try_emplace(path, false);
            if (fresh) it->second = assets_.Resolve(path).has_value();
            return it->second;
        };
        if (!f.picture.empty() && !exists(f.picture))
            Fail("picture " + f.picture, f.Name() + " shows " + f.picture + ", which is not there");
        for (const Control* c : f.Controls()) {
            const auto* img = dynamic_cast<const Image*>(c);
            if (img && img->visible && !img->picture.empty() && !exists(img->picture))
                Fail("picture " + img->picture,
                     f.Name() + "." + c->name + " shows " + img->picture + ", which is not there");
        }
    }

    void CheckArrays(Form& f) {
        for (const auto& [name, writes] : f.OutsideWrites()) {
            long& seen = s_->outsideSeen[{&f, name}];
            if (writes > seen)
                Fail("array " + f.Name() + "." + name, f.Name() + " wrote " + name + " outside its controls");
            seen = writes;
        }
    }

    void CheckDictionary(Program& p) {
        bool held = false;
        for (ScreenId id : kHolders)
            if (const Form* f = s_->screens.Get(id); f && f->Loaded()) held = true;
        if (s_->windows.Ended()) held = false;
        if (p.dict.CodeDb.IsOpen() != held)
            Fail("dictionary", held ? "a screen that holds the dictionary is loaded and it is closed"
                                    : "the dictionary is open and no screen holds it");
        if ((r_.events & 7) == 0 || s_->windows.Ended()) {
            const int files = OpenDictionaryFiles();
            if (files > (held ? 1 : 0))
                Fail("dictionary handles", std::to_string(files) + " handles of the dictionary file are open");
        }
    }

    // ---- failures ----

    void Remember(const Event& e) {
        recent_.push_back(e);
        if (recent_.size() > 24) recent_.erase(recent_.begin());
    }

    void Fail(const std::string& key, const std::string& what) {
        ++r_.failures;
        failedThisEvent_ = true;
        if (!told_.insert(key).second) return;
        std::ostringstream s;
        s << "event " << r_.events << " (start " << r_.starts << "): " << what;
        if (static_cast<int>(r_.reports.size()) < o_.fullReports) {
            s << "\n  events before it, the last one first:";
            for (auto it = recent_.rbegin(); it != recent_.rend(); ++it) s << "\n    " << it->Text();
        }
        r_.reports.push_back(s.str());
    }

    const Options& o_;
    Result& r_;
    Engine engine_;
    AssetResolver assets_;
    RecordFolder records_;
    OwnFiles ownFiles_{records_.OwnFilesFolder()};
    std::unique_ptr<Session> s_;
    std::vector<Event> recent_;
    std::set<std::string> told_;
    std::map<std::string, bool> pictures_;
    std::size_t nextScreen_ = 0;
    long pendingTicks_ = 0;
    int tickMs_ = 100;
    bool failedThisEvent_ = false;
};

}  // namespace

Result RunRandomEvents(const Options& options) {
    Result r;
    Harness(options, r).Run();
    return r;
}

void PrintResult(std::ostream& out, const Options& o, const Result& r) {
    out << "seed " << o.seed << ": " << r.events << " events over " << r.starts << " starts in " << r.seconds << " s, "
        << static_cast<long long>(r.events / std::max(r.seconds, 1e-9)) << " events/s\n";
    for (const auto& [name, n] : r.eventsOn) {
        auto shown = r.shown.find(name);
        out << "  " << name << ": " << n << " events, shown " << (shown == r.shown.end() ? 0 : shown->second)
            << " times\n";
    }
    for (const auto& [name, n] : r.shown)
        if (!r.eventsOn.count(name)) out << "  " << name << ": shown " << n << " times\n";
    for (const auto& [drill, n] : r.eventsInDrill) out << "  drill " << drill << ": " << n << " events\n";
    out << "resident memory " << r.rssEarlyKb << " KB after the first events, " << r.rssEndKb << " KB at the end\n";
    out << r.failures << " failures";
    if (!r.reports.empty()) out << ", " << r.reports.size() << " distinct:";
    out << "\n";
    for (const std::string& s : r.reports) out << s << "\n";
}

}  // namespace qm::harness
