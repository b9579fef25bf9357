#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "lab/batch.h"

namespace zavav {

// A batch's result as text: the one format every front end saves, prints, reads
// back and merges.

// The `stats --json` object, ending in a newline: one batch, or the union of merged
// shards. A union that is not one range of consecutive seeds also lists its ranges in
// `seedRanges`.
std::string BatchJson(const BatchResult& result);
// The histogram as `unlikeCount,runs` rows for 0..1000.
std::string BatchCsv(const BatchResult& result);

// A real result is about 10 KB; anything past this is not one, and is refused before
// it is read.
inline constexpr size_t kMaxBatchJsonBytes = size_t{1} << 20;

// Reads a `stats --json` object back. Returns an empty text on success, else why the
// text is not such an object (one line, without the file name). It refuses, before
// building anything, text nested deeper than a result is, NUL bytes, anything after
// the object and repeated keys; and it checks that the counts fit together as a
// batch's do, and that the lowest and highest runs' seeds are seeds of the batch.
std::string ReadBatchJson(std::string_view text, BatchResult& result);

}  // namespace zavav
