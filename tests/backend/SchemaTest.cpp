/*
 * Checks what OpenStore does with a database that already has a schema, and with URLs it cannot
 * use. It works on the store and Api directly, with no HTTP server. The first test opens one site
 * three times in a row, and each step relies on what the one before left there.
 */
#include <gtest/gtest.h>

#include "backend/BackendWorld.h"
#include "backend/Schema.h"

namespace nebrix::backend::test {
namespace {

using SchemaMigration = ::testing::TestWithParam<std::string>;

TEST_P(SchemaMigration, ReopeningKeepsDataAndANewerSchemaIsRefused) {
    // Declared outside the inner blocks, so the files or schema outlive each store opened on them.
    StoreSite site(GetParam());
    if (site.Url().empty()) GTEST_SKIP() << "set NEBRIX_TEST_PG to a PostgreSQL URL";
    std::string error;
    {
        auto store = OpenStore(site.Url(), error, 2);
        ASSERT_TRUE(store) << error;
        EXPECT_EQ(Schema::CurrentVersion(*store), Schema::LatestVersion());
        // The Api takes the store over, so the end of the block closes it and the next open starts
        // afresh.
        Api api(std::move(store));
        ASSERT_EQ(
            api.Handle({"LoginWithCustomID", "", {{"customId", "d"}, {"createAccount", true}}, ""})
                .status,
            200);
    }
    {
        // A second open migrates nothing twice and finds the account.
        auto store = OpenStore(site.Url(), error, 2);
        ASSERT_TRUE(store) << error;
        Api api(std::move(store));
        // Without createAccount only an existing account can give 200, so this proves that the
        // data survived.
        auto login = api.Handle({"LoginWithCustomID", "", {{"customId", "d"}}, ""});
        EXPECT_EQ(login.status, 200) << login.body;
        api.store().Transact(TxKind::Write, [](Tx& tx) {
            // The table holds one row per applied version, so a migration run twice would raise
            // the count.
            EXPECT_EQ(tx.Run("SELECT COUNT(*) FROM schema_version")[0].Int(0),
                      Schema::LatestVersion());
            // A version far above the latest makes the database look as if a newer server had
            // migrated it.
            tx.Run("INSERT INTO schema_version (version) VALUES ($1)", {std::int64_t{999}});
        });
    }
    // A database a newer server has migrated is left alone, with a clear reason.
    EXPECT_FALSE(OpenStore(site.Url(), error, 2));
    EXPECT_NE(error.find("newer server"), std::string::npos) << error;
}

TEST(StoreUrl, AnUnknownKindOrAnUnopenableFileIsAClearError) {
    std::string error;
    EXPECT_FALSE(OpenStore("mysql://x", error));
    EXPECT_NE(error.find("sqlite:FILE or postgresql://"), std::string::npos);
    EXPECT_FALSE(OpenStore("sqlite:/nonexistent-dir/x/backend.sqlite3", error));
    EXPECT_NE(error.find("cannot open"), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(Stores, SchemaMigration, ::testing::Values("sqlite", "postgresql"),
                         [](const auto& param) { return param.param; });

}  // namespace
}  // namespace nebrix::backend::test
