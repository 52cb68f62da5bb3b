// The monkey soak: the real app played at random, seed after seed, with its invariants
// checked all along (see Monkey.h). The test run keeps it short; a long soak is run by hand:
//
//   PINTALO_SOAK_SEEDS=100-139 PINTALO_SOAK_SECONDS=1800 pintalo_tests --gtest_filter='MonkeySoak.*'
//
// (seeds as a count from 1, or as FIRST-LAST; seconds of virtual time per seed). A failure
// prints the seed and the last actions; the same seed replays the same run.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <string>

#include "Monkey.h"
#include "platform/log/Log.h"

namespace pintalo::soak {
namespace {

struct SeedRange {
    uint64_t first = 1;
    uint64_t last = 3;
};

SeedRange seedsFromEnvironment() {
    SeedRange r;
    const char* text = std::getenv("PINTALO_SOAK_SEEDS");
    if (!text || !*text) return r;
    std::string s(text);
    auto dash = s.find('-');
    if (dash == std::string::npos) {
        r.last = std::max<uint64_t>(1, std::strtoull(s.c_str(), nullptr, 10));
    } else {
        r.first = std::strtoull(s.substr(0, dash).c_str(), nullptr, 10);
        r.last = std::max(r.first, static_cast<uint64_t>(std::strtoull(s.substr(dash + 1).c_str(), nullptr, 10)));
    }
    return r;
}

double secondsFromEnvironment() {
    const char* text = std::getenv("PINTALO_SOAK_SECONDS");
    double s = text ? std::strtod(text, nullptr) : 0;
    return s > 0 ? s : 60;
}

// The debug log says a lot over a long soak; it is kept quiet unless asked for.
class QuietLog {
public:
    QuietLog() { log::setQuiet(!std::getenv("PINTALO_SOAK_VERBOSE")); }
    ~QuietLog() { log::setQuiet(false); }
};

TEST(MonkeySoak, SeededChildPlayKeepsEveryInvariant) {
    QuietLog quiet;
    const SeedRange seeds = seedsFromEnvironment();
    const double seconds = secondsFromEnvironment();
    double virtualMs = 0;
    int actions = 0, restarts = 0, completions = 0, halfDoneBacks = 0;
    auto start = std::chrono::steady_clock::now();
    for (uint64_t seed = seeds.first; seed <= seeds.last; ++seed) {
        Monkey monkey(seed, seconds * 1000);
        SoakResult r = monkey.run();
        virtualMs += r.virtualMs;
        actions += r.actions;
        restarts += r.restarts;
        completions += r.completions;
        halfDoneBacks += r.halfDoneBacks;
        EXPECT_EQ(r.failure, "") << "replay with PINTALO_SOAK_SEEDS=" << seed << "-" << seed;
        std::cout << "[ soak ] seed " << seed << ": " << r.actions << " actions, " << r.restarts << " restarts, "
                  << r.completions << " models completed, " << r.halfDoneBacks << " half-done backs, "
                  << r.restoredOpenings << " restored openings, " << r.rewardOpenings << " reward unlocks, " << static_cast<long long>(r.virtualMs / 1000)
                  << " virtual s (";
        for (const auto& [where, ms] : r.msIn)
            std::cout << where << " " << static_cast<long long>(ms / 1000) << " s"
                      << (r.entries.count(where) ? " x" + std::to_string(r.entries.at(where)) : "") << "; ";
        std::cout << ")" << (r.failure.empty() ? "" : ", FAILED") << std::endl;
    }
    double real = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::cout << "[ soak ] seeds " << seeds.first << "-" << seeds.last << ": " << actions << " actions, " << restarts
              << " restarts, " << completions << " completions, " << virtualMs / 60000 << " virtual min in " << real
              << " s" << std::endl;
    // A soak that never gets into a model proves little.
    EXPECT_GT(completions + halfDoneBacks, 0);
}

}  // namespace
}  // namespace pintalo::soak
