#include "WubiTable.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <stdexcept>
#include <utility>

#include "platform/Encoding.h"

namespace qm::dict {

namespace {

bool ValidCode(std::string_view code) {
    if (code.empty()) return false;
    return std::all_of(code.begin(), code.end(), [](char c) { return c >= 'a' && c <= 'y'; });
}

std::vector<std::string_view> SplitTabs(std::string_view line) {
    std::vector<std::string_view> cols;
    std::size_t start = 0;
    while (true) {
        std::size_t tab = line.find('\t', start);
        cols.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos) break;
        start = tab + 1;
    }
    return cols;
}

bool StoredBefore(const Entry& a, const Entry& b) {
    if (a.code != b.code) return a.code < b.code;
    if (a.weight != b.weight) return a.weight > b.weight;
    return a.line < b.line;
}

}  // namespace

bool Cp936::Encode(std::u32string_view text, std::string& out) { return U32ToCp936(text, out); }

bool Cp936::Encodable(std::u32string_view text) {
    std::string scratch;
    return U32ToCp936(text, scratch);
}

bool Cp936::InGb2312(std::u32string_view text) {
    std::string scratch;
    return U32ToCharset(text, "GB2312", scratch);
}

Table::Table(std::vector<Entry> entries) : rows_(std::move(entries)) {
    std::sort(rows_.begin(), rows_.end(), StoredBefore);
    for (const Entry& e : rows_) codes_[e.text].push_back(e.code);
}

std::vector<const Entry*> Table::Prefix(std::string_view prefix, std::size_t limit) const {
    std::vector<const Entry*> out;
    auto it = std::lower_bound(rows_.begin(), rows_.end(), prefix,
                               [](const Entry& e, std::string_view p) { return e.code < p; });
    for (; it != rows_.end() && out.size() < limit && it->code.compare(0, prefix.size(), prefix) == 0; ++it)
        out.push_back(&*it);
    return out;
}

std::vector<std::string> Table::CodesOf(std::u32string_view text) const {
    auto it = codes_.find(std::u32string(text));
    return it == codes_.end() ? std::vector<std::string>{} : it->second;
}

bool Table::Reachable(std::u32string_view text, std::size_t candidates) const {
    for (const std::string& code : CodesOf(text))
        for (std::size_t len = 1; len <= code.size(); ++len)
            for (const Entry* e : Prefix(std::string_view(code).substr(0, len), candidates))
                if (e->text == text) return true;
    return false;
}

WubiTable ParseWubiDict(std::istream& in, Cp936& cp936, ParseReport* report) {
    ParseReport local;
    ParseReport& r = report ? *report : local;
    std::vector<Entry> chars, words;
    std::map<std::pair<std::u32string, std::string>, std::size_t> seen;  // -> index in its list
    std::string line;
    bool body = false;
    std::size_t lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!body) {
            body = line == "...";  // the YAML header ends here
            continue;
        }
        if (line.empty()) continue;
        if (line[0] == '#') {
            ++r.comments;
            continue;
        }
        auto cols = SplitTabs(line);
        if (cols.size() < 2 || cols[0].empty()) {
            ++r.malformed;
            continue;
        }
        std::int64_t weight = 0;
        if (cols.size() >= 3 && !cols[2].empty()) {
            auto [ptr, ec] = std::from_chars(cols[2].data(), cols[2].data() + cols[2].size(), weight);
            if (ec != std::errc() || ptr != cols[2].data() + cols[2].size()) {
                ++r.malformed;
                continue;
            }
        }
        if (!ValidCode(cols[1])) {
            ++r.badCodes;
            continue;
        }
        std::u32string text = Utf8ToU32(cols[0]);
        if (!cp936.Encodable(text) || text.find(U'\uFFFD') != std::u32string::npos) {
            ++r.notCp936;
            continue;
        }
        Entry e{text, std::string(cols[1]), weight, lineNo};
        auto key = std::make_pair(e.text, e.code);
        auto& list = text.size() == 1 ? chars : words;
        if (auto it = seen.find(key); it != seen.end()) {
            ++r.duplicates;
            Entry& kept = list[it->second];
            kept.weight = std::max(kept.weight, e.weight);
            continue;
        }
        seen.emplace(std::move(key), list.size());
        list.push_back(std::move(e));
    }
    if (!body) throw std::runtime_error("no \"...\" line: not a Rime dictionary");
    std::vector<Entry> all = chars;
    all.insert(all.end(), words.begin(), words.end());
    return WubiTable{Table(std::move(chars)), Table(std::move(words)), Table(std::move(all))};
}

}  // namespace qm::dict
