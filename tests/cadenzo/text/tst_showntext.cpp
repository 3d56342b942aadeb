/*
 * Checks how raw bytes become text fit for display: invalid UTF-8 is replaced, line breaks are
 * kept or escaped, and text past a limit is cut and marked with an ellipsis. One table covers the
 * forms, and a separate test runs very large input.
 */
#include "text/ShownText.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Lets LineBreaks be used as the type of a test column.
Q_DECLARE_METATYPE(LineBreaks)

// The one way bytes become text on the screen: each caller's form of it.
class TestShownText : public QObject {
    Q_OBJECT

private slots:
    void forms_data();
    void forms();
    void hugeLineIsCut();
};

void TestShownText::forms_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<qsizetype>("limit");
    QTest::addColumn<LineBreaks>("lineBreaks");
    QTest::addColumn<QString>("shown");

    const auto kept = LineBreaks::Kept;
    const auto escaped = LineBreaks::Escaped;
    QTest::newRow("plain") << QByteArray("/music/a.mp3") << kShownLength << kept
                           << u"/music/a.mp3"_s;
    QTest::newRow("empty") << QByteArray() << qsizetype(0) << kept << QString();
    QTest::newRow("invalid UTF-8 as U+FFFD")
        << QByteArray("caf\xe9.mp3") << kShownLength << kept << u"caf\uFFFD.mp3"_s;
    QTest::newRow("line breaks kept")
        << QByteArray("a\r\nb") << kShownLength << kept << u"a\r\nb"_s;
    QTest::newRow("line breaks escaped")
        << QByteArray("a\r\nb\n") << kWholeText << escaped << u"a\\r\\nb\\n"_s;
    QTest::newRow("at the limit") << QByteArray("abcd") << qsizetype(4) << kept << u"abcd"_s;
    // The ellipsis comes on top of the limit: four characters are kept and the result has five.
    QTest::newRow("past the limit")
        << QByteArray("abcde") << qsizetype(4) << kept << u"abcd\u2026"_s;
    // The line break takes two places once escaped, so "ab\n" fills the limit of 4 and "cd" is
    // cut.
    QTest::newRow("escapes count toward the limit")
        << QByteArray("ab\ncd") << qsizetype(4) << escaped << u"ab\\n\u2026"_s;
    // The note takes two UTF-16 units. After "abc" only one still fits, so the note is dropped
    // whole and the text stops at 3.
    QTest::newRow("no cut inside a surrogate pair")
        << QByteArray("abc\xf0\x9f\x8e\xb5") << qsizetype(4) << kept << u"abc\u2026"_s;
    QTest::newRow("a pair that fits whole")
        << QByteArray("ab\xf0\x9f\x8e\xb5") << qsizetype(4) << kept << u"ab\U0001F3B5"_s;
    QTest::newRow("whole text is never cut")
        << QByteArray(10000, 'x') << kWholeText << kept << QString(10000, u'x');
}

void TestShownText::forms()
{
    QFETCH(QByteArray, bytes);
    QFETCH(qsizetype, limit);
    QFETCH(LineBreaks, lineBreaks);
    QFETCH(QString, shown);
    QCOMPARE(shownText(bytes, limit, lineBreaks), shown);
}

// A line of hundreds of megabytes is shown from its start alone.
void TestShownText::hugeLineIsCut()
{
    for (const LineBreaks lineBreaks : {LineBreaks::Kept, LineBreaks::Escaped}) {
        // Line breaks alone are the worst case for escaping, as each one doubles in length.
        const QByteArray line(64 * 1024 * 1024, '\n');
        const QString shown = shownText(line, kShownLength, lineBreaks);
        QCOMPARE(shown.size(), kShownLength + 1);
        QCOMPARE(shown.back(), QChar(0x2026));
    }
}

QTEST_GUILESS_MAIN(TestShownText)
#include "tst_showntext.moc"
