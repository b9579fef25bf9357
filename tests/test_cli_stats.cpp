#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "lab/batch.h"
#include "tests/cli_runner.h"
#include "tests/lab_reference.h"

namespace zavav {
namespace {

using Json = nlohmann::ordered_json;

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

Json StatsJson(std::vector<std::string> args) {
    args.insert(args.begin(), "stats");
    args.push_back("--json");
    const CliResult r = RunCli(args);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    return Json::parse(r.out);
}

// The acceptance check: 100000 runs from seed 1 agree with 100000 single runs.
TEST(CliStats, JsonAgreesWithOneHundredThousandSingleRuns) {
    constexpr uint32_t kRuns = 100000;
    const Json j = StatsJson({"--runs", "100000", "--seed-from", "1"});
    std::vector<uint64_t> histogram(kUnlikeCountValues);
    uint64_t common[8] = {};
    uint64_t pairs[3][3] = {};
    uint64_t unlike[3][3] = {};
    for (uint32_t seed = 1; seed <= kRuns; ++seed) {
        const RunSummary s = ReferenceSummary(seed, {kModelHidden, 0});
        ++histogram[s.m_unlikeCount];
        for (int c = 0; c < 8; ++c) {
            common[c] += s.m_commonCounts[c];
        }
        for (int l = 0; l < 3; ++l) {
            for (int r = 0; r < 3; ++r) {
                pairs[l][r] += s.m_pairTrials[l][r];
                unlike[l][r] += s.m_pairUnlike[l][r];
            }
        }
    }
    EXPECT_EQ(j["unlikeHistogram"].get<std::vector<uint64_t>>(), histogram);
    for (int c = 0; c < 8; ++c) {
        EXPECT_EQ(j["commonTotals"][c], common[c]);
    }
    for (int l = 0; l < 3; ++l) {
        for (int r = 0; r < 3; ++r) {
            EXPECT_EQ(j["pairTrials"][l][r], pairs[l][r]);
            EXPECT_EQ(j["pairUnlike"][l][r], unlike[l][r]);
        }
    }
}

TEST(CliStats, JsonShape) {
    const Json j = StatsJson({"--runs", "300", "--seed-from", "4294967200", "--sets", "all"});
    std::vector<std::string> keys;
    for (const auto& item : j.items()) {
        keys.push_back(item.key());
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"model", "sets", "seedFrom", "runs", "trialsPerRun",
                                              "unlikeHistogram", "commonTotals", "measureLTotals",
                                              "measureRTotals", "pairTrials", "pairUnlike", "mean",
                                              "stddev", "ci95", "min", "max", "belowFiveNinths"}));
    EXPECT_EQ(j["model"], "hidden");
    EXPECT_EQ(j["sets"], "all");
    EXPECT_EQ(j["seedFrom"], 4294967200u);
    EXPECT_EQ(j["runs"], 300);
    EXPECT_EQ(j["trialsPerRun"], 1000);
    ASSERT_EQ(j["unlikeHistogram"].size(), 1001u);
    uint64_t runs = 0;
    for (const auto& h : j["unlikeHistogram"]) {
        ASSERT_TRUE(h.is_number_unsigned());
        runs += h.get<uint64_t>();
    }
    EXPECT_EQ(runs, 300u);
    EXPECT_EQ(j["commonTotals"].size(), 8u);
    EXPECT_EQ(j["measureLTotals"].size(), 3u);
    EXPECT_EQ(j["measureRTotals"].size(), 3u);
    for (const char* table : {"pairTrials", "pairUnlike"}) {
        ASSERT_EQ(j[table].size(), 3u) << table;
        for (const auto& row : j[table]) {
            EXPECT_EQ(row.size(), 3u) << table;
        }
    }
    EXPECT_TRUE(j["mean"].is_number_float());
    EXPECT_TRUE(j["stddev"].is_number_float());
    ASSERT_EQ(j["ci95"].size(), 2u);
    EXPECT_LT(j["ci95"][0].get<double>(), j["mean"].get<double>());
    EXPECT_GT(j["ci95"][1].get<double>(), j["mean"].get<double>());
    for (const char* extreme : {"min", "max"}) {
        EXPECT_EQ(j[extreme].size(), 2u);
        EXPECT_TRUE(j[extreme]["unlikeCount"].is_number_unsigned());
        EXPECT_TRUE(j[extreme]["seed"].is_number_unsigned());
    }
    EXPECT_TRUE(j["belowFiveNinths"].is_number_unsigned());
}

TEST(CliStats, OneQuantumRunHasNoCommonsDeviationOrInterval) {
    const Json j = StatsJson({"--runs", "1", "--seed-from", "1", "--model", "quantum"});
    EXPECT_TRUE(j["commonTotals"].is_null());
    EXPECT_TRUE(j["stddev"].is_null());
    EXPECT_TRUE(j["ci95"].is_null());
    EXPECT_EQ(j["mean"], 0.491);  // the published quantum run with seed 1
    EXPECT_EQ(j["min"], (Json{{"unlikeCount", 491}, {"seed", 1}}));
    EXPECT_EQ(j["measureLTotals"], (Json{344, 339, 317}));
    EXPECT_EQ(j["measureRTotals"], (Json{325, 302, 373}));
}

TEST(CliStats, DefaultsAndThePrintedSeedRepeatTheBatch) {
    const Json j = StatsJson({});
    EXPECT_EQ(j["runs"], 10000);
    EXPECT_EQ(j["model"], "hidden");
    EXPECT_EQ(j["sets"], "excluded");
    const std::string seed = std::to_string(j["seedFrom"].get<uint32_t>());
    EXPECT_EQ(StatsJson({"--seed-from", seed, "--threads", "3"}), j);
}

TEST(CliStats, CsvIsTheHistogram) {
    const CliResult r = RunCli({"stats", "--runs", "500", "--seed-from", "9", "--csv"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto lines = Lines(r.out);
    ASSERT_EQ(lines.size(), 1002u);
    EXPECT_EQ(lines[0], "unlikeCount,runs");
    const Json j = StatsJson({"--runs", "500", "--seed-from", "9"});
    for (int k = 0; k <= 1000; ++k) {
        ASSERT_EQ(lines[k + 1], std::to_string(k) + "," + j["unlikeHistogram"][k].dump());
    }
}

TEST(CliStats, TextSummary) {
    const CliResult r = RunCli({"stats", "--runs", "200", "--seed-from", "5"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const Json j = StatsJson({"--runs", "200", "--seed-from", "5"});
    const auto lines = Lines(r.out);
    ASSERT_GE(lines.size(), 13u);
    EXPECT_EQ(lines[0], "runs            200 (seeds 5 to 204)");
    EXPECT_EQ(lines[1], "model           hidden");
    EXPECT_EQ(lines[2], "sets            excluded");
    EXPECT_EQ(lines[3].rfind("mean rate       0.5", 0), 0u) << lines[3];
    EXPECT_NE(lines[3].find("(95 % interval "), std::string::npos);
    EXPECT_EQ(lines[5], "lowest          0." + std::to_string(j["min"]["unlikeCount"].get<int>()) +
                            " (seed " + j["min"]["seed"].dump() + ")");
    EXPECT_EQ(lines[7].rfind("below 5/9       " + j["belowFiveNinths"].dump() + " runs", 0), 0u);
    // Equal settings always give unlike spins with instruction sets.
    EXPECT_EQ(lines[10].rfind("left 1    1.0000 ", 0), 0u) << lines[10];
    EXPECT_EQ(lines.back().rfind("speed           ", 0), 0u);
    EXPECT_NE(lines.back().find(" trials/s"), std::string::npos);
}

class CliStatsRefuses : public testing::TestWithParam<std::vector<std::string>> {};

TEST_P(CliStatsRefuses, WithOneLineAndStatusTwo) {
    std::vector<std::string> args = GetParam();
    args.insert(args.begin(), "stats");
    const CliResult r = RunCli(args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    ASSERT_FALSE(r.err.empty());
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    EXPECT_EQ(r.err.rfind("zavav-cli: ", 0), 0u) << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    BadInput, CliStatsRefuses,
    testing::Values(
        std::vector<std::string>{"--runs", "0"}, std::vector<std::string>{"--runs", "4294967297"},
        std::vector<std::string>{"--runs", "18446744073709551617"},
        std::vector<std::string>{"--runs", "1.5"}, std::vector<std::string>{"--runs", "1e3"},
        std::vector<std::string>{"--runs", "-5"}, std::vector<std::string>{"--runs", " 5"},
        std::vector<std::string>{"--runs", "+5"}, std::vector<std::string>{"--runs", ""},
        std::vector<std::string>{"--seed-from", "-1"},
        std::vector<std::string>{"--seed-from", "4294967296"},
        std::vector<std::string>{"--seed-from", "0x10"}, std::vector<std::string>{"--threads", "0"},
        std::vector<std::string>{"--threads", "1025"}, std::vector<std::string>{"--threads", "two"},
        std::vector<std::string>{"--model", "local"}, std::vector<std::string>{"--sets", "some"},
        std::vector<std::string>{"--frobnicate"}, std::vector<std::string>{"extra"},
        std::vector<std::string>{"--json", "--csv"}, std::vector<std::string>{"merge"},
        std::vector<std::string>{"merge", "/nonexistent/shard.json"}));

TEST(CliStats, LargestSeedAndThreadCountAreAccepted) {
    const CliResult r =
        RunCli({"stats", "--runs", "1", "--seed-from", "4294967295", "--threads", "1024"});
    EXPECT_EQ(r.status, 0) << r.err;
}

class CliStatsMerge : public testing::Test {
  protected:
    void SetUp() override {
        m_dir = std::filesystem::path(testing::TempDir()) / "zavav_stats_merge";
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    std::string Shard(const std::string& name, std::vector<std::string> args) {
        args.insert(args.begin(), "stats");
        args.push_back("--json");
        return Write(name, RunCli(args).out);
    }
    std::string Write(const std::string& name, const std::string& text) {
        const std::string path = (m_dir / name).string();
        std::ofstream(path) << text;
        return path;
    }

    std::filesystem::path m_dir;
};

TEST_F(CliStatsMerge, ShardsPrintExactlyWhatOneBatchPrints) {
    // Three shards of 4294967000.. wrapping past 0, given out of order.
    const std::string a = Shard("a.json", {"--seed-from", "4294967000", "--runs", "500"});
    const std::string b =
        Shard("b.json", {"--seed-from", "204", "--runs", "700", "--threads", "1"});
    const std::string c = Shard("c.json", {"--seed-from", "904", "--runs", "96"});
    for (const char* format : {"--json", "--csv"}) {
        const CliResult whole =
            RunCli({"stats", "--seed-from", "4294967000", "--runs", "1296", format});
        const CliResult merged = RunCli({"stats", "merge", c, a, b, format});
        ASSERT_EQ(merged.status, 0) << merged.err;
        EXPECT_EQ(merged.out, whole.out) << format;
    }
    const CliResult text = RunCli({"stats", "merge", a, b, c});
    ASSERT_EQ(text.status, 0);
    EXPECT_EQ(Lines(text.out)[0], "runs            1296 (seeds 4294967000 to 999)");
}

TEST_F(CliStatsMerge, AGapIsListedAndMergesAgain) {
    const std::string a = Shard("a.json", {"--seed-from", "100", "--runs", "50"});
    const std::string c = Shard("c.json", {"--seed-from", "300", "--runs", "50"});
    const CliResult gap = RunCli({"stats", "merge", c, a, "--json"});
    ASSERT_EQ(gap.status, 0) << gap.err;
    const Json j = Json::parse(gap.out);
    EXPECT_EQ(j["seedFrom"], 100);
    EXPECT_EQ(j["runs"], 100);
    EXPECT_EQ(j["seedRanges"],
              Json::parse(R"([{"seedFrom":100,"runs":50},{"seedFrom":300,"runs":50}])"));
    const std::string ac = Write("ac.json", gap.out);
    const std::string b = Shard("b.json", {"--seed-from", "150", "--runs", "150"});
    const CliResult whole = RunCli({"stats", "--seed-from", "100", "--runs", "250", "--json"});
    EXPECT_EQ(RunCli({"stats", "merge", ac, b, "--json"}).out, whole.out);
    EXPECT_EQ(Lines(RunCli({"stats", "merge", ac}).out)[0],
              "runs            100 (seeds 100 to 149, 300 to 349)");
}

TEST_F(CliStatsMerge, RefusesWhatDoesNotBelong) {
    const std::string a = Shard("a.json", {"--seed-from", "100", "--runs", "50"});
    const std::string good = RunCli({"stats", "--seed-from", "1000", "--runs", "5", "--json"}).out;
    Json tampered = Json::parse(good);
    tampered["unlikeHistogram"][500] = tampered["unlikeHistogram"][500].get<int>() + 1;
    Json noHistogram = Json::parse(good);
    noHistogram.erase("unlikeHistogram");
    Json wrongTotals = Json::parse(good);
    wrongTotals["measureLTotals"][0] = 0;
    const std::string files[] = {
        Shard("quantum.json", {"--seed-from", "1000", "--runs", "5", "--model", "quantum"}),
        Shard("all.json", {"--seed-from", "1000", "--runs", "5", "--sets", "all"}),
        Shard("overlap.json", {"--seed-from", "149", "--runs", "5"}),
        Write("garbage.json", "not json at all"),
        Write("array.json", "[1, 2, 3]"),
        Write("run.json", RunCli({"run", "--seed", "1", "--json"}).out),
        Write("tampered.json", tampered.dump()),
        Write("nohistogram.json", noHistogram.dump()),
        Write("wrongtotals.json", wrongTotals.dump()),
        (m_dir / "missing.json").string(),
    };
    for (const std::string& f : files) {
        const CliResult r = RunCli({"stats", "merge", a, f, "--json"});
        EXPECT_EQ(r.status, 2) << f;
        EXPECT_EQ(r.out, "") << f;
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
        EXPECT_NE(r.err.find(f), std::string::npos) << r.err;
    }
}

// A long batch in a child process, interrupted as Ctrl-C would.
TEST(CliStatsSignal, SigintEndsALongBatchWithStatus130AndNoOutput) {
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        dup2(pipeFds[1], STDOUT_FILENO);
        close(pipeFds[0]);
        close(pipeFds[1]);
        execl(ZAVAV_CLI_PATH, "zavav-cli", "stats", "--runs", "4294967296", "--seed-from", "0",
              "--json", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeFds[1]);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    const auto sent = std::chrono::steady_clock::now();
    ASSERT_EQ(kill(pid, SIGINT), 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - sent).count();
    std::string out;
    char buffer[256];
    for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) {
        out.append(buffer, static_cast<size_t>(n));
    }
    close(pipeFds[0]);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 130);
    EXPECT_EQ(out, "");
    // Not a speed measure: only that it stopped instead of running for an hour.
    EXPECT_LT(seconds, 10.0);
}

}  // namespace
}  // namespace zavav
