#pragma once
// The headless back end: test doubles for every service, a window back end
// that records what happened, and drivers that inject events the way the
// real back end does.
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/AssetPaths.h"
#include "platform/Form.h"
#include "platform/Services.h"
#include "platform/WindowManager.h"

namespace qm::headless {

class FakeClock final : public IClock {
public:
    TimeOfDay now{10, 0, 0};
    TimeOfDay Now() override { return now; }
    void Set(int h, int m, int s) { now = {h, m, s}; }
    // Moves the time of day on by whole seconds, wrapping at midnight.
    void Advance(int seconds);
};

// Draws come from a queue; when it runs dry, `fallback` is returned.
class FakeRandom final : public IRandom {
public:
    std::deque<double> values;
    double fallback = 0.5;
    int randomizeCalls = 0;
    void Randomize() override { ++randomizeCalls; }
    double Next() override;
    // Queues draws given as d = Int(10 * r + 1), 1 to 10.
    void QueueDraws(std::initializer_list<int> draws);
};

class RecordingSystem final : public ISystem {
public:
    int beeps = 0;
    std::vector<std::u32string> errorTexts;
    void Beep() override { ++beeps; }
    void ErrorBox(const std::u32string& text, const std::u32string& /*title*/) override { errorTexts.push_back(text); }
};

class RecordingMedia final : public IMedia {
public:
    struct Sound {
        std::string path;
        bool async;
    };
    std::vector<std::string> commands;
    std::vector<Sound> sounds;
    std::function<void()> onSound;  // lets a test look at the program the moment a sound plays
    void SendCommand(const std::string& command) override { commands.push_back(command); }
    void PlaySound(const std::string& path, bool async) override {
        sounds.push_back({path, async});
        if (onSound) onSound();
    }
    void Clear() {
        commands.clear();
        sounds.clear();
    }
};

// A pointer a test moves by hand.
class FakeCursor final : public ICursor {
public:
    ScreenPoint at{400, 300};
    ScreenPoint Position() override { return at; }
};

// Missing files as "<kind> <path>", each file and kind once, as the
// program's own report tells them.
class RecordingReports final : public IFileReports {
public:
    std::vector<std::string> missing;
    std::vector<std::string> faulty;  // "<kind> too large <path>", "<kind> undecodable <path>"
    void Missing(AssetKind kind, std::string_view path) override;
    void Faulty(AssetKind kind, std::string_view path, FileFault fault) override;
    // Every notice about the record of practice, repeats included.
    struct RecordTold {
        RecordNotice notice;
        std::string file, other;
    };
    std::vector<RecordTold> record;
    void Record(RecordNotice notice, std::string_view file, std::string_view other) override {
        record.push_back({notice, std::string(file), std::string(other)});
    }
};

// Text files held in memory under their normalised relative path.
class MemoryTextFiles final : public ITextFiles {
public:
    MemoryTextFiles(const AssetResolver& resolver, IFileReports& reports) : resolver_(resolver), reports_(reports) {}
    void Put(const std::string& relativePath, std::string bytes);
    std::unique_ptr<ITextReader> Open(const std::string& path, AssetKind kind) override;
    std::vector<std::string> opened;  // full paths in the order opened

private:
    const AssetResolver& resolver_;
    IFileReports& reports_;
    std::map<std::string, std::string> files_;
};

class HeadlessBackend final : public IWindowBackend {
public:
    // "show X", "unload X", "drag X", "end" in the order they happened.
    std::vector<std::string> log;
    void Shown(Form& form) override { log.push_back("show " + form.Name()); }
    void Unloaded(Form& form) override { log.push_back("unload " + form.Name()); }
    void Drag(Form& form) override { log.push_back("drag " + form.Name()); }
    void Ended() override { log.push_back("end"); }
};

// Pointer and key input as the real back end delivers it.
void MouseDown(Form& form, const Control& control, int button = 1);
void MouseUpInside(Form& form, const Control& control, int button = 1);
void MouseUpOutside(Form& form, int button = 1);
// Press and release the left button over a control: MouseDown, MouseUp, Click.
void Click(Form& form, const Control& control);
// Press over a control, release away from every control: no Click.
void PressAndReleaseOutside(Form& form, const Control& control);
// Press on the window background (no control there).
void PressBackground(Form& form, int button);
void KeyPress(Form& form, int keyAscii);
// KeyPress for every byte of the text (letters, digits, ' ', '\b').
void Type(Form& form, std::string_view keys);
// One tick of a timer, as the back end delivers it: only while the screen is
// loaded and the timer enabled. Returns whether it ticked.
bool Tick(Form& form, Timer& timer);

}  // namespace qm::headless
