#include "text/NameOrder.h"

#include <QString>
#include <QTest>
#include <algorithm>
#include <random>

using namespace Qt::StringLiterals;
using Names = QList<QByteArray>;

namespace {

// The order asked of the collator at each comparison, as Sort was first written.
Names sortedOneByOne(Names names, const NameOrder& order)
{
    std::stable_sort(
        names.begin(), names.end(),
        [&order](const QByteArray& a, const QByteArray& b) { return order.before(a, b); });
    return names;
}

QByteArray utf8(char32_t c)
{
    return QString::fromUcs4(&c, 1).toUtf8();
}

// Every name of at most two characters up to U+017F (control characters, NUL,
// signs, Latin letters with and without accents), and a few beyond.
Names shortNames()
{
    Names names{""_ba, "\xe2\x82\xac"_ba, "a\xcc\x81"_ba, "\xef\xb7\x91L"_ba, "\xc5"_ba, "\xff"_ba};
    for (char32_t first = 0; first < 0x180; ++first) {
        names.append(utf8(first));
        for (char32_t second = 0; second < 0x180; ++second)
            names.append(utf8(first) + utf8(second));
    }
    std::shuffle(names.begin(), names.end(), std::mt19937(18));
    return names;
}

struct Row {
    const char* kind;
    Names names;
};

// Lists where a sort that does not ask the collator at every step could go wrong.
const Row kRows[] = {
    {"letter case", {"/m/b.mp3", "/m/C.mp3", "/m/a.mp3", "/M/A.mp3", "/m/B.mp3"}},
    {"digits and signs",
     {"/m/Track2.mp3", "/m/Track10.mp3", "/m/Track1.mp3", "/m/track 1.mp3", "/m/Track-1.mp3"}},
    {"accents",
     {"/m/zoo.mp3", "/m/\xc3\x89t\xc3\xa9.mp3", "/m/Ezra.mp3", "/m/eta.mp3", "/m/ete.mp3",
      "/m/e\xcc\x81t\xc3\xa9.mp3"}},
    {"accents only",
     {"/m/r\xc3\xa9sum\xc3\xa9.mp3", "/m/resume.mp3", "/m/R\xc3\xa9sum\xc3\xa9.mp3",
      "/m/r\xc3\xa9sume.mp3", "/m/resum\xc3\xa9.mp3", "/m/re\xc2\xadsume.mp3",
      "/m/re\xc2\xa0sume.mp3",
      "/m/\xc5\x82\xc3\xb3"
      "d\xc5\xba.mp3",
      "/m/lodz.mp3", "/m/\xc4\xb1.mp3", "/m/i.mp3"}},
    {"not UTF-8",
     {"/m/caf\xe9.mp3", "/m/cafe.mp3", "/m/caf\xef\xbf\xbd.mp3", "/m/caf\xff\xfe.mp3",
      "/m/\xc3.mp3", "/m/\xc5", "/m/\xc0\xaf.mp3", "/m/\xc1\x81.mp3", "/m/A.mp3", "/m/$.mp3",
      "/m/abc.mp3"}},
    {"empty names", {"", "/a", "", "a", "/"}},
    {"duplicates", {"/x.mp3", "/y.mp3", "/x.mp3", "/X.mp3", "/x.mp3"}},
    {"ignored bytes",
     {"/m/a\tb.mp3", "/m/ab.mp3", "/m/a\001b.mp3", "/m/a b.mp3", QByteArray("/m/a\0b.mp3", 10),
      "/m/a_b.mp3"}},
    {"joined letters", {"/m/ch.mp3", "/m/cz.mp3", "/m/h.mp3", "/m/ci.mp3", "/m/d.mp3"}},
    {"Nordic letters",
     {"/m/aa.mp3", "/m/\xc3\xa5.mp3", "/m/z.mp3", "/m/\xc3\xb6.mp3", "/m/o.mp3", "/m/ae.mp3",
      "/m/\xc3\xa6.mp3"}},
    {"contraction",
     {"/m/L\xc2\xb7l.mp3", "/m/Ll.mp3", "/m/Lm.mp3", "/m/\xef\xb7\x91L.mp3", "/m/L.mp3",
      "/m/l\xc2\xb7.mp3"}},
    {"expansions",
     {"/m/stra\xc3\x9f"
      "e.mp3",
      "/m/strasse.mp3", "/m/Strasse.mp3", "/m/stras.mp3", "/m/\xc3\x86on.mp3", "/m/aeon.mp3",
      "/m/\xc5\x92uvre.mp3", "/m/oeuvre.mp3"}},
    {"long names",
     {"/m/" + QByteArray(5000, 'a') + "b.mp3", "/m/" + QByteArray(5000, 'a') + ".mp3",
      "/m/" + QByteArray(5000, 'A') + "a.mp3", "/m/b.mp3"}},
};

} // namespace

// Sort orders a whole list at once; it must give the order the collator gives
// name by name, in every locale, with names that compare equal kept in place.
class TestNameOrder : public QObject {
    Q_OBJECT

private slots:
    void sortAgreesWithTheCollator_data();
    void sortAgreesWithTheCollator();
    void everyShortNameAgrees_data();
    void everyShortNameAgrees();
    void equalNamesKeepTheirOrder();
};

void TestNameOrder::sortAgreesWithTheCollator_data()
{
    QTest::addColumn<QByteArray>("locale");
    QTest::addColumn<Names>("names");
    for (const char* locale : {"C", "en_US.UTF-8", "de_DE", "sv_SE.UTF-8", "cs_CZ", "fr_CA"}) {
        for (const Row& row : kRows)
            QTest::addRow("%s, %s", row.kind, locale) << QByteArray(locale) << row.names;
    }
}

void TestNameOrder::sortAgreesWithTheCollator()
{
    QFETCH(QByteArray, locale);
    QFETCH(Names, names);
    const NameOrder order(locale);
    Names sorted = names;
    order.sort(sorted);
    QCOMPARE(sorted, sortedOneByOne(names, order));
}

void TestNameOrder::everyShortNameAgrees_data()
{
    QTest::addColumn<QByteArray>("locale");
    QTest::newRow("language-neutral") << "C"_ba;
    QTest::newRow("Czech") << "cs_CZ.UTF-8"_ba;
}

void TestNameOrder::everyShortNameAgrees()
{
    QFETCH(QByteArray, locale);
    const NameOrder order(locale);
    const Names names = shortNames();
    Names sorted = names;
    order.sort(sorted);
    QCOMPARE(sorted, sortedOneByOne(names, order));
}

void TestNameOrder::equalNamesKeepTheirOrder()
{
    // Letter case and ignored control characters make no difference: these stay as given.
    const Names same{"/m/abc.mp3", "/m/ABC.mp3", "/m/a\002bc.mp3", "/m/Abc.mp3"};
    Names names{"/m/b.mp3"};
    names += same;
    names.append("/m/a.mp3");
    NameOrder("C").sort(names);
    QCOMPARE(names, Names{"/m/a.mp3"} + same + Names{"/m/b.mp3"});
}

QTEST_MAIN(TestNameOrder)
#include "tst_nameorder.moc"
