/*
 * Writes a batch result as JSON or CSV, and reads the JSON back only if its counts agree with one
 * another. Reading first looks at the raw text (size, NUL bytes, nesting), then parses it, then
 * takes the members one by one and finally compares them. The helpers report a problem by throwing
 * NotABatch, which ReadBatchJson turns into the message it returns. The choices and the number of
 * runs are read before the tables, because they decide what the tables may hold.
 */
#include "lab/batch_json.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>
#include <vector>

namespace zavav {

namespace {

using Json = nlohmann::ordered_json;

// The length comes from the array's type, so the JSON has exactly the number of entries that
// ReadArray demands when reading.
template <typename T, size_t N>
Json Array(const T (&values)[N]) {
    Json a = Json::array();
    for (const T& v : values) {
        a.push_back(v);
    }
    return a;
}

// The first index stays the outer one: pairTrials[l][r] is written as entry r of row l, and
// ReadTable reads it the same way.
template <typename T, size_t N, size_t M>
Json Table(const T (&rows)[N][M]) {
    Json a = Json::array();
    for (const auto& row : rows) {
        a.push_back(Array(row));
    }
    return a;
}

Json Extreme(const UnlikeExtreme& e) {
    Json j;
    j["unlikeCount"] = e.unlikeCount;
    j["seed"] = e.seed;
    return j;
}

// A result nests three deep (the object, a table, its rows); a little room beyond
// that, and no more, so that hostile text cannot recurse the parser to death.
constexpr int kMaxDepth = 8;

// The deepest nesting of arrays and objects, brackets inside strings not counted.
int NestingDepth(std::string_view text) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string and later brackets are not miscounted.
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // The object itself counts as one level: {"a":[[1]]} gives 3.
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            // Text with too many closing brackets can take the depth below zero; the parser then
            // refuses it as not JSON.
            --depth;
        }
    }
    return deepest;
}

// Carries the message for the caller of ReadBatchJson. It is not a std::exception, so a handler
// for those would not catch it.
struct NotABatch {
    std::string why;
};

// The reference points into `object` and lasts only as long as that does.
const Json& Member(const Json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end()) {
        throw NotABatch{std::string("no \"") + key + "\""};
    }
    return *it;
}

// The parser stores only integers from 0 up as unsigned, so -1, 5.0 and numbers too large for 64
// bits are refused here. The type is tested before the value is taken.
uint64_t Whole(const Json& value, const std::string& what, uint64_t max) {
    if (!value.is_number_unsigned() || value.get<uint64_t>() > max) {
        throw NotABatch{what + " is not a whole number from 0 to " + std::to_string(max)};
    }
    return value.get<uint64_t>();
}

// A bad entry leaves `out` partly filled, which does no harm as long as it belongs to a result
// that is dropped on a throw, as in ReadBatchJson.
template <typename T, size_t N>
void ReadArray(const Json& value, const std::string& what, uint64_t max, T (&out)[N]) {
    if (!value.is_array() || value.size() != N) {
        throw NotABatch{what + " is not an array of " + std::to_string(N) + " numbers"};
    }
    for (size_t i = 0; i < N; ++i) {
        out[i] = static_cast<T>(Whole(value[i], what, max));
    }
}

// Only the number of rows is checked here; ReadArray checks the length of each row.
template <typename T, size_t N, size_t M>
void ReadTable(const Json& value, const std::string& what, uint64_t max, T (&out)[N][M]) {
    if (!value.is_array() || value.size() != N) {
        throw NotABatch{what + " is not " + std::to_string(N) + " rows"};
    }
    for (size_t i = 0; i < N; ++i) {
        ReadArray(value[i], what, max, out[i]);
    }
}

UnlikeExtreme ReadExtreme(const Json& value, const char* key) {
    if (!value.is_object()) {
        throw NotABatch{std::string(key) + " is not an object"};
    }
    UnlikeExtreme e;
    // The limit of 1000 matters beyond the message: CheckConsistent uses this count as an index
    // into unlikeHistogram, which ends at 1000.
    e.unlikeCount = static_cast<int>(Whole(Member(value, "unlikeCount"), key, kTrialCount));
    e.seed = static_cast<uint32_t>(Whole(Member(value, "seed"), key, UINT32_MAX));
    return e;
}

void Check(bool ok, const char* why) {
    if (!ok) {
        throw NotABatch{why};
    }
}

bool InRanges(const std::vector<SeedRange>& ranges, uint32_t seed) {
    for (const SeedRange& s : ranges) {
        // With ten seeds from 4294967290, seed 2 lies 8 places on and is inside, while seed 4 lies
        // 10 places on and is outside.
        if (static_cast<uint32_t>(seed - s.first) < s.count) {  // wraps as the seeds do
            return true;
        }
    }
    return false;
}

// The counts must fit together as a batch's do; the figures derived from them are
// computed again, so they only need to be present.
void CheckConsistent(const Json& j, const BatchResult& r) {
    // The entries are at most 2^32 each, so even weighted by up to 1000 these sums stay far below
    // 2^64 and cannot wrap into a false match.
    uint64_t runs = 0;
    uint64_t unlike = 0;
    for (int k = 0; k < kUnlikeCountValues; ++k) {
        runs += r.unlikeHistogram[k];
        unlike += r.unlikeHistogram[k] * k;
    }
    Check(runs == r.runs, "unlikeHistogram does not add up to runs");
    const uint64_t trials = r.runs * kTrialCount;
    uint64_t pairTrials = 0;
    uint64_t pairUnlike = 0;
    uint64_t rows[kSettingCount] = {};
    uint64_t columns[kSettingCount] = {};
    for (int l = 0; l < kSettingCount; ++l) {
        for (int c = 0; c < kSettingCount; ++c) {
            // Tested cell by cell, because a cell with too many unlike trials could be hidden in
            // the totals by another with too few.
            Check(r.pairUnlike[l][c] <= r.pairTrials[l][c], "pairUnlike exceeds pairTrials");
            pairTrials += r.pairTrials[l][c];
            pairUnlike += r.pairUnlike[l][c];
            rows[l] += r.pairTrials[l][c];
            columns[c] += r.pairTrials[l][c];
        }
    }
    Check(pairTrials == trials, "pairTrials do not add up to runs * trialsPerRun");
    // The same unlike trials are counted twice, by run and by pair of settings: two runs with 550
    // and 560 unlike trials need a pairUnlike sum of 1110.
    Check(pairUnlike == unlike, "pairUnlike does not agree with unlikeHistogram");
    for (int s = 0; s < kSettingCount; ++s) {
        Check(rows[s] == r.measureLTotals[s], "measureLTotals do not agree with pairTrials");
        Check(columns[s] == r.measureRTotals[s], "measureRTotals do not agree with pairTrials");
    }
    // The quantum model has no common totals; they stay 0 in `r` and would fail this sum.
    if (r.choices.model == Model::kHidden) {
        uint64_t common = 0;
        for (uint64_t c : r.commonTotals) {
            common += c;
        }
        Check(common == trials, "commonTotals do not add up to runs * trialsPerRun");
    }
    // This asks that some run reached min and max, and the loop below that no run lies outside
    // them. Together they fix both counts exactly.
    Check(r.unlikeHistogram[r.min.unlikeCount] != 0 && r.unlikeHistogram[r.max.unlikeCount] != 0,
          "min or max is not in unlikeHistogram");
    for (int k = 0; k < kUnlikeCountValues; ++k) {
        Check(r.unlikeHistogram[k] == 0 || (k >= r.min.unlikeCount && k <= r.max.unlikeCount),
              "min or max does not agree with unlikeHistogram");
    }
    // The counts do not tell which seed reached an extreme, so the test is only that the seed
    // belongs to the batch.
    for (const UnlikeExtreme* e : {&r.min, &r.max}) {
        Check(InRanges(r.seedRanges, e->seed), "the seed of min or max is not one of the batch's");
    }
    // An integer can be compared exactly with the value computed again; for the floating-point
    // figures below, only the type is checked.
    Check(Whole(Member(j, "belowFiveNinths"), "belowFiveNinths", kSeedCount) ==
              SummarizeRates(r).belowFiveNinths,
          "belowFiveNinths does not agree with unlikeHistogram");
    Check(Member(j, "mean").is_number(), "mean is not a number");
    Check(Member(j, "stddev").is_number() || Member(j, "stddev").is_null(),
          "stddev is not a number");
    Check(Member(j, "ci95").is_array() || Member(j, "ci95").is_null(), "ci95 is not an array");
}

// Fills r.runs and r.seedRanges. BatchJson writes seedRanges only for two or more ranges, so
// without that member the seeds are one range of `runs` seeds from seedFrom.
void ReadSeeds(const Json& j, BatchResult& r) {
    const auto first = static_cast<uint32_t>(Whole(Member(j, "seedFrom"), "seedFrom", UINT32_MAX));
    r.runs = Whole(Member(j, "runs"), "runs", kSeedCount);
    Check(r.runs >= 1, "runs is 0");
    const auto ranges = j.find("seedRanges");
    if (ranges == j.end()) {
        r.seedRanges = {{first, r.runs}};
        return;
    }
    // A list of one range is refused too, since BatchJson would have left the member out.
    Check(ranges->is_array() && ranges->size() >= 2, "seedRanges is not an array of ranges");
    uint64_t runs = 0;
    for (const Json& range : *ranges) {
        Check(range.is_object(), "seedRanges is not an array of ranges");
        SeedRange s;
        s.first = static_cast<uint32_t>(Whole(Member(range, "seedFrom"), "seedFrom", UINT32_MAX));
        s.count = Whole(Member(range, "runs"), "runs", kSeedCount);
        Check(s.count >= 1, "a seed range has no runs");
        runs += s.count;
        r.seedRanges.push_back(s);
    }
    Check(runs == r.runs, "seedRanges do not add up to runs");
    // The top-level seedFrom repeats the start of the first range, so the two must agree.
    Check(r.seedRanges.front().first == first, "seedFrom is not where seedRanges begin");
    // Normalise: sorted and joined, refusing ranges that overlap.
    BatchResult joined;
    joined.choices = r.choices;
    // Merging results that hold a seed range but no counts uses MergeBatchResults just for its
    // overlap test and joining. The choices are set alike on both sides, as it would otherwise
    // refuse them.
    for (const SeedRange& s : r.seedRanges) {
        BatchResult one;
        one.choices = r.choices;
        one.seedRanges = {s};
        Check(MergeBatchResults(joined, one) == MergeError::kNone, "seedRanges overlap");
    }
    // Ranges that touch collapse when joined: 5 seeds from 0 and 5 from 5 are really 10 from 0,
    // which belongs in the form without seedRanges.
    Check(joined.seedRanges.size() >= 2, "seedRanges form one range");
    r.seedRanges = joined.seedRanges;
}

}  // namespace

// Needs a result with at least one seed range, since the first one supplies seedFrom. The members
// come out in the order they are set here, because ordered_json keeps it.
std::string BatchJson(const BatchResult& r) {
    const RateSummary rates = SummarizeRates(r);
    const bool quantum = r.choices.model == Model::kQuantum;
    Json j;
    j["model"] = std::string(ModelName(r.choices.model));
    j["sets"] = std::string(SetsName(r.choices.sets));
    j["seedFrom"] = r.seedRanges.front().first;
    j["runs"] = r.runs;
    if (r.seedRanges.size() > 1) {
        Json ranges = Json::array();
        for (const SeedRange& s : r.seedRanges) {
            Json range;
            range["seedFrom"] = s.first;
            range["runs"] = s.count;
            ranges.push_back(range);
        }
        j["seedRanges"] = ranges;
    }
    j["trialsPerRun"] = kTrialCount;
    j["unlikeHistogram"] = Array(r.unlikeHistogram);
    // Null says that the quantum model has no such totals, where a row of zeros would look like a
    // count; the reader insists on the null.
    j["commonTotals"] = quantum ? Json(nullptr) : Array(r.commonTotals);
    j["measureLTotals"] = Array(r.measureLTotals);
    j["measureRTotals"] = Array(r.measureRTotals);
    j["pairTrials"] = Table(r.pairTrials);
    j["pairUnlike"] = Table(r.pairUnlike);
    j["mean"] = rates.mean;
    // A single run has neither a deviation nor an interval, so both are written as null.
    j["stddev"] = rates.stddev ? Json(*rates.stddev) : Json(nullptr);
    j["ci95"] = rates.ci95Low ? Json::array({*rates.ci95Low, *rates.ci95High}) : Json(nullptr);
    j["min"] = Extreme(r.min);
    j["max"] = Extreme(r.max);
    j["belowFiveNinths"] = rates.belowFiveNinths;
    return j.dump(2) + '\n';
}

// Counts that no run reached get a row as well, so the table is always the header and 1001 rows.
std::string BatchCsv(const BatchResult& r) {
    std::string csv = "unlikeCount,runs\n";
    for (int k = 0; k < kUnlikeCountValues; ++k) {
        csv += std::to_string(k) + ',' + std::to_string(r.unlikeHistogram[k]) + '\n';
    }
    return csv;
}

// Returns an empty string on success, otherwise the reason, and then `result` is as it was.
std::string ReadBatchJson(std::string_view text, BatchResult& result) {
    if (text.size() > kMaxBatchJsonBytes) {
        return "larger than a result can be";
    }
    if (text.find('\0') != std::string_view::npos) {
        return "not JSON";  // the parser would take a NUL byte for the end of the text
    }
    // This must come before the parse, which is what the depth limit protects.
    if (NestingDepth(text) > kMaxDepth) {
        return "nested deeper than a result is";
    }
    bool repeatedKey = false;
    // A stack with one set per open object, so the same key may appear in different objects:
    // seedFrom stands at the top level and again in each seed range.
    std::vector<std::set<std::string>> keys;  // of each object being read
    const Json::parser_callback_t noteKeys = [&](int, Json::parse_event_t event, Json& parsed) {
        if (event == Json::parse_event_t::object_start) {
            keys.emplace_back();
        } else if (event == Json::parse_event_t::object_end) {
            keys.pop_back();
        } else if (event == Json::parse_event_t::key && !keys.empty() &&
                   !keys.back().insert(parsed.get<std::string>()).second) {
            repeatedKey = true;
        }
        // Returning true keeps the value; repeats are only noted here and refused after the parse.
        return true;
    };
    // The last argument turns exceptions off, so bad text gives a discarded value instead of a
    // throw.
    const Json j = Json::parse(text.begin(), text.end(), noteKeys, false);
    if (j.is_discarded()) {
        return "not JSON";
    }
    if (repeatedKey) {
        return "a key is repeated";
    }
    if (!j.is_object()) {
        return "not a JSON object";
    }
    try {
        BatchResult r;
        const Json& model = Member(j, "model");
        const Json& sets = Member(j, "sets");
        // The type is tested first because get<std::string>() on another type throws an exception
        // of the JSON library, which the handler below does not catch.
        const auto modelChoice =
            model.is_string() ? ModelFromName(model.get<std::string>()) : std::nullopt;
        const auto setsChoice =
            sets.is_string() ? SetsFromName(sets.get<std::string>()) : std::nullopt;
        Check(modelChoice.has_value(), "model is not \"hidden\" or \"quantum\"");
        Check(setsChoice.has_value(), "sets is not \"excluded\" or \"all\"");
        r.choices = {*modelChoice, *setsChoice};
        // Must come before the tables: r.runs sets the limit for their entries, so with 3 runs no
        // entry may exceed 3000.
        ReadSeeds(j, r);
        Check(Member(j, "trialsPerRun") == kTrialCount, "trialsPerRun is not 1000");
        ReadArray(Member(j, "unlikeHistogram"), "unlikeHistogram", kSeedCount, r.unlikeHistogram);
        const uint64_t trials = r.runs * kTrialCount;
        const Json& common = Member(j, "commonTotals");
        if (r.choices.model == Model::kQuantum) {
            Check(common.is_null(), "commonTotals is not null in the quantum model");
        } else {
            ReadArray(common, "commonTotals", trials, r.commonTotals);
        }
        ReadArray(Member(j, "measureLTotals"), "measureLTotals", trials, r.measureLTotals);
        ReadArray(Member(j, "measureRTotals"), "measureRTotals", trials, r.measureRTotals);
        ReadTable(Member(j, "pairTrials"), "pairTrials", trials, r.pairTrials);
        ReadTable(Member(j, "pairUnlike"), "pairUnlike", trials, r.pairUnlike);
        r.min = ReadExtreme(Member(j, "min"), "min");
        r.max = ReadExtreme(Member(j, "max"), "max");
        CheckConsistent(j, r);
        // The only write to `result`, made after the last check has passed.
        result = std::move(r);
        return {};
    } catch (const NotABatch& e) {
        return e.why;
    }
}

}  // namespace zavav
