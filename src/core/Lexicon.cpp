#include "core/Lexicon.h"

#include <algorithm>

#include "platform/Encoding.h"

namespace qm {

const std::vector<char32_t>& Gb2312Level1() {
    // Rows 16 to 55 of GB2312 (lead bytes B0–D7); row 55 ends at its 89th cell.
    static const std::vector<char32_t> level1 = [] {
        std::vector<char32_t> chars;
        for (int lead = 0xB0; lead <= 0xD7; ++lead)
            for (int cell = 0xA1; cell <= (lead == 0xD7 ? 0xF9 : 0xFE); ++cell) {
                const char bytes[2] = {static_cast<char>(lead), static_cast<char>(cell)};
                const std::u32string c = Cp936ToU32(std::string_view(bytes, 2));
                if (c.size() == 1) chars.push_back(c[0]);
            }
        return chars;
    }();
    return level1;
}

bool InGb2312Level1(char32_t c) {
    static const std::vector<char32_t> sorted = [] {
        std::vector<char32_t> s = Gb2312Level1();
        std::sort(s.begin(), s.end());
        return s;
    }();
    return std::binary_search(sorted.begin(), sorted.end(), c);
}

bool Lexicon::Load(const CodeDictionary& dictionary) {
    ranked_.clear();
    rank_.clear();
    codes_.clear();
    sqlite3* db = dictionary.Handle();
    if (!db) return false;
    SqliteStatement ranked = PrepareSqlite(db, "SELECT HZ FROM \"86dz_rank\" ORDER BY R");
    SqliteStatement codes = PrepareSqlite(db, "SELECT HZ, QM FROM \"86dz\"");
    if (!ranked || !codes) return false;
    while (sqlite3_step(codes.get()) == SQLITE_ROW)
        codes_[Utf8ToU32(SqliteText(codes.get(), 0))].emplace_back(SqliteText(codes.get(), 1));
    while (sqlite3_step(ranked.get()) == SQLITE_ROW) {
        const std::u32string c = Utf8ToU32(SqliteText(ranked.get(), 0));
        if (c.size() == 1 && rank_.emplace(c[0], static_cast<int>(ranked_.size())).second) ranked_.push_back(c[0]);
    }
    return Loaded();
}

Lexicon::WordsFrom::WordsFrom(Lexicon& lexicon, const CodeDictionary& dictionary) : lexicon_(lexicon) {
    if (dictionary.Handle())
        lexicon_.wordCodes_ = PrepareSqlite(dictionary.Handle(), "SELECT QM FROM \"86cz\" WHERE HZ = ?1");
}

// Finalised before the dictionary can close.
Lexicon::WordsFrom::~WordsFrom() { lexicon_.wordCodes_.reset(); }

void Lexicon::AddRanked(char32_t c, std::vector<std::string> codes) {
    if (rank_.emplace(c, static_cast<int>(ranked_.size())).second) ranked_.push_back(c);
    AddCodes(std::u32string(1, c), std::move(codes));
}

void Lexicon::AddCodes(std::u32string text, std::vector<std::string> codes) {
    codes_[std::move(text)] = std::move(codes);
}

int Lexicon::RankOf(char32_t c) const {
    auto it = rank_.find(c);
    return it == rank_.end() ? -1 : it->second;
}

std::span<const std::string> Lexicon::KnownCodesOf(std::u32string_view text) const {
    auto it = codes_.find(text);
    return it == codes_.end() ? std::span<const std::string>() : std::span<const std::string>(it->second);
}

std::span<const std::string> Lexicon::CodesOf(std::u32string_view text) {
    if (auto it = codes_.find(text); it != codes_.end()) return it->second;
    // Words are asked for one at a time, each once: the table is large and
    // the learner meets few of its words.
    if (text.size() < 2 || !wordCodes_) return {};
    std::vector<std::string> found;
    {
        const std::string utf8 = U32ToUtf8(text);
        sqlite3_bind_text(wordCodes_.get(), 1, utf8.data(), static_cast<int>(utf8.size()), SQLITE_STATIC);
        while (sqlite3_step(wordCodes_.get()) == SQLITE_ROW) found.emplace_back(SqliteText(wordCodes_.get(), 0));
        sqlite3_reset(wordCodes_.get());
    }
    return codes_.emplace(std::u32string(text), std::move(found)).first->second;
}

}  // namespace qm
