/*
 * Checks three lock schemes, by name, by two lists and by index, against a store kept on disk in a
 * temporary directory. The restart checks share one path: build a lock object over the store,
 * unlock something, call `reopen()`, then build a second object and query that one. What the
 * second object knows must therefore have come from the file. Lock objects built before a
 * `reopen()` are not used after it, because the database they were built on has been destroyed.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "frame/ModelLocks.h"
#include "platform/store/StoreDatabase.h"

namespace pintalo {
namespace {

namespace fs = std::filesystem;

class ModelLocksTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep tests running at the same time out of each other's
        // directories.
        dir_ = fs::temp_directory_path() /
               ("pintalo-locks-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        reopen();
    }
    void TearDown() override {
        // The database goes first, so that nothing still holds the files when they are deleted.
        db_.reset();
        fs::remove_all(dir_);
    }
    // A restart of the app: the store is opened again from its file.
    KeyValueStore& reopen() {
        // Without this reset the new database would be constructed on the same directory while the
        // old one was still alive.
        db_.reset();
        db_ = std::make_unique<StoreDatabase>(dir_);
        return db_->open("IsometricSound");
    }
    KeyValueStore& store() { return db_->open("IsometricSound"); }

    fs::path dir_;
    std::unique_ptr<StoreDatabase> db_;
};

TEST_F(ModelLocksTest, NamesSchemeAtFirstStartAndAfterAnUnlockAcrossARestart) {
    NameLocks kolam(&store(), "KolamArtAd", NameLocks::Storage::StoredAsIs, levelNames(1, 15));
    EXPECT_FALSE(kolam.isLocked("level15"));
    EXPECT_TRUE(kolam.isLocked("level16"));
    EXPECT_TRUE(kolam.isLocked("level20"));
    kolam.unlock("level18");

    NameLocks string(&store(), "StringArtAd", NameLocks::Storage::MergeFreeNames, levelNames(1, 21));
    EXPECT_TRUE(string.isLocked("level22"));
    string.unlock("level25");

    reopen();
    NameLocks kolamAgain(&store(), "KolamArtAd", NameLocks::Storage::StoredAsIs, levelNames(1, 15));
    EXPECT_FALSE(kolamAgain.isLocked("level18"));
    EXPECT_TRUE(kolamAgain.isLocked("level19"));
    // Stick Art shares String Art's list: entering it adds nothing String Art can see.
    NameLocks stick(&store(), "StringArtAd", NameLocks::Storage::MergeFreeNames, levelNames(1, 5));
    EXPECT_FALSE(stick.isLocked("level5"));
    TextList before = store().getTextList("StringArtAd");
    NameLocks stringAgain(&store(), "StringArtAd", NameLocks::Storage::MergeFreeNames, levelNames(1, 21));
    EXPECT_FALSE(stringAgain.isLocked("level25"));
    EXPECT_TRUE(stringAgain.isLocked("level26"));
    EXPECT_EQ(store().getTextList("StringArtAd"), before);
    // The 21 free names plus level25 make 22, so Stick Art's level1 to level5 were merged without
    // duplicates.
    EXPECT_EQ(before.size(), 22u);

    NameLocks doodle(nullptr, "", NameLocks::Storage::None, levelNames(1, 5));
    EXPECT_FALSE(doodle.isLocked("level3"));
    EXPECT_FALSE(store().has(""));
}

// A stored value that is no list (written by a broken build) reads as the free names; the
// merging scheme replaces it with them, for good, and the other leaves it as it is.
TEST_F(ModelLocksTest, AStoredValueThatIsNoListReadsAsTheFreeNames) {
    for (auto storage : {NameLocks::Storage::MergeFreeNames, NameLocks::Storage::StoredAsIs}) {
        // Set anew on each pass, since the merging pass leaves a real list under this key.
        store().set("StringArtAd", true);
        NameLocks locks(&store(), "StringArtAd", storage, levelNames(1, 3));
        EXPECT_FALSE(locks.isLocked("level3"));
        EXPECT_TRUE(locks.isLocked("level4"));
        if (storage == NameLocks::Storage::MergeFreeNames) {
            EXPECT_EQ(reopen().getTextList("StringArtAd"), levelNames(1, 3));
        } else {
            // The fallback is false, so true can only come from the stored value.
            EXPECT_TRUE(reopen().getBool("StringArtAd", false)) << "stored as it is: left alone";
        }
    }
}

TEST_F(ModelLocksTest, TwoListsSchemeLocksSevenEightNineAndTranslucentButtons) {
    std::vector<TwoListLocks::Button> buttons;
    for (int k : {3, 7, 0, 9, 8, 1, 2, 4, 5, 6}) buttons.push_back({"_" + std::to_string(k), k, k == 4 ? 0.5 : 1.0});
    TwoListLocks locks(store(), "Ad1", "Ad2");
    locks.setUp(buttons);
    // Follows button order: 7, 9 and 8 are locked by number, 4 by its 0.5 alpha.
    EXPECT_EQ(locks.alphaArr(), (TextList{"_7", "_9", "_8", "_4"}));
    EXPECT_TRUE(locks.isLocked("_4")) << "drawn translucent";
    EXPECT_FALSE(store().has("Ad1")) << "nothing stored before the first unlock";

    EXPECT_FALSE(locks.unlockPending().has_value()) << "no pending unlock";
    locks.setPending("_8");
    EXPECT_EQ(locks.unlockPending(), "_8");
    EXPECT_FALSE(locks.isLocked("_8"));
    // A freed name goes to the end of the free list, not to its button's place.
    EXPECT_EQ(locks.nonAlphaArr().back(), "_8");

    reopen();
    TwoListLocks again(store(), "Ad1", "Ad2");
    again.setUp(buttons);
    again.refresh(buttons);
    EXPECT_FALSE(again.isLocked("_8")) << "the unlock survives a restart";
    EXPECT_TRUE(again.isLocked("_7"));
    EXPECT_EQ(again.nonAlphaArr().front(), "_3") << "kept in chooser order";
}

TEST_F(ModelLocksTest, IndexSchemeLocksFromEightyEight) {
    IndexLocks locks(store());
    EXPECT_TRUE(store().has(IndexLocks::Key));
    EXPECT_FALSE(locks.isLocked(87));
    EXPECT_TRUE(locks.isLocked(88));
    // Frees 90 alone: after the restart 89 is still locked, so an unlock does not move the limit
    // of 88.
    locks.unlock(90);
    reopen();
    IndexLocks again(store());
    EXPECT_FALSE(again.isLocked(90));
    EXPECT_TRUE(again.isLocked(89));
}

}  // namespace
}  // namespace pintalo
