#include "store/NameTable.h"

#include <gtest/gtest.h>

#include "store/Literal.h"
#include "tests/support/TempDir.h"

using namespace store;

TEST(NameTable, LookupFindsTheUpperRowExactlyAndCaseSensitively) {
    NameTable t;
    t.setRow(0, {"ИМЯ"_cp, "", "", "", ""});
    t.appendRow({"АННА"_cp, "first", "", "", ""});
    t.appendRow({"ИВАН"_cp, "", "", "", ""});
    t.appendRow({"АННА"_cp, "second", "", "", ""});
    EXPECT_EQ(t.findRow("АННА"_cp), 1);
    EXPECT_EQ(t.findRow("ИВАН"_cp), 2);
    EXPECT_EQ(t.findRow("Анна"_cp), 0);
    EXPECT_EQ(t.findRow("АНН"_cp), 0);
    EXPECT_EQ(t.findRow("ИМЯ"_cp), 0);  // the header row is no record
}

TEST(NameTable, RevisionChangesWithEveryChange) {
    NameTable t;
    auto r0 = t.revision();
    t.appendRow({"А"_cp, "", "", "", ""});
    auto r1 = t.revision();
    t.setRow(1, {"Б"_cp, "", "", "", ""});
    auto r2 = t.revision();
    t.removeRow(1);
    EXPECT_NE(r0, r1);
    EXPECT_NE(r1, r2);
    EXPECT_NE(r2, t.revision());
    NameTable copy = t;
    copy.appendRow({"В"_cp, "", "", "", ""});
    EXPECT_NE(copy.revision(), t.revision());
}

TEST(NameTable, SaveAndLoadGiveBackEveryCellHeaderIncluded) {
    testing_support::TempDir dir;
    NameTable t;
    t.setRow(0, {"Имя"_cp, "Значение"_cp, "Именины"_cp, "Происхождение"_cp, "Метка"_cp});
    t.appendRow({"АННА"_cp, "строка 1\nстрока 2"_cp, "9 декабря (22 декабря)"_cp,
                 "Древнееврейское"_cp, "N"});
    t.appendRow({"ЯН"_cp, "", "", "", ""});
    auto file = dir.path() / "Txt" / "NewImia.txt";
    std::filesystem::create_directories(file.parent_path());
    ASSERT_TRUE(saveNameTable(file, t).ok());
    auto back = loadNameTable(file);
    ASSERT_TRUE(back.ok());
    ASSERT_EQ(back->rowCount(), 3);
    for (int r = 0; r < 3; ++r)
        EXPECT_EQ(back->row(r), t.row(r));
}

TEST(NameTable, CountCaption) {
    EXPECT_EQ(countCaption(0), "Имена. Всего в базе имен: 0."_cp);
    EXPECT_EQ(countCaption(612), "Имена. Всего в базе имен: 612."_cp);
}
