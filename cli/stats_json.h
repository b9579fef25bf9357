#pragma once

#include <iosfwd>
#include <string>

#include "lab/batch.h"

namespace zavav {

// The `stats --json` object: one batch, or the union of merged shards. A union that
// is not one range of consecutive seeds also lists its ranges in `seedRanges`.
void WriteBatchJson(std::ostream& out, const BatchResult& result);
// The histogram as `unlikeCount,runs` rows for 0..1000.
void WriteBatchCsv(std::ostream& out, const BatchResult& result);

// Reads a `stats --json` object back. Returns an empty text on success, else why the
// text is not such an object (one line, without the file name).
std::string ReadBatchJson(const std::string& text, BatchResult& result);

}  // namespace zavav
