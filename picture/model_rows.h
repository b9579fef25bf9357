#pragma once

#include <span>

#include "picture/glyphs.h"
#include "picture/segment_list.h"
#include "sim/choices.h"
#include "sim/run.h"

namespace zavav {

// The rows of the table picture that show the trial table, below the trial
// numbers. The variables and the spins are a pair of grid rows each.
enum class PictureRow { kCommon, kMeasureL, kMeasureR, kVariables, kSpins, kUnlike };

// A row a model shows, and the run step after which the arrays it shows are final.
struct ModelRow {
    PictureRow row;
    RunStep completedBy;
};

// What the picture shows of a model: the legend of the instruction sets or not,
// and its rows in the order a page adds them. A run adds each row right after the
// step that completes it. Model::kNone shows no legend and no rows.
struct ModelPicture {
    bool legend;
    std::span<const ModelRow> rows;
};

const ModelPicture& PictureOf(Model model);

// Appends one row for the page's trials, which begin at trial offset.
void AddRow(SegmentList& segments, const GlyphTable& glyphs, const TrialTable& table,
            PictureRow row, int offset, int page);

}  // namespace zavav
