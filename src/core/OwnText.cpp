#include "core/OwnText.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "core/CodeDictionary.h"
#include "platform/AssetPaths.h"
#include "platform/Encoding.h"
#include "platform/Sqlite.h"

namespace qm {

namespace fs = std::filesystem;

namespace {

bool LeftOut(char32_t c) {
    if (c < 0x20 && c != U'\n' && c != U'\t') return true;
    if (c >= 0x7F && c < 0xA0) return true;
    // Direction marks and embeddings, zero-width characters, the byte-order mark.
    if (c == 0x200B || c == 0x200C || c == 0x200D || c == 0x200E || c == 0x200F || c == 0x2060 || c == 0xFEFF)
        return true;
    if ((c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069)) return true;
    return c == 0xFFFD;
}

bool Blank(char32_t c) { return c == U' ' || c == U'\t' || c == U'\u3000'; }

std::size_t Count(std::u32string_view s, std::u32string_view what) {
    std::size_t n = 0;
    for (std::size_t at = s.find(what); at != std::u32string_view::npos; at = s.find(what, at + what.size())) ++n;
    return n;
}

}  // namespace

std::u32string CleanOwnText(std::u32string_view raw, CleanNotes& notes) {
    std::u32string out;
    out.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        char32_t c = raw[i];
        if (c == U'\r') {
            if (i + 1 < raw.size() && raw[i + 1] == U'\n') continue;
            c = U'\n';
        }
        if (c == 0x2028 || c == 0x2029) c = U'\n';
        if (LeftOut(c)) {
            ++notes.controls;
            continue;
        }
        out += c == U'\t' ? U' ' : c;
    }
    return out;
}

bool TypedDirectly(char32_t c) {
    if (c >= 0x20 && c <= 0x7E) return true;
    // What the sign keys write (the double quotation mark opens and closes).
    static constexpr std::u32string_view kSignKeys = U"！，。：；？、…—“”";
    return kSignKeys.find(c) != std::u32string_view::npos;
}

std::unordered_set<char32_t> DictionaryCharacters(const CodeDictionary& dict) {
    std::unordered_set<char32_t> chars;
    sqlite3* db = dict.Handle();
    if (!db) return chars;
    SqliteStatement q = PrepareSqlite(db, "SELECT DISTINCT HZ FROM \"86dz\"");
    while (q && sqlite3_step(q.get()) == SQLITE_ROW) {
        const std::u32string hz = Utf8ToU32(SqliteText(q.get(), 0));
        if (hz.size() == 1) chars.insert(hz[0]);
    }
    return chars;
}

OwnTextReport CheckOwnText(std::u32string_view text, const std::unordered_set<char32_t>& dictChars) {
    OwnTextReport r;
    std::unordered_set<char32_t> seen;
    for (char32_t c : text) {
        if (c == U'\n' || Blank(c)) continue;
        ++r.characters;
        if (TypedDirectly(c) || dictChars.count(c) != 0) continue;
        ++r.untypeable;
        if (seen.insert(c).second) r.distinct += c;
    }
    return r;
}

std::u32string DropCharacters(std::u32string_view text, std::u32string_view drop) {
    std::u32string out;
    out.reserve(text.size());
    for (char32_t c : text)
        if (drop.find(c) == std::u32string_view::npos) out += c;
    return out;
}

std::vector<std::u32string> LayOutRows(std::u32string_view text, CleanNotes& notes) {
    std::vector<std::u32string> rows;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find(U'\n', start);
        if (end == std::u32string_view::npos) end = text.size();
        std::size_t a = start, b = end;
        while (a < b && Blank(text[a])) ++a;
        while (b > a && Blank(text[b - 1])) --b;
        for (std::size_t at = a; at < b; at += kOwnRowCells) {
            if (rows.size() == kOwnMostRows) {
                notes.cut = true;
                return rows;
            }
            rows.emplace_back(text.substr(at, std::min<std::size_t>(kOwnRowCells, b - at)));
        }
        start = end + 1;
    }
    return rows;
}

std::u32string TitleOf(std::u32string_view text, const std::u32string& fileName) {
    constexpr std::size_t kLongest = 20;
    std::size_t a = 0;
    while (a < text.size() && (Blank(text[a]) || text[a] == U'\n')) ++a;
    std::size_t b = std::min(text.find(U'\n', a), text.size());
    while (b > a && Blank(text[b - 1])) --b;
    std::u32string first(text.substr(a, std::min(b - a, kLongest)));
    if (!fileName.empty()) {
        std::u32string name = fileName;
        const std::size_t dot = name.rfind(U'.');
        if (dot != std::u32string::npos && dot > 0) name.erase(dot);
        return name.substr(0, kLongest);
    }
    return first.empty() ? U"自选文章" : first;
}

std::optional<std::u32string> DecodeOwnText(std::string_view bytes, bool& badBytes) {
    if (bytes.find('\0') != std::string_view::npos) return std::nullopt;
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
    std::u32string utf8 = Utf8ToU32(bytes);
    // Well-formed UTF-8: every U+FFFD decoded was written as one.
    if (Count(utf8, U"\uFFFD") == [&] {
            std::size_t n = 0;
            for (std::size_t at = bytes.find("\xEF\xBF\xBD"); at != std::string_view::npos;
                 at = bytes.find("\xEF\xBF\xBD", at + 3))
                ++n;
            return n;
        }())
        return utf8;
    bool skipped = false;
    std::u32string gb = Gb18030ToU32(bytes, skipped);
    badBytes = badBytes || skipped;
    return gb;
}

OwnFileRead ReadOwnTextFile(const std::string& path, std::string& bytes) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return OwnFileRead::Unopened;
    const OpenedFile file(fd);
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return OwnFileRead::NotAFile;
    std::optional<std::string> read = file.Read(kOwnMostBytes);
    if (!read) return file.Size() > kOwnMostBytes ? OwnFileRead::TooLarge : OwnFileRead::Unopened;
    bytes = std::move(*read);
    return OwnFileRead::Read;
}

// ---- the shelf ---------------------------------------------------------------------

OwnTextShelf::OwnTextShelf(fs::path folder) : folder_(std::move(folder)) {}

fs::path OwnTextShelf::DefaultFolder() { return UserDataFolder() / "texts"; }

namespace {

std::string HashOf(const std::u32string& text) {
    // FNV-1a over the characters: a stable name for the same text.
    std::uint64_t h = 1469598103934665603ull;
    for (char32_t c : text) {
        h ^= static_cast<std::uint64_t>(c);
        h *= 1099511628211ull;
    }
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
    return buf;
}

std::u32string OneLine(std::u32string s) {
    for (char32_t& c : s)
        if (c == U'\t' || c == U'\n') c = U' ';
    return s;
}

}  // namespace

std::vector<ShelfEntry> OwnTextShelf::Entries() const {
    std::vector<ShelfEntry> entries;
    std::ifstream in(folder_ / "places.tsv", std::ios::binary);
    std::string line;
    while (std::getline(in, line) && entries.size() < kKept) {
        std::istringstream fields(line);
        ShelfEntry e;
        std::string title, row, rows, used;
        if (!std::getline(fields, e.id, '\t') || !std::getline(fields, title, '\t') ||
            !std::getline(fields, row, '\t') || !std::getline(fields, rows, '\t') || !std::getline(fields, used))
            continue;
        if (e.id.size() != 16 || e.id.find_first_not_of("0123456789abcdef") != std::string::npos) continue;
        e.title = Utf8ToU32(title);
        e.row = std::atoi(row.c_str());
        e.rows = std::atoi(rows.c_str());
        e.lastUsed = std::atoll(used.c_str());
        if (e.row < 0 || e.row > e.rows) e.row = 0;
        entries.push_back(std::move(e));
    }
    return entries;
}

void OwnTextShelf::Save(const std::vector<ShelfEntry>& entries) const {
    std::error_code ec;
    fs::create_directories(folder_, ec);
    const fs::path file = folder_ / "places.tsv", temp = folder_ / "places.tsv.new";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        for (const ShelfEntry& e : entries)
            out << e.id << '\t' << U32ToUtf8(OneLine(e.title)) << '\t' << e.row << '\t' << e.rows << '\t'
                << e.lastUsed << '\n';
        if (!out) return;
    }
    fs::rename(temp, file, ec);
    // Texts no longer listed are removed.
    for (const auto& f : fs::directory_iterator(folder_, ec)) {
        const std::string stem = f.path().stem().string();
        if (f.path().extension() != ".txt") continue;
        const bool listed = std::any_of(entries.begin(), entries.end(), [&](const ShelfEntry& e) { return e.id == stem; });
        std::error_code ignored;
        if (!listed) fs::remove(f.path(), ignored);
    }
}

std::string OwnTextShelf::Keep(const std::u32string& text, const std::u32string& title, int rows, std::int64_t now) {
    const std::string id = HashOf(text);
    std::vector<ShelfEntry> entries = Entries();
    ShelfEntry entry{id, title, 0, rows, now};
    const auto found = std::find_if(entries.begin(), entries.end(), [&](const ShelfEntry& e) { return e.id == id; });
    if (found != entries.end()) {
        entry.row = found->row;
        entries.erase(found);
    }
    std::error_code ec;
    fs::create_directories(folder_, ec);
    {
        std::ofstream out(folder_ / (id + ".txt"), std::ios::binary | std::ios::trunc);
        out << U32ToUtf8(text);
    }
    entries.insert(entries.begin(), std::move(entry));
    if (entries.size() > kKept) entries.resize(kKept);
    Save(entries);
    return id;
}

std::optional<std::u32string> OwnTextShelf::Text(const std::string& id) const {
    std::ifstream in(folder_ / (id + ".txt"), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return Utf8ToU32(bytes.str());
}

void OwnTextShelf::SetPlace(const std::string& id, int row, std::int64_t now) {
    std::vector<ShelfEntry> entries = Entries();
    const auto found = std::find_if(entries.begin(), entries.end(), [&](const ShelfEntry& e) { return e.id == id; });
    if (found == entries.end()) return;
    ShelfEntry e = *found;
    e.row = std::clamp(row, 0, e.rows);
    e.lastUsed = now;
    entries.erase(found);
    entries.insert(entries.begin(), std::move(e));
    Save(entries);
}

}  // namespace qm
