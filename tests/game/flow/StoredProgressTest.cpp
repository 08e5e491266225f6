// How stored map and chapter indices become chapter rows.

#include <gtest/gtest.h>

#include "game/data/DRChapter.h"
#include "game/flow/ProcedureMenu.h"

// Checks in two steps how saved progress finds its row: a stored index is first folded into 0..10,
// then the folded map and chapter are packed with the stage into a row id.
TEST(StoredProgress, IndicesAboveTenLandOnAuthoredMaps) {
    struct Case {
        int stored;
        int read;
    };
    // The cases above ten fit 5 + (n - 11) % 6: 16 gives 10, 17 wraps to 5, and 1000 gives 5 + 989
    // % 6 = 10.
    for (const Case& c : {Case{0, 0}, Case{10, 10}, Case{11, 5}, Case{12, 6}, Case{16, 10}, Case{17, 5}, Case{22, 10},
                          Case{23, 5}, Case{1000, 10}})
        EXPECT_EQ(Korvane::ProcedureMenu::NormalizeIndex(c.stored), c.read) << c.stored;
    // Every stored value reads as an index that has chapter rows (maps 0..10).
    for (int stored = 0; stored < 200; ++stored) {
        const int read = Korvane::ProcedureMenu::NormalizeIndex(stored);
        EXPECT_GE(read, 0);
        EXPECT_LE(read, 10);
    }
}

TEST(StoredProgress, ChapterRowIds) {
    struct Case {
        int map, chapter, stage;
        int id;
    };
    // The ids fit 1000000 + map * 10000 + chapter * 100 + stage. Stored 11/12/3 folds to 5/6/3,
    // hence 1050603.
    for (const Case& c : {Case{0, 0, 0, 1000000}, Case{1, 1, 8, 1010108}, Case{11, 12, 3, 1050603}, Case{17, 23, 2, 1050502},
                          Case{10, 10, 8, 1101008}}) {
        const int id = Korvane::DRChapter::MakeId(Korvane::ProcedureMenu::NormalizeIndex(c.map),
                                                  Korvane::ProcedureMenu::NormalizeIndex(c.chapter), c.stage);
        EXPECT_EQ(id, c.id) << c.map << "/" << c.chapter << "/" << c.stage;
    }
}
