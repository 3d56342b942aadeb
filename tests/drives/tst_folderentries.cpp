#include "drives/FolderEntries.h"

#include <QTest>

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

using drives::FolderEntries;
using drives::NameBefore;

class TestFolderEntries : public QObject {
    Q_OBJECT

private slots:
    void sortKeepsTiesInFolderOrder_data();
    void sortKeepsTiesInFolderOrder();
};

void TestFolderEntries::sortKeepsTiesInFolderOrder_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("byFirstLetter");
    // Around the size where a short folder is sorted another way than a long one.
    for (const int count : {0, 1, 2, 7, 16, 17, 300}) {
        QTest::addRow("%d entries, first letter only", count) << count << true;
        QTest::addRow("%d entries, bytes", count) << count << false;
    }
}

void TestFolderEntries::sortKeepsTiesInFolderOrder()
{
    QFETCH(int, count);
    QFETCH(bool, byFirstLetter);
    // An order with many ties: only the first letter counts, without regard to case.
    const NameBefore firstLetter = [](std::string_view a, std::string_view b) {
        return std::tolower(static_cast<unsigned char>(a[0])) <
               std::tolower(static_cast<unsigned char>(b[0]));
    };
    std::mt19937 random(20261217u + unsigned(count));
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) {
        std::string name(1, "aAbBcC"[random() % 6]);
        name += std::to_string(random() % 4); // duplicates too, under bytes
        names.push_back(std::move(name));
    }

    FolderEntries entries;
    for (const std::string& name : names)
        entries.add(name, false, true);
    entries.sort(byFirstLetter ? firstLetter : NameBefore());

    std::vector<std::pair<std::string, std::size_t>> expected;
    for (std::size_t i = 0; i < names.size(); ++i)
        expected.emplace_back(names[i], i);
    std::stable_sort(expected.begin(), expected.end(), [&](const auto& a, const auto& b) {
        return byFirstLetter ? firstLetter(a.first, b.first) : a.first < b.first;
    });
    QCOMPARE(entries.entries().size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // The offset tells which of equal names it is: names are stored in the order added.
        const auto& entry = entries.entries()[i];
        QCOMPARE(entries.name(entry), std::string_view(expected[i].first));
        std::size_t offset = 0;
        for (std::size_t k = 0; k < expected[i].second; ++k)
            offset += names[k].size();
        QCOMPARE(entry.offset, offset);
    }
}

QTEST_GUILESS_MAIN(TestFolderEntries)
#include "tst_folderentries.moc"
