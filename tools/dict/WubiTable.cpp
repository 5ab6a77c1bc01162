#include "WubiTable.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <stdexcept>
#include <utility>

#include "Frequencies.h"
#include "platform/Encoding.h"

namespace qm::dict {

namespace {

bool ValidCode(std::string_view code) {
    if (code.empty() || code.size() > kLongestCode) return false;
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
    if (a.frequency != b.frequency) return a.frequency > b.frequency;
    return a.line < b.line;
}

bool BeginsWith(std::string_view code, std::string_view prefix) { return code.substr(0, prefix.size()) == prefix; }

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

Table::Table(std::vector<Entry> entries, std::size_t candidates, OfferOrder order)
    : rows_(std::move(entries)), candidates_(candidates), order_(order) {
    std::sort(rows_.begin(), rows_.end(), StoredBefore);
    for (const Entry& e : rows_) codes_[e.text].push_back(e.code);
    // Rows sorted by code hold the codes that begin with a prefix side by side.
    for (std::size_t length = 0; length <= kLongestCode; ++length) {
        std::size_t i = 0;
        while (i < rows_.size()) {
            if (rows_[i].code.size() < length) {
                ++i;
                continue;
            }
            const std::string prefix = rows_[i].code.substr(0, length);
            std::size_t end = i + 1;
            while (end < rows_.size() && BeginsWith(rows_[end].code, prefix)) ++end;
            offers_.emplace_back(prefix, Offer(prefix, i, end));
            i = end;
        }
    }
    std::sort(offers_.begin(), offers_.end());
}

std::vector<std::size_t> Table::Offer(std::string_view prefix, std::size_t begin, std::size_t end) const {
    if (order_ == OfferOrder::Code) {
        std::vector<std::size_t> first;
        for (std::size_t i = begin; i < end && first.size() < candidates_; ++i) first.push_back(i);
        return first;
    }
    // Each text once, under its shortest code here (rows come by code, so the
    // first of equal length is the smallest).
    std::unordered_map<std::u32string_view, std::size_t> shortest;
    std::vector<std::size_t> picked;
    for (std::size_t i = begin; i < end; ++i) {
        auto [it, added] = shortest.try_emplace(rows_[i].text, picked.size());
        if (added) {
            picked.push_back(i);
        } else if (rows_[i].code.size() < rows_[picked[it->second]].code.size()) {
            picked[it->second] = i;
        }
    }
    auto before = [&](std::size_t a, std::size_t b) {
        const Entry& x = rows_[a];
        const Entry& y = rows_[b];
        const bool xExact = x.code.size() == prefix.size(), yExact = y.code.size() == prefix.size();
        if (xExact != yExact && order_ == OfferOrder::ExactThenFrequency) return xExact;
        if (x.frequency != y.frequency) return x.frequency > y.frequency;
        if (x.code.size() != y.code.size()) return x.code.size() < y.code.size();
        return x.line < y.line;
    };
    const std::size_t n = std::min(candidates_, picked.size());
    std::partial_sort(picked.begin(), picked.begin() + static_cast<std::ptrdiff_t>(n), picked.end(), before);
    picked.resize(n);
    return picked;
}

std::vector<const Entry*> Table::Prefix(std::string_view prefix, std::size_t limit) const {
    std::vector<const Entry*> out;
    auto it = std::lower_bound(offers_.begin(), offers_.end(), prefix,
                               [](const auto& offer, std::string_view p) { return offer.first < p; });
    if (it == offers_.end() || it->first != prefix) return out;
    for (std::size_t i : it->second) {
        if (out.size() == limit) break;
        out.push_back(&rows_[i]);
    }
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

RimeEntries ReadRimeDict(std::istream& in, Cp936& cp936, ParseReport& r) {
    RimeEntries out;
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
        auto& list = text.size() == 1 ? out.chars : out.words;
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
    return out;
}

void RankEntries(std::vector<Entry>& entries, const std::function<std::int64_t(const Entry&)>& everyday) {
    // A text's weight is the largest of its rows (the Rime table weighs each
    // code of a character apart).
    std::map<std::u32string_view, std::int64_t> weight;
    for (const Entry& e : entries) {
        std::int64_t& w = weight[e.text];
        w = std::max(w, e.weight);
    }
    // The median ratio of count to weight, each text counted once.
    std::map<std::u32string_view, double> ratio;
    for (Entry& e : entries) {
        const std::int64_t count = everyday(e);
        e.everyday = count > 0;
        e.frequency = static_cast<double>(count);
        if (const std::int64_t w = weight[e.text]; e.everyday && w > 0)
            ratio.emplace(e.text, static_cast<double>(count) / static_cast<double>(w));
    }
    double scale = 1;
    if (!ratio.empty()) {
        std::vector<double> r;
        r.reserve(ratio.size());
        for (const auto& [text, q] : ratio) r.push_back(q);
        auto mid = r.begin() + static_cast<std::ptrdiff_t>(r.size() / 2);
        std::nth_element(r.begin(), mid, r.end());
        scale = *mid;
    }
    for (Entry& e : entries)
        if (!e.everyday) e.frequency = static_cast<double>(weight[e.text]) * scale;
}

RankedEntries ReadRankedEntries(std::istream& in, Cp936& cp936, const CharacterSet& set, const Frequencies& frequencies,
                                ParseReport& report) {
    RimeEntries rime = ReadRimeDict(in, cp936, report);
    auto keep = [&](std::vector<Entry>& list) {
        const std::size_t before = list.size();
        std::erase_if(list, [&](const Entry& e) { return !set.ContainsAll(e.text); });
        report.outsideSet += before - list.size();
    };
    keep(rime.chars);
    keep(rime.words);

    // The character drills ask for characters one at a time, in proportion to
    // their use in text; free text is typed entry by entry, so there a
    // character competes with words by how often it stands alone.
    RankedEntries out;
    out.chars = rime.chars;
    RankEntries(out.chars, [&](const Entry& e) { return frequencies.InText(e.text[0]); });
    out.all = std::move(rime.chars);
    out.all.insert(out.all.end(), rime.words.begin(), rime.words.end());
    RankEntries(out.all, [&](const Entry& e) { return frequencies.Word(e.text); });
    out.words = std::move(rime.words);
    RankEntries(out.words, [&](const Entry& e) { return frequencies.Word(e.text); });
    return out;
}

WubiTable ParseWubiDict(std::istream& in, Cp936& cp936, const CharacterSet& set, const Frequencies& frequencies,
                        ParseReport* report) {
    ParseReport local;
    RankedEntries e = ReadRankedEntries(in, cp936, set, frequencies, report ? *report : local);
    return WubiTable{Table(std::move(e.chars), kCharCandidates), Table(std::move(e.words), kWordCandidates),
                     Table(std::move(e.all), kAllCandidates)};
}

}  // namespace qm::dict
