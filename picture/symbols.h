#pragma once

#include "picture/segment_list.h"
#include "sim/trial_table.h"

namespace zavav {

// Rows 4 to 8 of the table: variable squares, spin arrows and unlike boxes of the
// page's trials, appended from column 0 up. The column count follows the page.
void AddVariableRows(SegmentList& segments, const TrialTable& table, int offset, int page);
void AddSpinRows(SegmentList& segments, const TrialTable& table, int offset, int page);
void AddUnlikeRow(SegmentList& segments, const TrialTable& table, int offset, int page);

}  // namespace zavav
