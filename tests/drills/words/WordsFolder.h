#pragma once
// A small program folder for the word and vocabulary screens: real Wubi-86
// word codes (several words sharing a code among them), a file of each word
// length and a vocabulary file.
#include <string>
#include <vector>

#include "support/ProgramFolder.h"

namespace qm::testing {

// Stored by code, and within a code in the order given.
inline const std::vector<DictRow> kWordRows = {
    {"我们", "trwu"},         {"中国", "khlg"},         {"一直", "ggfh"},           {"一起", "ggfh"},
    {"问题", "ukjg"},         {"总是", "ukjg"},         {"总量", "ukjg"},           {"工厂", "aadg"},
    {"工作", "aawt"},         {"工人", "aaww"},         {"经济", "xciy"},           {"人民", "wwna"},
    {"现在", "gmdh"},         {"家庭", "peyt"},         {"家族", "peyt"},           {"为什么", "ywtc"},
    {"计算机", "ytsm"},       {"办公室", "lwpg"},       {"一心一意", "gngu"},       {"实事求是", "pgfj"},
    {"自力更生", "tlgt"},     {"全心全意", "wnwu"},     {"三思而后行", "dldt"},     {"温故而知新", "iddu"},
    {"百闻不如一见", "dugm"}, {"有志者事竟成", "dffd"}, {"中华人民共和国", "kwwl"}, {"功到自然成", "agtd"},
    {"工欲善其事", "awug"},
};

// Twenty words a line, each line opening with a word of its own.
inline std::string WordLine(const std::vector<std::string>& words) {
    std::string line;
    for (int k = 0; k < 20; ++k) line += words[static_cast<std::size_t>(k) % words.size()];
    return line;
}

inline const std::string kCi2Line1 = WordLine({"我们", "中国", "一直", "问题", "工作", "经济", "人民", "现在"});
inline const std::string kCi2Line2 = WordLine({"家庭", "一起", "总是", "我们"});
inline const std::string kCi3Line1 = WordLine({"为什么", "计算机", "办公室"});
inline const std::string kCi4Line1 = WordLine({"一心一意", "实事求是", "自力更生", "全心全意"});

inline const std::vector<std::string> kVocabulary = {
    "三思而后行", "温故而知新", "百闻不如一见", "有志者事竟成", "中华人民共和国",
    "功到自然成", "工欲善其事", "三思而后行",   "温故而知新",   "百闻不如一见",
};

inline void WriteWordsFolder(ProgramFolder& f) {
    f.WriteDictionary({{"工", "a"}}, kWordRows);
    f.WriteText("source/Ci2.txt", {kCi2Line1, kCi2Line2});
    f.WriteText("source/Ci3.txt", {kCi3Line1});
    f.WriteText("source/Ci4.txt", {kCi4Line1});
    f.WriteText("source/Cimore.txt", kVocabulary);
}

}  // namespace qm::testing
