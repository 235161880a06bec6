/*
 * Checks that balances are held within the 32-bit range, that currencies are separate, and that
 * the SQLite wallet keeps its balances when reopened. One table of sums drives both the bare
 * addition and a MemoryWallet, so the two must agree.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/engine/DevLog.h"
#include "platform/services/MemoryWallet.h"
#include "platform/services/SqliteSettingsStore.h"
#include "platform/services/TempDir.h"

namespace aq {
namespace {

constexpr int kMax = std::numeric_limits<int32_t>::max();
constexpr int kMin = std::numeric_limits<int32_t>::min();

// One addition: the balance before, the amount added and the balance that must result.
struct Sum {
    int balance, amount, expected;
};

TEST(Wallet, AdditionsStopAtTheEndsOfTheRangeInsteadOfWrapping) {
    // kMax - 10 plus 100 would pass the end and stops at 2147483647. kMax plus kMin is 2147483647
    // - 2147483648 = -1, which is in range and is not changed.
    const Sum table[] = {
        {0, 1000, 1000},  {1000, -1000, 0},   {999, -1000, -1}, {kMax - 10, 100, kMax},
        {kMax, 1, kMax},  {kMax, kMax, kMax}, {kMax, kMin, -1}, {kMin + 5, -100, kMin},
        {kMin, -1, kMin}, {kMin, kMin, kMin}, {kMin, kMax, -1}, {kMax, -1, kMax - 1},
    };
    for (const Sum& s : table) {
        EXPECT_EQ(Wallet::SaturatingAdd(s.balance, s.amount), s.expected) << s.balance << " + " << s.amount;
        MemoryWallet wallet;
        // A new wallet starts at 0, so adding the starting balance cannot hit a limit; only the
        // second Add can.
        wallet.Add("coins", s.balance);
        wallet.Add("coins", s.amount);
        EXPECT_EQ(wallet.GetBalance("coins"), s.expected) << s.balance << " + " << s.amount;
    }
}

TEST(Wallet, CurrenciesAreSeparateAndStartAtZero) {
    MemoryWallet wallet;
    EXPECT_EQ(wallet.GetBalance("coins"), 0);
    wallet.Add("coins", 5);
    wallet.Add("gems", -3);
    EXPECT_EQ(wallet.GetBalance("coins"), 5);
    // A balance may go below zero.
    EXPECT_EQ(wallet.GetBalance("gems"), -3);
    EXPECT_EQ(wallet.GetBalance("Coins"), 0);
}

TEST(SqliteWallet, BalancesPersistIncludingSaturatedOnes) {
    test::TempDir dir;
    DevLog log;
    const auto file = dir / "save.db";
    {
        auto store = SqliteSettingsStore::Open(file, log);
        Wallet& wallet = store->wallet();
        wallet.Add("coins", 1250);
        wallet.Add("coins", -1000);
        wallet.Add("rich", kMax);
        wallet.Add("rich", kMax);
        wallet.Add("debt", kMin);
        wallet.Add("debt", -1);
        wallet.Add("Coins", 9);
        // A settings key of the same name is a different thing.
        store->SetInt("coins", 77);
    }
    auto store = SqliteSettingsStore::Open(file, log);
    Wallet& wallet = store->wallet();
    EXPECT_EQ(wallet.GetBalance("coins"), 250);
    EXPECT_EQ(wallet.GetBalance("rich"), kMax);
    EXPECT_EQ(wallet.GetBalance("debt"), kMin);
    EXPECT_EQ(wallet.GetBalance("Coins"), 9);
    EXPECT_EQ(wallet.GetBalance("unknown"), 0);
    EXPECT_EQ(store->GetInt("coins"), 77);
    wallet.Add("rich", -1);
    // What went past the limit is forgotten: two additions of kMax and one of -1 give 2147483646.
    EXPECT_EQ(wallet.GetBalance("rich"), kMax - 1);
    EXPECT_TRUE(log.entries().empty());
}

}  // namespace
}  // namespace aq
