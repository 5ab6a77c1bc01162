#include "ArticleText.h"

#include <sqlite3.h>

#include <algorithm>
#include <stdexcept>

#include "platform/Encoding.h"

namespace qm::articles {

namespace {

// Marks after which a row may end.
constexpr std::u32string_view kClauseEnds = U"，。！？：；、…—";
constexpr std::u32string_view kSentenceEnds = U"。！？";
// Marks that belong to the clause before them.
constexpr std::u32string_view kClosers = U"”";
// Marks a row should not begin with.
constexpr std::u32string_view kNoRowStart = U"，。！？：；、…—”";

bool In(std::u32string_view set, char32_t c) { return set.find(c) != std::u32string_view::npos; }

std::u32string Trim(std::u32string s) {
    auto space = [](char32_t c) { return c == U' ' || c == U'\t' || c == U'\r' || c == U'\u3000'; };
    while (!s.empty() && space(s.back())) s.pop_back();
    std::size_t i = 0;
    while (i < s.size() && space(s[i])) ++i;
    return s.substr(i);
}

// Splits after every mark of `ends`, keeping runs of ends (……, ——, ？！)
// and closing quotation marks with the text before them.
std::vector<std::u32string> SplitAfter(std::u32string_view text, std::u32string_view ends) {
    std::vector<std::u32string> parts;
    std::u32string cur;
    for (std::size_t i = 0; i < text.size(); ++i) {
        cur += text[i];
        if (!In(ends, text[i])) continue;
        if (i + 1 < text.size() && (In(ends, text[i + 1]) || In(kClosers, text[i + 1]))) continue;
        parts.push_back(std::move(cur));
        cur.clear();
    }
    if (!cur.empty()) parts.push_back(std::move(cur));
    return parts;
}

bool IsHan(char32_t c) {
    return (c >= 0x3400 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0x20000 && c <= 0x3FFFF);
}

std::string Quote(char32_t c) { return "'" + U32ToUtf8(std::u32string(1, c)) + "'"; }

std::u32string StripEscapes(std::u32string_view s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == U'\x1b' && i + 1 < s.size() && s[i + 1] == U'[') {
            i += 2;
            while (i < s.size() && !(s[i] >= U'@' && s[i] <= U'~')) ++i;  // parameters up to the final letter
            continue;
        }
        out += s[i];
    }
    return out;
}

std::u32string After(std::u32string s, std::u32string_view label) {
    if (s.compare(0, label.size(), label) == 0) s.erase(0, label.size());
    return s;
}

}  // namespace

Draft ReadDraft(std::istream& in) {
    Draft d;
    std::string raw;
    int field = 0;
    while (std::getline(in, raw)) {
        if (!raw.empty() && raw[0] == '#') continue;
        std::u32string line = Trim(Utf8ToU32(raw));
        if (line.empty()) continue;
        if (field == 0) {
            d.title = std::move(line);
        } else if (field == 1) {
            d.author = std::move(line);
        } else {
            d.paragraphs.push_back(std::move(line));
        }
        ++field;
    }
    return d;
}

std::vector<std::u32string> WrapProse(std::u32string_view paragraph, std::size_t width) {
    std::vector<std::u32string> rows;
    std::u32string_view rest = paragraph;
    while (rest.size() > width) {
        // A full row, shortened while the next row would begin with a mark
        // that closes (，。” ……) or this one would end with an opening “.
        std::size_t cut = width;
        while (cut > 1 && (In(kNoRowStart, rest[cut]) || rest[cut - 1] == U'“')) --cut;
        rows.emplace_back(rest.substr(0, cut));
        rest.remove_prefix(cut);
    }
    if (!rest.empty()) rows.emplace_back(rest);
    return rows;
}

std::vector<std::u32string> WrapVerse(std::u32string_view paragraph, std::size_t width) {
    std::vector<std::u32string> rows;
    std::u32string row;
    auto flush = [&] {
        if (!row.empty()) rows.push_back(std::move(row));
        row.clear();
    };
    for (const std::u32string& sentence : SplitAfter(paragraph, kSentenceEnds)) {
        // A question or an exclamation keeps its row open for the sentence
        // after it (明月几时有？把酒问青天。); a full stop ends the row.
        const bool fullStop = sentence.find(U'。') != std::u32string::npos;
        if (row.size() + sentence.size() <= width) {
            row += sentence;
            if (fullStop) flush();
            continue;
        }
        flush();
        if (sentence.size() <= width) {
            row = sentence;
            if (fullStop) flush();
            continue;
        }
        // A sentence longer than a row: the fewest rows that end at clause
        // ends, as even in length as can be.
        const auto clauses = SplitAfter(sentence, kClauseEnds);
        const std::size_t n = clauses.size();
        constexpr std::size_t kNone = static_cast<std::size_t>(-1);
        std::vector<std::size_t> count(n + 1, kNone), cost(n + 1, 0), from(n + 1, 0);
        count[0] = 0;
        for (std::size_t end = 1; end <= n; ++end) {
            std::size_t len = 0;
            for (std::size_t begin = end; begin-- > 0;) {
                len += clauses[begin].size();
                if (len > width) break;
                if (count[begin] == kNone) continue;
                const std::size_t c = count[begin] + 1, k = cost[begin] + (width - len) * (width - len);
                if (count[end] == kNone || c < count[end] || (c == count[end] && k < cost[end])) {
                    count[end] = c;
                    cost[end] = k;
                    from[end] = begin;
                }
            }
        }
        if (count[n] == kNone) {  // a single clause longer than a row
            auto part = WrapProse(sentence, width);
            rows.insert(rows.end(), part.begin(), part.end());
            continue;
        }
        std::vector<std::u32string> part;
        for (std::size_t end = n; end > 0; end = from[end]) {
            std::u32string r;
            for (std::size_t i = from[end]; i < end; ++i) r += clauses[i];
            part.push_back(std::move(r));
        }
        rows.insert(rows.end(), part.rbegin(), part.rend());
    }
    flush();
    return rows;
}

std::vector<Poem> ReadFortunes(std::istream& in) {
    std::vector<Poem> poems;
    std::vector<std::u32string> block;
    auto finish = [&] {
        std::vector<std::u32string> lines;
        for (auto& l : block)
            if (!l.empty()) lines.push_back(std::move(l));
        block.clear();
        if (lines.size() < 3) return;
        Poem p;
        p.title = After(lines[0], U"题目:");
        if (auto open = p.title.find(U'《'), close = p.title.rfind(U'》');
            open != std::u32string::npos && close != std::u32string::npos && close > open)
            p.title = p.title.substr(open + 1, close - open - 1);
        p.author = After(After(lines[1], U"作者："), U"作者:");
        if (auto paren = p.author.find(U'（'); paren != std::u32string::npos) p.author.erase(paren);
        p.lines.assign(lines.begin() + 2, lines.end());
        poems.push_back(std::move(p));
    };
    std::string raw;
    while (std::getline(in, raw)) {
        std::u32string line = Trim(StripEscapes(Utf8ToU32(raw)));
        if (line == U"%") {
            finish();
        } else {
            block.push_back(std::move(line));
        }
    }
    finish();
    return poems;
}

std::vector<std::u32string> PoemRows(const Poem& poem) {
    std::u32string body;
    for (const auto& l : poem.lines) body += l;
    std::vector<std::u32string> rows;
    for (const std::u32string& clause : SplitAfter(body, U"，。！？；：")) {
        // Every clause five or seven characters and one mark, the same for all.
        if (clause.size() != 6 && clause.size() != 8) return {};
        if (!rows.empty() && clause.size() != rows[0].size()) return {};
        if (!In(U"，。！？；：", clause.back())) return {};
        if (std::any_of(clause.begin(), clause.end() - 1, [](char32_t c) { return !IsHan(c); })) return {};
        rows.push_back(clause);
    }
    return rows;
}

std::u32string PoemHeading(const Poem& poem) {
    std::u32string h = poem.title;
    for (char32_t& c : h)
        if (c == U'・' || c == U'·') c = U' ';
    return h;
}

void WidenBlanks(Article& article) {
    for (std::size_t i = 2; i < article.lines.size(); ++i)
        for (char32_t& c : article.lines[i])
            if (c == U' ') c = U'\u3000';
}

bool Keyboard::IsKey(char32_t c) {
    if (In(U"，。！？：；、…—“”", c)) return true;
    if (c == U' ' || c == U'\u3000') return true;  // the space bar
    const bool letter = (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
    return c >= 33 && c <= 126 && !letter;
}

bool Keyboard::CanType(char32_t c) const {
    if (IsKey(c)) return true;
    if (auto it = known_.find(c); it != known_.end()) return it->second;
    bool typed = false;
    if (auto it = codes_.find(c); it != codes_.end())
        for (const std::string& code : it->second)
            for (std::size_t len = 1; len <= code.size() && !typed; ++len)
                for (const std::u32string& offered : offered_(code.substr(0, len)))
                    if (offered.size() == 1 && offered[0] == c) typed = true;
    known_.emplace(c, typed);
    return typed;
}

Keyboard::Codes ReadCharacterCodes(const std::filesystem::path& mdb) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(mdb.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        throw std::runtime_error("cannot open " + mdb.string());
    }
    sqlite3_stmt* q = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT HZ, QM FROM \"86zk\"", -1, &q, nullptr) != SQLITE_OK) {
        std::string msg = sqlite3_errmsg(db);
        sqlite3_close(db);
        throw std::runtime_error(mdb.string() + ": " + msg);
    }
    Keyboard::Codes codes;
    while (sqlite3_step(q) == SQLITE_ROW) {
        auto text = [q](int col) {
            const auto* s = reinterpret_cast<const char*>(sqlite3_column_text(q, col));
            return s ? std::string(s, static_cast<std::size_t>(sqlite3_column_bytes(q, col))) : std::string();
        };
        const std::u32string hz = Utf8ToU32(text(0));
        if (hz.size() == 1) codes[hz[0]].push_back(text(1));
    }
    sqlite3_finalize(q);
    sqlite3_close(db);
    if (codes.empty()) throw std::runtime_error(mdb.string() + ": table 86zk has no characters");
    return codes;
}

std::vector<Problem> CheckArticle(const Article& a, const Keyboard& keys, dict::Cp936& cp936) {
    std::vector<Problem> out;
    auto add = [&](std::size_t line, std::string what) { out.push_back({line, std::move(what)}); };
    if (a.lines.size() < 3) add(a.lines.size(), "no content line after the title and author");
    bool quoteOpen = false;
    for (std::size_t i = 0; i < a.lines.size(); ++i) {
        const std::u32string& text = a.lines[i];
        const std::size_t no = i + 1;
        if (!cp936.Encodable(text)) add(no, "not code page 936");
        for (char32_t c : text)
            if (IsHan(c) && !cp936.InGb2312(std::u32string(1, c))) add(no, Quote(c) + " is not a GB2312 character");
        if (i < 2) {
            const std::size_t limit = i == 0 ? kTitleChars : kAuthorChars;
            const char* label = i == 0 ? "title" : "author";
            if (text.empty()) add(no, std::string("empty ") + label);
            if (text.size() > limit)
                add(no, std::string(label) + " of " + std::to_string(text.size()) + " characters, more than " +
                            std::to_string(limit));
            continue;
        }
        if (text.empty()) add(no, "empty content line");
        if (text.size() > a.cellsPerRow)
            add(no, std::to_string(text.size()) + " characters, more than the " + std::to_string(a.cellsPerRow) +
                        " cells of a row");
        for (char32_t c : text) {
            if (!keys.CanType(c)) add(no, Quote(c) + " cannot be typed");
            if (c == U'“' || c == U'”') {
                if ((c == U'“') == quoteOpen) add(no, Quote(c) + " where the quotation key gives the other mark");
                quoteOpen = c == U'“';
            }
        }
    }
    if (quoteOpen) add(a.lines.size(), "a quotation is never closed");
    return out;
}

}  // namespace qm::articles
