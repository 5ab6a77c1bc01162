#pragma once
// Writes the dictionary file: tables 86dz, 86cz, 86zk with columns HZ, QM,
// rows inserted in stored order and an index on QM for prefix ranges; and
// beside each, its table of offers ("86dz_top" …): for every prefix P of zero
// to four letters, the rows a lookup returns, numbered by K from 0 in the
// order offered.
#include <filesystem>

#include "WubiTable.h"

namespace qm::dict {

// Writes to a temporary file beside `path` and renames it into place, so a
// failed build never leaves a half-written dictionary. Throws on failure.
void WriteDictionary(const WubiTable& table, const std::filesystem::path& path);

}  // namespace qm::dict
