/*
 * Works out the progress window's figures from plain sitting rows and wrong hand-ins, all in local
 * time. ChartOf groups sittings into at most maxPoints points and labels them by day or by time.
 * Counted filters out short sittings before BestOf picks the fastest, and PreviousBest chains
 * these for one drill. KeyMisses runs MissedKey over every wrong hand-in against the dictionary's
 * codes.
 */
#include "core/Progress.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <map>

#include "core/SplitPicture.h"
#include "platform/Encoding.h"

namespace qm {

namespace {

// Milliseconds are cut to whole seconds; localtime_r fills `tm` for the machine's local time zone.
std::tm LocalTime(std::int64_t ms) {
    const std::time_t t = static_cast<std::time_t>(ms / 1000);
    std::tm tm{};
    localtime_r(&t, &tm);
    return tm;
}

std::u32string Num(long long v) { return Utf8ToU32(std::to_string(v)); }

}  // namespace

std::vector<DrillKey> DrillsOf(const std::vector<SittingRow>& sittings) {
    std::vector<DrillKey> out;
    // Walking from the newest sitting backwards puts the drill practised last first; sittings A,
    // B, A give A then B.
    for (auto it = sittings.rbegin(); it != sittings.rend(); ++it) {
        DrillKey k{it->screen, it->drill};
        if (std::find(out.begin(), out.end(), k) == out.end()) out.push_back(std::move(k));
    }
    return out;
}

ChartPoints ChartOf(const std::vector<const SittingRow*>& sittings, int maxPoints) {
    ChartPoints c;
    const int n = static_cast<int>(sittings.size());
    if (n == 0 || maxPoints < 1) return c;
    // A ceiling division: 250 sittings over 100 points gives 3 sittings a point, so 84 points, the
    // last holding one sitting.
    c.sittingsPerPoint = (n + maxPoints - 1) / maxPoints;
    std::vector<std::int64_t> firstStart;
    for (int from = 0; from < n; from += c.sittingsPerPoint) {
        std::int64_t seconds = 0, items = 0, right = 0;
        for (int i = from; i < std::min(n, from + c.sittingsPerPoint); ++i) {
            const SittingRow& s = *sittings[static_cast<std::size_t>(i)];
            // A sitting shorter than a second counts as one second, so the group's speed never
            // divides by zero.
            seconds += std::max<std::int64_t>(1, s.seconds);
            items += s.items;
            right += s.right;
        }
        c.itemsPerMinute.push_back(items * 60.0 / static_cast<double>(seconds));
        c.accuracy.push_back(items > 0 ? 100.0 * static_cast<double>(right) / static_cast<double>(items) : 0.0);
        // Each point is dated by the start of the first sitting in its group.
        firstStart.push_back(sittings[static_cast<std::size_t>(from)]->started);
    }
    // At most six labels, spread evenly, the first and the last point among them:
    // the day, or the time where all points lie on one day.
    const int points = static_cast<int>(firstStart.size());
    // n is at least 1 here, so there is at least one point and front() and back() exist.
    const std::tm first = LocalTime(firstStart.front()), last = LocalTime(firstStart.back());
    const bool oneDay = first.tm_year == last.tm_year && first.tm_yday == last.tm_yday;
    const int labels = std::min(points, 6);
    for (int k = 0; k < labels; ++k) {
        // With 84 points and 6 labels, i runs 0, 16, 33, 49, 66, 83, so the first and last points
        // are always labelled.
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
        // Same local year and day of the year means the sitting began today; its active time, not
        // its seconds, is summed.
        if (t.tm_year == today.tm_year && t.tm_yday == today.tm_yday) total += s.activeMs;
    }
    return total;
}

std::vector<const SittingRow*> Counted(const std::vector<const SittingRow*>& sittings) {
    std::vector<const SittingRow*> out;
    for (const SittingRow* s : sittings)
        if (s->items >= kCountedSittingItems && s->activeMs >= kCountedSittingMs) out.push_back(s);
    return out;
}

const SittingRow* BestOf(const std::vector<const SittingRow*>& sittings) {
    const SittingRow* best = nullptr;
    for (const SittingRow* s : sittings)
        if (!best || s->ItemsPerMinute() > best->ItemsPerMinute()) best = s;
    return best;
}

std::optional<double> PreviousBest(const std::vector<SittingRow>& sittings, const DrillKey& drill,
                                   bool lastIsUnderWay) {
    std::size_t n = sittings.size();
    // The last row is dropped only when it belongs to this drill, so another drill's sitting under
    // way takes nothing away.
    if (lastIsUnderWay && n > 0 && sittings.back().screen == drill.screen && sittings.back().drill == drill.drill) --n;
    std::vector<const SittingRow*> mine;
    for (std::size_t i = 0; i < n; ++i)
        if (sittings[i].screen == drill.screen && sittings[i].drill == drill.drill) mine.push_back(&sittings[i]);
    // Short sittings are filtered before the best is taken, so a quick burst cannot set the mark.
    const SittingRow* best = BestOf(Counted(mine));
    if (!best) return std::nullopt;
    return best->ItemsPerMinute();
}

std::u32string AgainstBest(long long speed, std::optional<double> best) {
    if (!best) return U"此前没有可比的练习";
    // The best is rounded before comparing: a best of 27.6 becomes 28, so a speed of 28 draws
    // level with it.
    const long long b = std::llround(*best);
    if (speed > b) return U"超过此前最佳 " + Num(b);
    if (speed == b) return U"平此前最佳 " + Num(b);
    return U"此前最佳 " + Num(b);
}

std::u32string DurationText(std::int64_t ms) {
    const std::int64_t seconds = ms / 1000;
    if (seconds < 60) return Num(seconds) + U" 秒";
    const std::int64_t minutes = seconds / 60;
    if (minutes < 60) return Num(minutes) + U" 分钟";
    // 3,725,000 ms is 3725 s, 62 minutes, shown as 1 hour and 2 minutes; seconds are dropped once
    // past a minute.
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
        // Strictly greater keeps the first of equally agreeing codes.
        if (!best || agree > bestAgree) {
            best = &code;
            bestAgree = agree;
        }
    }
    // Zero when the letters run out first (a prefix or the whole code was typed) or the code runs
    // out first; letters "gfd" against codes "gfa" and "gg" agree 2 and 1, so the missed key is
    // 'a'.
    if (!best || bestAgree >= letters.size() || bestAgree >= best->size()) return 0;
    const char key = (*best)[bestAgree];
    // Only the 25 code keys 'a' to 'y' are counted; any other letter gives 0.
    return key >= 'a' && key <= 'y' ? key : 0;
}

std::array<int, 25> KeyMisses(const CodeDictionary& dict, const std::vector<WrongLetters>& wrong) {
    std::array<int, 25> misses{};
    std::map<std::u32string, std::vector<std::string>> codes;
    for (const WrongLetters& w : wrong) {
        auto it = codes.find(w.target);
        // Codes are looked up once for each distinct target and reused for its later hand-ins.
        if (it == codes.end()) it = codes.emplace(w.target, dict.CodesOf(w.target)).first;
        if (const char key = MissedKey(w.letters, it->second)) misses[static_cast<std::size_t>(key - 'a')] += w.count;
    }
    return misses;
}

std::string SplitPictureOf(const std::u32string& target, const AssetResolver& assets) {
    // Words and empty targets get no picture.
    if (target.size() != 1) return {};
    std::string path = CharacterSplitPicture(target[0]);
    return assets.Resolve(path) ? path : std::string();
}

}  // namespace qm
