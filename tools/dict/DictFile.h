#pragma once
// Writes the dictionary file: tables 86dz, 86cz, 86zk with columns HZ, QM,
// rows inserted in stored order and an index on QM for prefix ranges; and
// beside each, its table of offers ("86dz_top" …): for every prefix P of zero
// to four letters, the rows a lookup returns, numbered by K from 0 in the
// order offered. Beside them "86dz_rank": the characters a drill can offer,
// most frequent first (R from 0), and an index of the words by their text,
// for the codes of a word.
#include <filesystem>
#include <string>
#include <vector>

#include "WubiTable.h"

namespace qm::dict {

// Writes to a temporary file beside `path` and renames it into place, so a
// failed build never leaves a half-written dictionary. Throws on failure.
void WriteDictionary(const WubiTable& table, const std::filesystem::path& path,
                     const std::vector<std::u32string>& ranked = {});

}  // namespace qm::dict
