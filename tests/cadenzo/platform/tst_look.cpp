#include "platform/Look.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QTest>

using namespace Qt::StringLiterals;

// The window's font: Qt is asked for one installed family only, which spares
// its search for fallbacks before the first text (of its own for a family the
// system lacks, of the families named after the first), and the font drawn is
// the one asking for the whole list gives.
class TestLook : public QObject {
    Q_OBJECT

private slots:
    void fontIsTheOneAskedFor_data();
    void fontIsTheOneAskedFor();
};

void TestLook::fontIsTheOneAskedFor_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<bool>("askedFirst");
    QTest::newRow("missing") << u"No Such Family Anywhere"_s << false;
    QTest::newRow("installed") << u"DejaVu Sans Mono"_s << true;
}

void TestLook::fontIsTheOneAskedFor()
{
    QFETCH(QString, family);
    QFETCH(bool, askedFirst);

    const QFont font = look::font(8.25, family);
    QCOMPARE(font.families().constFirst() == family, askedFirst);
    QCOMPARE(font.families().size(), 1);
    QFont asked;
    asked.setFamilies({family, u"DejaVu Sans Condensed"_s, u"Liberation Sans"_s, u"DejaVu Sans"_s});
    asked.setPointSizeF(8.25);
    const QFontInfo drawn(font);
    const QFontInfo expected(asked);
    QCOMPARE(drawn.family(), expected.family());
    QCOMPARE(drawn.styleName(), expected.styleName());
    QCOMPARE(drawn.pointSizeF(), expected.pointSizeF());
    const QString caption = u"Shuffle the Files Selected in the List"_s;
    QCOMPARE(QFontMetrics(font).horizontalAdvance(caption),
             QFontMetrics(asked).horizontalAdvance(caption));
}

QTEST_MAIN(TestLook)
#include "tst_look.moc"
