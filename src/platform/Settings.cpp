#include "platform/Settings.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <ostream>
#include <sstream>
#include <system_error>

namespace qm {

namespace fs = std::filesystem;

fs::path DefaultSettingsFile() {
    fs::path base;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
        base = xdg;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = fs::path(home) / ".config";
    else
        base = fs::temp_directory_path();
    return base / "qm" / "settings.conf";
}

namespace {

constexpr const char* kHeader = "# qm: the learner's choices, rewritten by the options window";

bool ReadInt(const std::string& s, int lo, int hi, int& out) {
    if (s.empty() || s.size() > 6) return false;
    int v = 0;
    for (char ch : s) {
        if (ch < '0' || ch > '9') return false;
        v = v * 10 + (ch - '0');
    }
    if (v < lo || v > hi) return false;
    out = v;
    return true;
}

std::string Trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(" \t\r") - b + 1);
}

}  // namespace

std::string FormatSettings(const KeptChoices& c) {
    std::ostringstream o;
    o << kHeader << "\n";
    o << "level=" << c.LevelChoice << "\n";
    o << "test_minutes=" << (c.TimeLimitChoice == 0 ? 3 : c.TimeLimitChoice == 1 ? 8 : 15) << "\n";
    o << "music=" << (c.MusicOff ? "off" : "on") << "\n";
    if (c.KnobLeft >= 0) o << "volume_knob=" << c.KnobLeft << "\n";
    if (c.ScalePercent == 0)
        o << "scale=follow\n";
    else
        o << "scale=" << c.ScalePercent << "\n";
    o << "split_diagram=" << (c.SplitHintOff ? "off" : "on") << "\n";
    return o.str();
}

bool ParseSettings(const std::string& text, KeptChoices& out, std::string& why) {
    KeptChoices c;
    std::map<std::string, int> seen;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        line = Trim(line);
        if (line.empty() || line[0] == '#') continue;
        const auto eq = line.find('=');
        const std::string at = "line " + std::to_string(number);
        if (eq == std::string::npos) {
            why = at + " is no choice";
            return false;
        }
        const std::string key = Trim(line.substr(0, eq)), value = Trim(line.substr(eq + 1));
        if (seen[key]++) {
            why = at + " repeats " + key;
            return false;
        }
        int v = 0;
        bool ok = true;
        if (key == "level") {
            ok = ReadInt(value, 0, 2, v);
            c.LevelChoice = static_cast<std::int16_t>(v);
        } else if (key == "test_minutes") {
            ok = value == "3" || value == "8" || value == "15";
            c.TimeLimitChoice = static_cast<std::int16_t>(value == "3" ? 0 : value == "8" ? 1 : 2);
        } else if (key == "music") {
            ok = value == "on" || value == "off";
            c.MusicOff = value == "off" ? 1 : 0;
        } else if (key == "split_diagram") {
            ok = value == "on" || value == "off";
            c.SplitHintOff = value == "off" ? 1 : 0;
        } else if (key == "volume_knob") {
            // The knob lies on the options window's track, well inside 0..999 pixels.
            ok = ReadInt(value, 0, 999, v);
            c.KnobLeft = static_cast<std::int16_t>(v);
        } else if (key == "scale") {
            if (value == "follow") {
                c.ScalePercent = 0;
            } else {
                ok = ReadInt(value, 1, 999, v) &&
                     std::find(std::begin(kScaleChoices), std::end(kScaleChoices), v) != std::end(kScaleChoices);
                c.ScalePercent = v;
            }
        } else {
            why = at + " names no choice (" + key + ")";
            return false;
        }
        if (!ok) {
            why = at + ": " + key + " cannot be " + value;
            return false;
        }
    }
    out = c;
    return true;
}

SettingsFile::SettingsFile(fs::path file, std::ostream& errors) : file_(std::move(file)), errors_(errors) {}

KeptChoices SettingsFile::Read() {
    std::error_code ec;
    const auto status = fs::status(file_, ec);
    if (!fs::exists(status)) return {};  // the first run
    std::string text;
    bool read = false;
    if (fs::is_regular_file(status) && fs::file_size(file_, ec) <= 64 * 1024 && !ec) {
        std::ifstream in(file_, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        read = in.good() || in.eof();
        text = s.str();
        if (!in.is_open()) read = false;
    }
    if (!read) {
        errors_ << "qm: " << file_.string() << " cannot be read; the default choices apply\n";
        return {};
    }
    KeptChoices c;
    std::string why;
    if (!ParseSettings(text, c, why)) {
        errors_ << "qm: " << file_.string() << " is damaged (" << why << "); the default choices apply\n";
        return {};
    }
    return c;
}

void SettingsFile::Write(const KeptChoices& c) {
    std::error_code ec;
    fs::create_directories(file_.parent_path(), ec);
    const fs::path temp = file_.string() + ".new";
    bool ok = false;
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (out) {
            out << FormatSettings(c);
            out.flush();
            ok = out.good();
        }
    }
    if (ok) {
        fs::rename(temp, file_, ec);
        ok = !ec;
    }
    if (!ok) {
        fs::remove(temp, ec);
        if (!toldWriteFailure_)
            errors_ << "qm: the choices cannot be kept in " << file_.string() << "; they last for this run\n";
        toldWriteFailure_ = true;
    }
}

}  // namespace qm
