// Truncated and altered copies of every fixture give an error or a style,
// never a crash, a hang or a runaway allocation. The count per fixture is
// QMKVT_MUTATIONS when set, else 10000 (fewer in sanitizer builds).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <random>

#include "exchange/aama_dxf/aama_reader.h"
#include "exchange/aama_dxf/grade_rule_reader.h"
#include "exchange/autocad_dxf/autocad_reader.h"
#include "exchange/tiip/tiip_reader.h"
#include "exchange_test_support.h"

namespace {

int MutationCount() {
    if (const char* env = std::getenv("QMKVT_MUTATIONS")) return std::max(1, std::atoi(env));
#if defined(__SANITIZE_ADDRESS__)
    return 1000;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return 1000;
#endif
#endif
    return 10000;
}

std::string FixtureBytes(const std::string& relative) {
    std::ifstream in(ExchangeFixture(relative), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// One altered copy: cut off, a byte changed, a line replaced by a hostile
// value, a line dropped, or a run of lines repeated.
std::string Mutate(const std::string& original, std::mt19937& rng) {
    std::string s = original;
    static const char* const kHostile[] = {"-1", "0", "999", "2147483648", "-2147483648", "1e308", "-1e308", "nan",
                                           "inf", "100000", "1000000", "BLOCK", "ENDBLK", "SEQEND", "VERTEX",
                                           "POLYLINE", "INSERT", "ENTITIES", "#", "# 99999", "SIZE: X", ":", ""};
    const int kinds = 1 + static_cast<int>(rng() % 3);
    for (int k = 0; k < kinds && !s.empty(); ++k) {
        const std::size_t at = rng() % s.size();
        switch (rng() % 5) {
        case 0:
            s.resize(at);
            break;
        case 1:
            s[at] = static_cast<char>(rng() % 256);
            break;
        case 2: {
            const std::size_t b = s.rfind('\n', at);
            const std::size_t start = b == std::string::npos ? 0 : b + 1;
            const std::size_t end = std::min(s.find('\n', at), s.size());
            s.replace(start, end - start, kHostile[rng() % (sizeof kHostile / sizeof *kHostile)]);
            break;
        }
        case 3: {
            const std::size_t end = std::min(s.find('\n', at), s.size());
            s.erase(at, end - at);
            break;
        }
        default: {
            const std::size_t len = std::min<std::size_t>(rng() % 400, s.size() - at);
            const std::string run = s.substr(at, len);
            s.insert(at, run);
        }
        }
    }
    return s;
}

template <class Read> void RunMutations(const std::string& fixture, unsigned seed, Read read) {
    const std::string original = FixtureBytes(fixture);
    ASSERT_FALSE(original.empty());
    std::mt19937 rng(seed);
    int styles = 0;
    for (int i = 0, n = MutationCount(); i < n; ++i) {
        const std::string copy = Mutate(original, rng);
        const auto start = std::chrono::steady_clock::now();
        styles += read(copy) ? 1 : 0;
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ASSERT_LT(seconds, 5.0) << "copy " << i << " of " << fixture;
    }
    // Most copies still read: the readers pass over what they do not know.
    EXPECT_GT(styles, 0);
}

}  // namespace

TEST(ExchangeMutation, AutoCadCopiesGiveErrorOrStyle) {
    RunMutations("autocad_dxf/data/pieces.dxf", 1, [](const std::string& bytes) {
        AutoCadImportOptions o;
        o.unit = 0;
        CAutoCADReader reader(o);
        const bool ok = reader.ReadBytes(bytes);
        EXPECT_EQ(ok, reader.TakeStyle() != nullptr);
        return ok;
    });
}

TEST(ExchangeMutation, AutoCadStructureCopiesGiveErrorOrStyle) {
    RunMutations("autocad_dxf/data/pieces.dxf", 2, [](const std::string& bytes) {
        AutoCadImportOptions o;
        o.unit = 0;
        o.importKind = 1;
        CAutoCADReader reader(o);
        return reader.ReadBytes(bytes);
    });
}

TEST(ExchangeMutation, AamaCopiesGiveErrorOrStyle) {
    const std::string path = ExchangeFixture("aama_dxf/data/coat.dxf");
    RunMutations("aama_dxf/data/coat.dxf", 3, [&](const std::string& bytes) {
        AamaImportOptions o;
        o.seamAllowance = bytes.size() % 2 == 0;
        o.baseSizeOnly = bytes.size() % 3 == 0;
        CAamaReader reader(o);
        const bool ok = reader.ReadBytes(bytes, path);
        EXPECT_EQ(ok, reader.TakeStyle() != nullptr);
        return ok;
    });
}

TEST(ExchangeMutation, AamaFoldedNestCopiesGiveErrorOrStyle) {
    // Per-size blocks without rules, the second set of lines, a fold and a notch angle.
    RunMutations("aama_dxf/data/folded_nest.dxf", 7, [](const std::string& bytes) {
        AamaImportOptions o;
        o.seamAllowance = bytes.size() % 2 == 0;
        CAamaReader reader(o);
        const bool ok = reader.ReadBytes(bytes, "/nonexistent/folded_nest.dxf");
        EXPECT_EQ(ok, reader.TakeStyle() != nullptr);
        return ok;
    });
}

TEST(ExchangeMutation, RuleFileCopiesGiveErrorOrTable) {
    RunMutations("aama_dxf/data/coat.rul", 4, [](const std::string& bytes) {
        CGradeRuleTable table;
        std::string error;
        const RuleFileResult r = ParseGradeRules(bytes, 100, false, table, error);
        EXPECT_LE(table.sizes.size(), static_cast<std::size_t>(kMaxRuleSizes));
        for (const auto& [rule, row] : table.deltas) EXPECT_TRUE(rule >= 0 && rule < kMaxRuleNumber);
        return r == RuleFileResult::kRead;
    });
}

TEST(ExchangeMutation, TiipCopiesGiveErrorOrStyle) {
    RunMutations("tiip/data/jacket.dxf", 5, [](const std::string& bytes) {
        CTiipReader reader{TiipImportOptions()};
        const bool ok = reader.ReadBytes(bytes);
        EXPECT_EQ(ok, reader.TakeStyle() != nullptr);
        return ok;
    });
}
