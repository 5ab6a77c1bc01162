#include "platform/headless/Headless.h"

#include <stdexcept>

#include "platform/FileReports.h"
#include "platform/TextFiles.h"

namespace qm::headless {

void FakeClock::Advance(int seconds) {
    int t = ((now.hour * 60 + now.minute) * 60 + now.second + seconds) % 86400;
    if (t < 0) t += 86400;
    now = {t / 3600, (t / 60) % 60, t % 60};
}

void RecordingReports::Missing(AssetKind kind, std::string_view path) {
    const std::string entry = std::string(AssetKindName(kind)) + " " + std::string(path);
    for (const auto& m : missing)
        if (m == entry) return;
    missing.push_back(entry);
}

void RecordingReports::Faulty(AssetKind kind, std::string_view path, FileFault fault) {
    const std::string entry = std::string(AssetKindName(kind)) +
                              (fault == FileFault::TooLarge ? " too large " : " undecodable ") + std::string(path);
    for (const auto& f : faulty)
        if (f == entry) return;
    faulty.push_back(entry);
}

double FakeRandom::Next() {
    if (values.empty()) return fallback;
    double v = values.front();
    values.pop_front();
    return v;
}

void FakeRandom::QueueDraws(std::initializer_list<int> draws) {
    // r in the middle of the interval that gives d.
    for (int d : draws) values.push_back((d - 1) / 10.0 + 0.05);
}

void MemoryTextFiles::Put(const std::string& relativePath, std::string bytes) {
    auto key = resolver_.Normalise(relativePath);
    if (!key) throw std::invalid_argument("path outside the program folder");
    files_[*key] = std::move(bytes);
}

std::unique_ptr<ITextReader> MemoryTextFiles::Open(const std::string& path, AssetKind kind) {
    opened.push_back(path);
    auto key = resolver_.Normalise(path);
    auto it = key ? files_.find(*key) : files_.end();
    if (it == files_.end()) {
        reports_.Missing(kind, path);
        return nullptr;
    }
    if (it->second.size() > LargestFile(kind)) {
        reports_.Faulty(kind, path, FileFault::TooLarge);
        return nullptr;
    }
    return MakeTextReader(it->second, [this, path, kind] { reports_.Faulty(kind, path, FileFault::Undecodable); });
}

namespace {
int CentreX(const Control& c) { return c.Geometry().left + c.Geometry().width / 2; }
int CentreY(const Control& c) { return c.Geometry().top + c.Geometry().height / 2; }
// A point no control covers: just outside the window.
constexpr int kOutside = -1000;
}  // namespace

void MouseDown(Form& form, const Control& control, int button) {
    form.DispatchMouseDown(button, 0, CentreX(control), CentreY(control));
}

void MouseUpInside(Form& form, const Control& control, int button) {
    form.DispatchMouseUp(button, 0, CentreX(control), CentreY(control));
}

void MouseUpOutside(Form& form, int button) { form.DispatchMouseUp(button, 0, kOutside, kOutside); }

void Click(Form& form, const Control& control) {
    MouseDown(form, control);
    MouseUpInside(form, control);
}

void PressAndReleaseOutside(Form& form, const Control& control) {
    MouseDown(form, control);
    MouseUpOutside(form);
}

void PressBackground(Form& form, int button) {
    // Find a point of the window that no control covers.
    for (int y = 15; y < form.height; y += 45)
        for (int x = 15; x < form.width; x += 45)
            if (!form.ControlAt(x, y)) {
                form.DispatchMouseDown(button, 0, x, y);
                form.DispatchMouseUp(button, 0, x, y);
                return;
            }
    throw std::logic_error("no free background on " + form.Name());
}

void KeyPress(Form& form, int keyAscii) { form.DispatchKeyPress(keyAscii); }

void Type(Form& form, std::string_view keys) {
    for (char c : keys) form.DispatchKeyPress(static_cast<unsigned char>(c));
}

bool Tick(Form& form, Timer& timer) {
    if (!form.Loaded() || !timer.enabled || !timer.Tick) return false;
    timer.Tick();
    return true;
}

}  // namespace qm::headless
