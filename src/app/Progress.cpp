#include "app/Progress.h"

#include <algorithm>
#include <ctime>
#include <map>

#include "core/Program.h"
#include "core/SplitPicture.h"
#include "platform/Encoding.h"
#include "platform/Sqlite.h"

namespace qm {

namespace {

std::tm LocalTime(std::int64_t ms) {
    const std::time_t t = static_cast<std::time_t>(ms / 1000);
    std::tm tm{};
    localtime_r(&t, &tm);
    return tm;
}

std::u32string Num(long long v) { return Utf8ToU32(std::to_string(v)); }

std::u32string ScreenTitle(const std::string& screen) {
    static const std::map<std::string, std::u32string> titles = {
        {"FormZg", U"字根"},   {"FormZgge", U"字根"}, {"FormDz", U"单字"},   {"FormDznan", U"难字"},
        {"Formjm", U"简码"},   {"FormCi", U"词组"},   {"FormCiMore", U"多字词"}, {"Formwz", U"文章"},
        {"FormGame", U"游戏"},
    };
    auto it = titles.find(screen);
    return it == titles.end() ? Utf8ToU32(screen) : it->second;
}

std::u32string DrillName(const std::string& drill) {
    static const std::map<std::string, std::u32string> names = {
        {"jianma1.txt", U"一级简码"}, {"jianma2.txt", U"二级简码"}, {"jianma3.txt", U"三级简码"},
        {"nojianma.txt", U"无简码"},  {"hz1500.txt", U"常用1500字"}, {"Ci2.txt", U"二字词"},
        {"Ci3.txt", U"三字词"},       {"Ci4.txt", U"四字词"},       {"notebook", U"错字练习"},
        {"adaptive", U"智能练习"},
        {"Cimore.txt", U"多字词汇"},  {"Dzzg.txt", U"字根提示"},    {"Dzfh.txt", U"拆分提示"},
        {"Dzsb.txt", U"识别码"},      {"Dzyh.txt", U"易混字"},      {"Dznan.txt", U"难拆字"},
        {"zg01.txt", U"单笔画"},      {"zg02.txt", U"键名字根"},    {"zg03.txt", U"成字字根"},
        {"zg04.txt", U"字根键位"},    {"zg05.txt", U"字根口诀"},    {"set0", U"幽默小品"},
        {"set1", U"美文欣赏"},        {"set2", U"唐诗"},            {"set3", U"宋词"},
    };
    auto it = names.find(drill);
    if (it != names.end()) return it->second;
    std::string bare = drill;
    if (auto dot = bare.rfind('.'); dot != std::string::npos) bare.erase(dot);
    return Utf8ToU32(bare);
}

}  // namespace

std::vector<DrillKey> DrillsOf(const std::vector<SittingRow>& sittings) {
    std::vector<DrillKey> out;
    for (auto it = sittings.rbegin(); it != sittings.rend(); ++it) {
        DrillKey k{it->screen, it->drill};
        if (std::find(out.begin(), out.end(), k) == out.end()) out.push_back(std::move(k));
    }
    return out;
}

std::u32string DrillTitle(const DrillKey& d) {
    const std::u32string screen = ScreenTitle(d.screen);
    if (d.drill.empty()) return screen;
    return screen + U" · " + DrillName(d.drill);
}

ChartPoints ChartOf(const std::vector<const SittingRow*>& sittings, int maxPoints) {
    ChartPoints c;
    const int n = static_cast<int>(sittings.size());
    if (n == 0 || maxPoints < 1) return c;
    c.sittingsPerPoint = (n + maxPoints - 1) / maxPoints;
    std::vector<std::int64_t> firstStart;
    for (int from = 0; from < n; from += c.sittingsPerPoint) {
        std::int64_t chars = 0, active = 0, items = 0, right = 0;
        for (int i = from; i < std::min(n, from + c.sittingsPerPoint); ++i) {
            const SittingRow& s = *sittings[static_cast<std::size_t>(i)];
            chars += s.chars;
            active += s.activeMs;
            items += s.items;
            right += s.right;
        }
        c.charsPerMinute.push_back(active > 0 ? chars * 60000.0 / static_cast<double>(active) : 0.0);
        c.accuracy.push_back(items > 0 ? 100.0 * static_cast<double>(right) / static_cast<double>(items) : 0.0);
        firstStart.push_back(sittings[static_cast<std::size_t>(from)]->started);
    }
    // At most six labels, spread evenly, the first and the last point among them:
    // the day, or the time where all points lie on one day.
    const int points = static_cast<int>(firstStart.size());
    const std::tm first = LocalTime(firstStart.front()), last = LocalTime(firstStart.back());
    const bool oneDay = first.tm_year == last.tm_year && first.tm_yday == last.tm_yday;
    const int labels = std::min(points, 6);
    for (int k = 0; k < labels; ++k) {
        const int i = labels == 1 ? 0 : k * (points - 1) / (labels - 1);
        const std::tm t = LocalTime(firstStart[static_cast<std::size_t>(i)]);
        char buf[16];
        if (oneDay)
            std::snprintf(buf, sizeof buf, "%02d:%02d", t.tm_hour, t.tm_min);
        else
            std::snprintf(buf, sizeof buf, "%d/%d", t.tm_mon + 1, t.tm_mday);
        c.labels.emplace_back(i, Utf8ToU32(buf));
    }
    return c;
}

std::int64_t PracticeMsOn(const std::vector<SittingRow>& sittings, std::int64_t nowMs) {
    const std::tm today = LocalTime(nowMs);
    std::int64_t total = 0;
    for (const SittingRow& s : sittings) {
        const std::tm t = LocalTime(s.started);
        if (t.tm_year == today.tm_year && t.tm_yday == today.tm_yday) total += s.activeMs;
    }
    return total;
}

const SittingRow* BestOf(const std::vector<const SittingRow*>& sittings) {
    const SittingRow* best = nullptr;
    for (const SittingRow* s : sittings)
        if (!best || s->CharsPerMinute() > best->CharsPerMinute()) best = s;
    return best;
}

std::u32string DurationText(std::int64_t ms) {
    const std::int64_t seconds = ms / 1000;
    if (seconds < 60) return Num(seconds) + U" 秒";
    const std::int64_t minutes = seconds / 60;
    if (minutes < 60) return Num(minutes) + U" 分钟";
    return Num(minutes / 60) + U" 小时 " + Num(minutes % 60) + U" 分";
}

std::u32string DateTimeText(std::int64_t ms) {
    const std::tm t = LocalTime(ms);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d月%d日 %02d:%02d", t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min);
    return Utf8ToU32(buf);
}

char MissedKey(const std::string& letters, const std::vector<std::string>& codes) {
    std::size_t bestAgree = 0;
    const std::string* best = nullptr;
    for (const std::string& code : codes) {
        std::size_t agree = 0;
        while (agree < letters.size() && agree < code.size() && letters[agree] == code[agree]) ++agree;
        if (!best || agree > bestAgree) {
            best = &code;
            bestAgree = agree;
        }
    }
    if (!best || bestAgree >= letters.size() || bestAgree >= best->size()) return 0;
    const char key = (*best)[bestAgree];
    return key >= 'a' && key <= 'y' ? key : 0;
}

std::vector<std::string> CodesOf(const CodeDictionary& dict, const std::u32string& text) {
    std::vector<std::string> codes;
    sqlite3* db = dict.Handle();
    if (!db) return codes;
    const char* sql = text.size() == 1 ? "SELECT QM FROM \"86dz\" WHERE HZ = ?1 ORDER BY length(QM) DESC"
                                       : "SELECT QM FROM \"86cz\" WHERE HZ = ?1 ORDER BY length(QM) DESC";
    SqliteStatement q = PrepareSqlite(db, sql);
    if (!q) return codes;
    const std::string utf8 = U32ToUtf8(text);
    sqlite3_bind_text(q.get(), 1, utf8.data(), static_cast<int>(utf8.size()), SQLITE_STATIC);
    while (sqlite3_step(q.get()) == SQLITE_ROW) codes.emplace_back(SqliteText(q.get(), 0));
    return codes;
}

std::array<int, 25> KeyMisses(const CodeDictionary& dict, const std::vector<WrongLetters>& wrong) {
    std::array<int, 25> misses{};
    std::map<std::u32string, std::vector<std::string>> codes;
    for (const WrongLetters& w : wrong) {
        auto it = codes.find(w.target);
        if (it == codes.end()) it = codes.emplace(w.target, CodesOf(dict, w.target)).first;
        if (const char key = MissedKey(w.letters, it->second)) misses[static_cast<std::size_t>(key - 'a')] += w.count;
    }
    return misses;
}

std::string SplitPictureOf(const std::u32string& target, const AssetResolver& assets) {
    if (target.size() != 1) return {};
    std::string path = CharacterSplitPicture(target[0]);
    return assets.Resolve(path) ? path : std::string();
}

}  // namespace qm
