/*
 * Checks how a 128-byte ID3v1 tag at the end of a file is found, split into fields, written,
 * appended and removed, and how genre numbers map to names. The file tests write known bytes to a
 * scratch song.mp3, call one tag function, then compare the result and the bytes left on disk.
 * Refused or failed calls must give a message and leave the file as it was. The working folder and
 * song.mp3 are shared by all tests, so a test that needs the file writes it afresh.
 */
#include "files/GenreTable.h"
#include "files/Id3v1Tag.h"
#include "files/ResultText.h"
#include "support/FileSizeLimit.h"
#include "support/TagFiles.h"
#include "support/TestEnvironment.h"

#include <QFile>
#include <QTest>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

using namespace tagfiles;

// Turns a path into the byte form the tag functions take, using Qt's encoding for local file
// names.
QByteArray encoded(const QString& path)
{
    return QFile::encodeName(path);
}

} // namespace

class Id3v1TagTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs private slots in declaration order and pairs a slot with the one of the same
    // name ending in _data. The test then runs once for each row of that table, so the two names
    // must stay in step.
    void findsTag_data();
    void findsTag();
    void readsFieldsAsStored();
    void readFailureFindsNothing_data();
    void readFailureFindsNothing();
    void fieldText_data();
    void fieldText();
    void genreNames_data();
    void genreNames();
    void genreTableHoldsAllNames();
    void removeKeepsLengthAndGenre_data();
    void removeKeepsLengthAndGenre();
    void removeRefused_data();
    void removeRefused();
    void removeFailsWithoutFile_data();
    void removeFailsWithoutFile();
    void writeKeepsEveryOtherByte_data();
    void writeKeepsEveryOtherByte();
    void writeRefused_data();
    void writeRefused();
    void failedAppendIsCutOff_data();
    void failedAppendIsCutOff();

private:
    // Only builds the string; nothing is created on disk, which is why the same helper can name
    // files that must be missing.
    QString path(const char* name) const
    {
        return m_env.workDir() + u'/' + QLatin1StringView(name);
    }

    // Lives as long as the test object, so files left by one row are still there for the next.
    TestEnvironment m_env;
};

void Id3v1TagTest::findsTag_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("found");

    QTest::newRow("exactly 128 bytes") << tagBytes() << true;
    QTest::newRow("after the music") << audio(5000) + tagBytes() << true;
    // Dropping the first byte leaves 127 bytes that begin with "AG", one short of a tag.
    QTest::newRow("127 bytes") << tagBytes().sliced(1) << false;
    QTest::newRow("marker in small letters") << audio(500) + tagBytes("tag") << false;
    // The length is given because a plain string of zeros would end at its first zero.
    QTest::newRow("marker zeroed") << audio(500) + tagBytes(QByteArray(3, '\0')) << false;
    // The file is 500 + 128 + 1 = 629 bytes, so the last 128 start at offset 501 while the marker
    // starts at 500. The marker must sit exactly 128 bytes before the end.
    QTest::newRow("marker one byte too early") << audio(500) + tagBytes() + 'x' << false;
    QTest::newRow("empty file") << QByteArray() << false;
}

void Id3v1TagTest::findsTag()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, found);

    writeFile(path("song.mp3"), bytes);
    QCOMPARE(ReadId3v1Tag(encoded(path("song.mp3"))).found, found);
    // The same bytes are parsed from memory, so the file reader and the parser must agree on every
    // row. The comparison after it shows that reading leaves the file alone.
    QCOMPARE(parseId3v1(bytes).has_value(), found);
    QCOMPARE(readFile(path("song.mp3")), bytes);
}

// Fields come back with their padding, here zeros for most and blanks for the artist. Trimming is
// left to Id3v1FieldText.
void Id3v1TagTest::readsFieldsAsStored()
{
    writeFile(path("song.mp3"), audio(300) + tagBytes("TAG", 84));
    const Id3v1Read read = ReadId3v1Tag(encoded(path("song.mp3")));
    QVERIFY(read.found);
    QCOMPARE(read.tag.title, field("A Title", 30));
    QCOMPARE(read.tag.artist, field("An Artist", 30, ' '));
    QCOMPARE(read.tag.album, field("An Album", 30));
    QCOMPARE(read.tag.year, QByteArray("1999"));
    // 28 bytes of comment, a zero and track number 5 fill the 30-byte field; the reader leaves the
    // track inside the comment.
    QCOMPARE(read.tag.comment, field("A comment", 28) + '\0' + '\x05');
    QCOMPARE(read.tag.genre, quint8(84));
}

void Id3v1TagTest::readFailureFindsNothing_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("missing file") << path("missing.mp3");
    QTest::newRow("missing folder") << path("missing/song.mp3");
    QTest::newRow("a folder") << m_env.workDir();
    QTest::newRow("empty name") << QString();
}

void Id3v1TagTest::readFailureFindsNothing()
{
    QFETCH(QString, path);
    QVERIFY(!ReadId3v1Tag(encoded(path)).found);
}

void Id3v1TagTest::fieldText_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("text");

    // Blanks are removed from the end of the whole field before the cut at the first zero.
    QTest::newRow("letters, blanks") << field("Title", 30, ' ') << QByteArray("Title");
    QTest::newRow("letters, zeros") << field("Title", 30) << QByteArray("Title");
    // The field ends in zeros, so there are no blanks at its end to remove, and the cut at the
    // first zero leaves the three blanks in the text.
    QTest::newRow("letters, blanks, zeros") << field("Title   ", 30) << QByteArray("Title   ");
    // The _ba literal keeps the zeros inside the text. The blanks go first, then the cut at the
    // first zero gives "Title".
    QTest::newRow("letters, zeros, blanks")
        << field("Title\0\0"_ba, 30, ' ') << QByteArray("Title");
    QTest::newRow("inner blanks kept") << field(" A  B ", 30) << QByteArray(" A  B ");
    QTest::newRow("whole field") << QByteArray(30, 'x') << QByteArray(30, 'x');
    QTest::newRow("only blanks") << QByteArray(30, ' ') << QByteArray();
    QTest::newRow("only zeros") << QByteArray(30, '\0') << QByteArray();
    QTest::newRow("zero first") << field("\0Title"_ba, 30, ' ') << QByteArray();
    // The zero before the track number ends the text, so the track never shows up in the comment.
    QTest::newRow("comment with a track number")
        << QByteArray(28, 'c') + '\0' + '\x0c' << QByteArray(28, 'c');
    QTest::newRow("year") << QByteArray("1999") << QByteArray("1999");
    QTest::newRow("short year") << field("99", 4) << QByteArray("99");
    // The byte 0xe9 must come back as it is: the function returns raw bytes and leaves decoding to
    // its caller.
    QTest::newRow("bytes unchanged") << field("\xe9t\xe9", 30, ' ') << QByteArray("\xe9t\xe9");
}

void Id3v1TagTest::fieldText()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, text);
    QCOMPARE(Id3v1FieldText(bytes), text);
}

void Id3v1TagTest::genreNames_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("name"); // empty: no name

    QTest::newRow("0") << 0 << u"Blues"_s;
    QTest::newRow("7") << 7 << u"Hip -Hop"_s;
    QTest::newRow("67") << 67 << u"Psychadelic"_s;
    QTest::newRow("83") << 83 << u"Swing"_s;
    QTest::newRow("84") << 84 << u"Bebob"_s;
    QTest::newRow("85") << 85 << u"Latin"_s;
    QTest::newRow("100") << 100 << u"Speech"_s;
    QTest::newRow("114") << 114 << u"Folklore"_s;
    // The table ends at 114, so 115 is the first number without a name; 255 is the highest a genre
    // byte can hold.
    QTest::newRow("115") << 115 << QString();
    QTest::newRow("255") << 255 << QString();
    QTest::newRow("-1") << -1 << QString();
}

void Id3v1TagTest::genreNames()
{
    QFETCH(int, number);
    QFETCH(QString, name);
    QCOMPARE(GenreTable::name(number).value_or(QString()), name);
    // value_or turns a missing name into an empty one, so this second check is needed to tell the
    // two apart.
    QCOMPARE(GenreTable::name(number).has_value(), !name.isEmpty());
}

void Id3v1TagTest::genreTableHoldsAllNames()
{
    QStringList names = GenreTable::names();
    QCOMPARE(names.size(), 115);
    for (int i = 0; i < names.size(); ++i) {
        QCOMPARE(GenreTable::name(i).value_or(QString()), names[i]);
        QVERIFY(!names[i].isEmpty());
    }
    // removeDuplicates returns how many entries it took out, so 0 means that all names differ. It
    // changes the list, hence the copy is not const.
    QCOMPARE(names.removeDuplicates(), 0);
}

void Id3v1TagTest::removeKeepsLengthAndGenre_data()
{
    QTest::addColumn<QByteArray>("music");
    QTest::newRow("after the music") << audio(1000);
    QTest::newRow("all tag") << QByteArray();
}

void Id3v1TagTest::removeKeepsLengthAndGenre()
{
    QFETCH(QByteArray, music);

    const QByteArray file = encoded(path("song.mp3"));
    writeFile(path("song.mp3"), music + tagBytes("TAG", 84));
    QVERIFY(ReadId3v1Tag(file).found);

    const fileio::Result result = RemoveId3v1Tag(file);
    QVERIFY2(result.ok(), qPrintable(resultText(result)));
    const QByteArray after = readFile(path("song.mp3"));
    // Removal overwrites and does not shorten: 127 bytes become zero and the last one, the genre,
    // stays. With the marker gone the tag is no longer found.
    QCOMPARE(after, music + QByteArray(127, '\0') + char(84));
    QVERIFY(!ReadId3v1Tag(file).found);

    // A second removal finds no marker, says so and writes nothing.
    const fileio::Result again = RemoveId3v1Tag(file);
    QVERIFY(!again.ok());
    QVERIFY(!resultText(again).isEmpty());
    QCOMPARE(readFile(path("song.mp3")), after);
}

void Id3v1TagTest::removeRefused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("readOnly");
    // Tells "there was nothing to remove" apart from a real failure. The read-only row does hold a
    // tag, so it expects false.
    QTest::addColumn<bool>("noTag");

    QTest::newRow("no marker") << audio(1000) << false << true;
    QTest::newRow("marker in small letters") << audio(1000) + tagBytes("tag") << false << true;
    QTest::newRow("127 bytes") << tagBytes().sliced(1) << false << true;
    QTest::newRow("read-only file") << audio(1000) + tagBytes() << true << false;
}

// Tests run as root in CI: a read-only file must still be refused.
void Id3v1TagTest::removeRefused()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, readOnly);

    const QString name = path("song.mp3");
    writeFile(name, bytes);
    if (readOnly)
        QVERIFY(::chmod(encoded(name).constData(), 0444) == 0);

    const Id3v1Change result = RemoveId3v1Tag(encoded(name));
    QVERIFY(!result.ok());
    QVERIFY(!resultText(result).isEmpty());
    QTEST(result.noTag, "noTag");
    QCOMPARE(readFile(name), bytes);
    // Without this, the read-only file would stay behind and an ordinary user could not write
    // song.mp3 for the next test.
    QFile::remove(name);
}

void Id3v1TagTest::removeFailsWithoutFile_data()
{
    // Fills the table for the current test with the same rows; the column name "path" must match
    // the QFETCH below.
    readFailureFindsNothing_data();
}

void Id3v1TagTest::removeFailsWithoutFile()
{
    QFETCH(QString, path);
    const fileio::Result result = RemoveId3v1Tag(encoded(path));
    QVERIFY(!result.ok());
    QVERIFY(!resultText(result).isEmpty());
}

void Id3v1TagTest::writeKeepsEveryOtherByte_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("comment"); // typed
    QTest::addColumn<QByteArray>("after");

    const QByteArray music = audio(700);
    // Marker 3, title 30, artist 30, album 30 and year 4 make 97 bytes. The album is zeros because
    // the test leaves it unset, so the old album must be wiped, not kept.
    const QByteArray fields =
        "TAG" + field("New", 30) + field("Artist", 30) + QByteArray(30, '\0') + "2024";
    // Takes a full 30-byte comment and adds the genre, giving 97 + 30 + 1 = 128 bytes.
    auto written = [&](const QByteArray& comment) { return fields + comment + char(84); };
    // The caller passes no track; the 5 comes from the old tag and survives because the comment
    // fits in 28 bytes.
    QTest::newRow("in place, track kept")
        << music + tagBytes() << "Short"_ba << music + written(field("Short", 28) + '\0' + '\x05');
    QTest::newRow("in place, 28 letters keep the track")
        << music + tagBytes() << QByteArray(28, 'c')
        << music + written(QByteArray(28, 'c') + '\0' + '\x05');
    // The 29th letter falls on the zero that marks a track, so the track is given up and the last
    // byte becomes padding.
    QTest::newRow("in place, 29 letters take the track's place")
        << music + tagBytes() << QByteArray(29, 'c')
        << music + written(field(QByteArray(29, 'c'), 30));
    QTest::newRow("in place, 30 letters")
        << music + tagBytes() << QByteArray(30, 'c') << music + written(QByteArray(30, 'c'));
    // The first 97 bytes run up to the year. A comment full of letters has no zero before its last
    // byte, so that byte is text and must not be carried over as a track.
    QTest::newRow("in place, old tag had no track")
        << music + tagBytes().first(97) + QByteArray(30, 'o') + 'x' << "Short"_ba
        << music + written(field("Short", 30));
    QTest::newRow("tag only") << tagBytes() << "Short"_ba
                              << written(field("Short", 28) + '\0' + '\x05');
    QTest::newRow("appended after the music")
        << music << "Short"_ba << music + written(field("Short", 30));
    // A small-letter marker is not a tag, so those 128 bytes count as music and the file grows
    // from 828 to 956 bytes.
    QTest::newRow("appended after a marker in small letters")
        << music + tagBytes("tag") << "Short"_ba
        << music + tagBytes("tag") + written(field("Short", 30));
    QTest::newRow("appended to an empty file")
        << QByteArray() << "Short"_ba << written(field("Short", 30));
}

void Id3v1TagTest::writeKeepsEveryOtherByte()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, comment);
    QFETCH(QByteArray, after);
    writeFile(path("song.mp3"), before);
    Id3v1Tag tag;
    tag.title = "New";
    tag.artist = "Artist";
    tag.year = "2024";
    tag.comment = comment;
    tag.genre = 84;

    const Id3v1Change result = WriteId3v1Tag(encoded(path("song.mp3")), tag);
    QVERIFY2(result.ok(), qPrintable(resultText(result)));
    QCOMPARE(readFile(path("song.mp3")), after);
    const Id3v1Read read = ReadId3v1Tag(encoded(path("song.mp3")));
    QVERIFY(read.found);
    QCOMPARE(Id3v1FieldText(read.tag.title), "New"_ba);
    // Also holds for the rows with a track, since the text stops at the zero before it.
    QCOMPARE(Id3v1FieldText(read.tag.comment), comment);
}

void Id3v1TagTest::writeRefused_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("readOnly");
    QTest::newRow("read-only file") << path("song.mp3") << true;
    QTest::newRow("missing file") << path("missing.mp3") << false;
    QTest::newRow("a folder") << m_env.workDir() << false;
}

void Id3v1TagTest::writeRefused()
{
    QFETCH(QString, name);
    QFETCH(bool, readOnly);
    const QByteArray bytes = audio(400) + tagBytes();
    writeFile(path("song.mp3"), bytes);
    if (readOnly)
        QVERIFY(::chmod(encoded(name).constData(), 0444) == 0);

    const Id3v1Change result = WriteId3v1Tag(encoded(name), Id3v1Tag{});
    QVERIFY(!result.ok());
    QVERIFY(!resultText(result).isEmpty());
    QVERIFY(!result.noTag);
    // Checked for the missing file and the folder too: song.mp3 is then a bystander and must not
    // change.
    QCOMPARE(readFile(path("song.mp3")), bytes);
    // A write must not create the file it was asked to change.
    QVERIFY(!QFile::exists(path("missing.mp3")));
    QFile::remove(path("song.mp3"));
}

void Id3v1TagTest::failedAppendIsCutOff_data()
{
    QTest::addColumn<int>("room"); // bytes the disk still takes after the music
    QTest::newRow("part of the tag fits") << 50;
    // The limit is then 827 bytes where the finished file needs 828.
    QTest::newRow("all but the last byte fits") << 127;
    QTest::newRow("nothing fits") << 0;
}

void Id3v1TagTest::failedAppendIsCutOff()
{
    QFETCH(int, room);
    const QByteArray music = audio(700);
    writeFile(path("song.mp3"), music);
    Id3v1Tag tag;
    tag.title = "New";

    // Declared outside the block so that it outlives the limit.
    Id3v1Change result;
    {
        // With 50 bytes of room the file may grow from 700 to 750 before the write fails, and must
        // end at 700 again. The block ends the limit before the file is read back.
        FileSizeLimit limit(rlim_t(music.size() + room));
        // If the limit were not in force the append would succeed, and the checks below would fail
        // for the wrong reason.
        QVERIFY(limit.active());
        result = WriteId3v1Tag(encoded(path("song.mp3")), tag);
    }
    QVERIFY(!result.ok());
    QVERIFY(!resultText(result).isEmpty());
    QVERIFY(!result.noTag);
    QCOMPARE(readFile(path("song.mp3")), music);
    QFile::remove(path("song.mp3"));
}

// Supplies a main with a QCoreApplication, so no display is needed. The moc file is included after
// it because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(Id3v1TagTest)
#include "tst_id3v1tag.moc"
