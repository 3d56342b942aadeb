/*
 * Runs the copy command from the choices to the final message, on small silent MP3 files in
 * temporary folders. The view double gives the scripted choices and records what it is told, and
 * the hooks of CopySystem stand in for tag reading and free space or report progress, so that a
 * test can act at a chosen moment. A copy goes on after copyListTo returns; runCopy therefore
 * waits for copyEnded, and the tests then compare the files in the target, the written list and
 * the messages. A CopyCommands lives inside one test and ends before cleanup destroys the view and
 * world it uses.
 */
#include "commands/CopyCommands.h"
#include "commands/DeviceCopyView.h"
#include "devicecopy/SongTags.h"
#include "fileio/FileStatus.h"
#include "support/CommandWorld.h"
#include "support/Mpg123.h"
#include "support/SilentMp3.h"
#include "support/TagFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The choices dialog, the progress dialog and the list's lock without a window.
class CopyViewDouble : public DeviceCopyView {
public:
    // Left empty, it stands for a choices dialog that was cancelled.
    std::optional<CopyChoices> answer;
    // The choices the dialog was opened with, one entry for each time it was asked.
    QList<CopyChoices> asked;
    // Set by showProgress. A hook that calls it earlier calls an empty std::function, which
    // throws.
    std::function<void()> cancel;
    bool progressShown = false;
    // Starts at -1, so that a total of 0 songs can be told from no total at all.
    int totalSongs = -1;
    QList<int> songsDone;
    QList<bool> locks;

    std::optional<CopyChoices> askChoices(const CopyChoices& choices) override
    {
        asked.append(choices);
        return answer;
    }
    void showProgress(std::function<void()> cancelCopy) override
    {
        progressShown = true;
        cancel = std::move(cancelCopy);
    }
    void setTotals(int songs, quint64) override { totalSongs = songs; }
    void setProgress(int done, quint64, int) override { songsDone.append(done); }
    void hideProgress() override { progressShown = false; }
    void setListLocked(bool locked) override { locks.append(locked); }
};

QByteArray bytesOf(const QString& path)
{
    // A file that cannot be opened gives the same empty bytes as an empty file.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    // Makes the folders above the file first, since opening a file for writing does not create
    // them.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    // A failed check marks the test as failed but returns from this helper alone; the test that
    // called it goes on.
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Every file below `folder`, relative to it, sorted.
QStringList filesBelow(const QString& folder)
{
    QStringList files;
    // Hidden and System bring in dot files and special files too, so a temporary file left behind
    // by a copy shows up in the exact lists the tests compare.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    // The iterator promises no order. This sort puts digits before capitals and capitals before
    // small letters, so expected lists have to be written that way: "Car.m3u" before "three.mp3".
    files.sort();
    return files;
}

// The entries of an M3U or PLS text, without the # lines and keys.
QStringList listEntries(const QByteArray& text)
{
    QStringList entries;
    for (const QByteArray& line : text.split('\n')) {
        // Trimming also takes off the carriage return that the split at line feeds leaves behind.
        const QByteArray trimmed = line.trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith('#') || trimmed.startsWith('['))
            continue;
        // A line with "=" is taken for a PLS key: "File1=Alpha/one.mp3" gives "Alpha/one.mp3", and
        // other keys are dropped. An M3U path with "=" in it would be dropped as well, so the
        // songs' names must not contain one.
        if (trimmed.contains('=')) {
            if (trimmed.startsWith("File"))
                entries << QString::fromUtf8(trimmed.mid(trimmed.indexOf('=') + 1));
            continue;
        }
        entries << QString::fromUtf8(trimmed);
    }
    return entries;
}

} // namespace

// "Copy List and Songs To…" through the command world, on real folders: the
// songs and their playlist in the target, a target that cannot take them,
// files in the way, songs gone since they were listed, and a cancel halfway.
class TestCopyCommands : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void copiesTheListAndItsSongs_data();
    void copiesTheListAndItsSongs();
    void secondCopyCopiesNothing();
    void fileInTheWay_data();
    void fileInTheWay();
    void fullTargetCopiesNothing();
    void readOnlyTargetCopiesNothing();
    void vanishedSongIsSaid();
    void cancelHalfwayLeavesWholeFiles();
    void cancelWhileLookingCopiesNothing();
    void titlesFromTheTags();
    void emptyListAsksNothing();
    void cancelledChoicesCopyNothing();

private:
    QString music(const QString& name) const { return m_music->filePath(name); }
    QString target(const QString& name = {}) const
    {
        return name.isEmpty() ? m_target->path() : m_target->filePath(name);
    }
    // The three songs of the list: two in folders of their own, one above.
    void listSongs(int frames = 40);
    CopyChoices choices(CopyLayout layout = CopyLayout::KeepFolders) const;
    // Runs the command with `choices` answered and waits for its end.
    void runCopy(CopyCommands& commands, const CopyChoices& answer);

    std::unique_ptr<CommandWorld> m_world;
    std::unique_ptr<CopyViewDouble> m_view;
    std::unique_ptr<QTemporaryDir> m_music;
    std::unique_ptr<QTemporaryDir> m_target;
};

void TestCopyCommands::init()
{
    m_world = std::make_unique<CommandWorld>();
    m_view = std::make_unique<CopyViewDouble>();
    m_music = std::make_unique<QTemporaryDir>();
    m_target = std::make_unique<QTemporaryDir>();
    QVERIFY(m_music->isValid() && m_target->isValid());
}

void TestCopyCommands::cleanup()
{
    // readOnlyTargetCopiesNothing takes the write permission away, and files in such a folder
    // could not be deleted. It is given back here because cleanup also runs after a test that
    // failed halfway.
    QFile::setPermissions(target(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    m_world.reset();
    m_view.reset();
    m_music.reset();
    m_target.reset();
}

void TestCopyCommands::listSongs(int frames)
{
    // The tests rest on these names. "two?.mp3" has to arrive as "two_.mp3", and Rock, the folder
    // all three share, is left out when folders are kept: "Rock/Alpha/one.mp3" becomes
    // "Alpha/one.mp3".
    const QStringList songs{u"Rock/Alpha/one.mp3"_s, u"Rock/Beta/two?.mp3"_s, u"Rock/three.mp3"_s};
    QList<QByteArray> entries;
    for (qsizetype i = 0; i < songs.size(); ++i) {
        // Each song is one frame longer than the one before, 40, 41 and 42 by default, so no two
        // hold the same bytes and a mixed-up copy is noticed.
        writeFile(music(songs.at(i)), silentMp3(frames + int(i)));
        entries.append(QFile::encodeName(music(songs.at(i))));
    }
    m_world->playlist.setEntries(entries);
}

CopyChoices TestCopyCommands::choices(CopyLayout layout) const
{
    // The format keeps its default; the tests that do not set it expect the list as Car.m3u.
    CopyChoices chosen;
    chosen.target = QFile::encodeName(target());
    chosen.layout = layout;
    chosen.listName = u"Car"_s;
    return chosen;
}

void TestCopyCommands::runCopy(CopyCommands& commands, const CopyChoices& answer)
{
    m_view->answer = answer;
    // Made before the command starts, so that the end of the copy cannot be missed.
    QSignalSpy ended(&commands, &CopyCommands::copyEnded);
    commands.copyListTo();
    // The command returns with the copy still under way. The wait below processes events until
    // copyEnded arrives, for a minute at most.
    QVERIFY(commands.isCopying());
    QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 60000);
    QVERIFY(!commands.isCopying());
    QVERIFY(!m_view->progressShown);
    // The list is locked once and released once, however the copy ends: finished, refused or
    // cancelled.
    QCOMPARE(m_view->locks, (QList<bool>{true, false}));
    // Emptied so that a second run in the same test is checked from a clean record.
    m_view->locks.clear();
}

void TestCopyCommands::copiesTheListAndItsSongs_data()
{
    QTest::addColumn<CopyLayout>("layout");
    QTest::addColumn<CopyListFormat>("format");
    QTest::addColumn<QStringList>("files");

    QTest::newRow("folders kept, M3U")
        << CopyLayout::KeepFolders << CopyListFormat::M3U
        << QStringList{u"Alpha/one.mp3"_s, u"Beta/two_.mp3"_s, u"Car.m3u"_s, u"three.mp3"_s};
    // Numbered copies lie side by side in the target, with three digits in the order of the list.
    // The list's own name takes no number, and its extension follows the format.
    QTest::newRow("numbered, M3U UTF-8")
        << CopyLayout::Numbered << CopyListFormat::M3U8
        << QStringList{u"001 one.mp3"_s, u"002 two_.mp3"_s, u"003 three.mp3"_s, u"Car.m3u8"_s};
    QTest::newRow("folders kept, PLS")
        << CopyLayout::KeepFolders << CopyListFormat::PLS
        << QStringList{u"Alpha/one.mp3"_s, u"Beta/two_.mp3"_s, u"Car.pls"_s, u"three.mp3"_s};
}

void TestCopyCommands::copiesTheListAndItsSongs()
{
    QFETCH(CopyLayout, layout);
    QFETCH(CopyListFormat, format);
    QFETCH(QStringList, files);

    listSongs();
    CopyCommands commands(m_world->context, *m_view);
    CopyChoices chosen = choices(layout);
    chosen.format = format;
    runCopy(commands, chosen);

    QCOMPARE(filesBelow(target()), files);
    // Of the expected names, only the playlist's contains "Car.".
    const QString list = target(files.filter(u"Car."_s).first());
    const QStringList entries = listEntries(bytesOf(list));
    QCOMPARE(entries.size(), 3);
    const QStringList sources{u"Rock/Alpha/one.mp3"_s, u"Rock/Beta/two?.mp3"_s,
                              u"Rock/three.mp3"_s};
    // Entries are read as paths relative to the target. The entry at each position must lead to a
    // copy of the source at the same position, which checks the order of the list together with
    // the bytes and the modification times.
    for (qsizetype i = 0; i < entries.size(); ++i) {
        QCOMPARE(bytesOf(target(entries.at(i))), bytesOf(music(sources.at(i))));
        QCOMPARE(QFileInfo(target(entries.at(i))).lastModified(),
                 QFileInfo(music(sources.at(i))).lastModified());
    }
    QCOMPARE(m_view->totalSongs, 3);
    QCOMPARE(m_world->dialogs.messages().size(), 1);
    const MessageRequest summary = m_world->dialogs.messages().first();
    QCOMPARE(summary.icon, MessageIcon::Information);
    QVERIFY2(summary.text.contains(u": 3 songs"_s), qPrintable(summary.text));
    QVERIFY(summary.text.contains(QFileInfo(list).fileName()));

    // Skipped only here, after the checks that need no player have been made.
    if (mpg123Program().isEmpty())
        QSKIP("mpg123 is not installed (tools/install-deps.sh installs it)");
    // A separate player reads the written list as well, so its format and its relative paths are
    // tested by something other than listEntries.
    const Mpg123Report played = playWithMpg123(target(), QFileInfo(list).fileName());
    QVERIFY2(played.playedAll(),
             qPrintable(played.problem + QString::fromUtf8(played.failed.join(' '))));
    QCOMPARE(played.played.size(), 3);
}

void TestCopyCommands::secondCopyCopiesNothing()
{
    listSongs();
    // Atomic, so that the count holds even if the hook is called from another thread.
    std::atomic<int> tagReads = 0;
    CopySystem counting;
    counting.tags = [&tagReads](const QByteArray&) {
        ++tagReads;
        return SongInfo{"Tagged", 7};
    };
    CopyCommands commands(m_world->context, *m_view, counting);
    runCopy(commands, choices());
    QCOMPARE(tagReads.load(), 3);
    // A file written again with the same bytes would pass a comparison of contents. The identity
    // of the song and of the list is therefore noted after the first copy and compared after the
    // second.
    const std::optional<fileio::FileId> first =
        fileio::fileIdAt(QFile::encodeName(target(u"Alpha/one.mp3"_s)).toStdString());
    const std::optional<fileio::FileId> list =
        fileio::fileIdAt(QFile::encodeName(target(u"Car.m3u"_s)).toStdString());
    // Drops the first summary, so that the message at 0 below is the second copy's.
    m_world->dialogs.clear();

    runCopy(commands, choices());
    QCOMPARE(m_view->asked.last(), choices()); // the next copy starts from the last choices
    // The first copy left 3 here, so 0 means that the second one announced its own total.
    QCOMPARE(m_view->totalSongs, 0);
    const QString summary = m_world->dialogs.messageTexts().value(0);
    QVERIFY2(summary.contains(u": 0 songs"_s) && summary.contains(u"not copied again: 3 songs."_s),
             qPrintable(summary));
    QCOMPARE(fileio::fileIdAt(QFile::encodeName(target(u"Alpha/one.mp3"_s)).toStdString()), first);
    QCOMPARE(fileio::fileIdAt(QFile::encodeName(target(u"Car.m3u"_s)).toStdString()), list);
    // The titles of the unchanged songs come from the list in the target.
    QCOMPARE(tagReads.load(), 3);
}

void TestCopyCommands::fileInTheWay_data()
{
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QByteArray>("inTheWay"); // what Alpha/one.mp3 holds after

    QTest::newRow("Yes replaces it")
        << Answer::Yes
        << QStringList{u"Alpha/one.mp3"_s, u"Beta/two_.mp3"_s, u"Car.m3u"_s, u"three.mp3"_s}
        << QByteArray();
    QTest::newRow("No writes beside it")
        << Answer::No
        << QStringList{u"Alpha/one (2).mp3"_s, u"Alpha/one.mp3"_s, u"Beta/two_.mp3"_s, u"Car.m3u"_s,
                       u"three.mp3"_s}
        << "another song"_ba;
    // Cancelling the question stops the whole copy, not just this one song: the file already there
    // stays alone in the target.
    QTest::newRow("Cancel copies nothing")
        << Answer::Cancel << QStringList{u"Alpha/one.mp3"_s} << "another song"_ba;
}

void TestCopyCommands::fileInTheWay()
{
    QFETCH(Answer, answer);
    QFETCH(QStringList, files);
    QFETCH(QByteArray, inTheWay);

    listSongs();
    // Sits at the very path where the first song would go, with other contents, so the command has
    // to ask.
    writeFile(target(u"Alpha/one.mp3"_s), "another song");
    CopyCommands commands(m_world->context, *m_view);
    // Queued before the run, since the question comes up while runCopy waits.
    m_world->dialogs.answerMessage(answer);
    runCopy(commands, choices());

    QCOMPARE(filesBelow(target()), files);
    const QByteArray song = bytesOf(music(u"Rock/Alpha/one.mp3"_s));
    QCOMPARE(bytesOf(target(u"Alpha/one.mp3"_s)), inTheWay.isEmpty() ? song : inTheWay);
    const MessageRequest question = m_world->dialogs.messages().first();
    QCOMPARE(question.buttons, MessageButtons::YesNoCancel);
    QVERIFY(question.text.contains(u"Alpha/one.mp3"_s));
    if (answer == Answer::No) {
        QCOMPARE(bytesOf(target(u"Alpha/one (2).mp3"_s)), song);
        // The list has to name the copy written beside the old file; "Alpha/one.mp3" would play
        // the other song.
        QCOMPARE(listEntries(bytesOf(target(u"Car.m3u"_s))).first(), u"Alpha/one (2).mp3"_s);
    }
    if (answer == Answer::Cancel)
        QCOMPARE(m_world->dialogs.messages().size(), 1); // the question alone
}

void TestCopyCommands::fullTargetCopiesNothing()
{
    listSongs(5); // within one block each
    CopySystem small;
    // Both values are 4096, so one block is free. Four are needed, 16 KiB, and 16 less 4 leaves
    // the 12 KiB that the message has to name as missing.
    small.freeSpace = [](const std::string&) { return fileio::FreeSpace{4096, 4096}; };
    CopyCommands commands(m_world->context, *m_view, small);
    runCopy(commands, choices());

    QVERIFY(filesBelow(target()).isEmpty());
    const MessageRequest said = m_world->dialogs.messages().value(0);
    QCOMPARE(said.icon, MessageIcon::Exclamation);
    // Four blocks: one for each song and one for the list.
    QVERIFY2(said.text.contains(u"needs 16.00 KiB, 4.00 KiB are free, 12.00 KiB more"_s),
             qPrintable(said.text));
}

void TestCopyCommands::readOnlyTargetCopiesNothing()
{
    listSongs();
    // Reading and entering stay allowed, so the folder can still be looked into and lacks nothing
    // but write permission.
    QVERIFY(QFile::setPermissions(target(), QFile::ReadOwner | QFile::ExeOwner));
    CopyCommands commands(m_world->context, *m_view);
    runCopy(commands, choices());

    QVERIFY(filesBelow(target()).isEmpty());
    const MessageRequest said = m_world->dialogs.messages().value(0);
    QCOMPARE(said.icon, MessageIcon::Exclamation);
    QCOMPARE(said.text, u"The folder \"%1\" is read-only."_s.arg(target()));
}

void TestCopyCommands::vanishedSongIsSaid()
{
    listSongs();
    // Removed after listSongs, so the playlist still has an entry for it.
    QVERIFY(QFile::remove(music(u"Rock/Beta/two?.mp3"_s)));
    CopyCommands commands(m_world->context, *m_view);
    runCopy(commands, choices());

    QCOMPARE(filesBelow(target()), (QStringList{u"Alpha/one.mp3"_s, u"Car.m3u"_s, u"three.mp3"_s}));
    // The written list names the songs that arrived and leaves out the missing one, so it has no
    // entry that leads nowhere.
    QCOMPARE(listEntries(bytesOf(target(u"Car.m3u"_s))),
             (QStringList{u"Alpha/one.mp3"_s, u"three.mp3"_s}));
    const MessageRequest said = m_world->dialogs.messages().value(0);
    QCOMPARE(said.icon, MessageIcon::Exclamation);
    // The entry is named by its full source path, followed by the system's reason.
    QVERIFY2(said.text.contains(u"Not copied: 1 entry.\n%1: No such file or directory"_s.arg(
                 music(u"Rock/Beta/two?.mp3"_s))),
             qPrintable(said.text));
}

void TestCopyCommands::cancelHalfwayLeavesWholeFiles()
{
    listSongs(400); // about 160 KB each
    const qint64 firstTwo = QFileInfo(music(u"Rock/Alpha/one.mp3"_s)).size() +
                            QFileInfo(music(u"Rock/Beta/two?.mp3"_s)).size();
    CopySystem stopping;
    // Small pieces make the hook run several times within each song of about 160 KB.
    stopping.chunk = 16 * 1024;
    CopyViewDouble* view = m_view.get();
    std::atomic<bool> cancelled = false;
    stopping.chunkDone = [&](quint64 bytesDone) {
        // bytesDone runs on across songs, so passing the first two by more than 32 KiB puts the
        // cancel inside the third, well before its end. The exchange lets the first call past that
        // mark cancel and keeps later ones from doing it again.
        if (bytesDone > quint64(firstTwo) + 32 * 1024 && !cancelled.exchange(true))
            view->cancel(); // the progress dialog's Cancel, halfway through the third song
    };
    CopyCommands commands(m_world->context, *m_view, stopping);
    runCopy(commands, choices());

    QVERIFY(cancelled);
    // The third song leaves no partial file, not even a hidden one, and the list is not written;
    // the two finished songs stay.
    QCOMPARE(filesBelow(target()), (QStringList{u"Alpha/one.mp3"_s, u"Beta/two_.mp3"_s}));
    QCOMPARE(bytesOf(target(u"Beta/two_.mp3"_s)), bytesOf(music(u"Rock/Beta/two?.mp3"_s)));
    const QString summary = m_world->dialogs.messageTexts().value(0);
    QVERIFY2(summary.contains(u": 2 songs"_s) && summary.contains(u"cancelled"_s),
             qPrintable(summary));
}

// Cancel while the songs' tags are read: nothing is copied and nothing said.
void TestCopyCommands::cancelWhileLookingCopiesNothing()
{
    listSongs();
    CopySystem stopping;
    CopyViewDouble* view = m_view.get();
    // Cancels from within the first tag read. This needs the progress dialog, which supplies
    // cancel, to be shown before the tags are read.
    stopping.tags = [view](const QByteArray&) {
        view->cancel();
        return SongInfo{};
    };
    CopyCommands commands(m_world->context, *m_view, stopping);
    runCopy(commands, choices());
    QVERIFY(filesBelow(target()).isEmpty());
    QVERIFY(m_world->dialogs.messages().isEmpty());
}

void TestCopyCommands::titlesFromTheTags()
{
    listSongs();
    // one.mp3 gets an ID3v1 tag; two has a title in the list; three has neither.
    QFile tagged(music(u"Rock/Alpha/one.mp3"_s));
    // An ID3v1 tag is the last 128 bytes of a file, so it is appended after the audio.
    QVERIFY(tagged.open(QIODevice::Append));
    tagged.write(tagfiles::tagBytes("TAG", 17, "Tagged Title"));
    // Closing writes out what QFile still buffers, so the tag is on disk when the module opens the
    // file.
    tagged.close();
    PlaylistContents contents = m_world->playlist.contents();
    // The 95 seconds are deliberately far from the song's real length of about one: the list
    // written below must show 1, while the listed title is kept.
    contents.entries[1] = PlaylistEntry(contents.entries[1].text(), "#EXTINF:95,Listed Title\r\n",
                                        {"Listed Title", 95});
    m_world->playlist.setContents(contents);

    // The program's tag module, built beside the program.
    SongTagModule module({BIN_DIR "/cadenzo-songtags.so"});
    CopySystem tagReading;
    tagReading.tags = [&module](const QByteArray& path) { return module.read(path); };
    CopyCommands commands(m_world->context, *m_view, tagReading);
    runCopy(commands, choices());
    const QByteArray list = bytesOf(target(u"Car.m3u"_s));
    // The lengths are the tags' (40 frames make a second), before the list's.
    QVERIFY2(list == "#EXTM3U\r\n#EXTINF:1,An Artist - Tagged Title\r\nAlpha/one.mp3\r\n"
                     "#EXTINF:1,Listed Title\r\nBeta/two_.mp3\r\n"
                     "#EXTINF:1,three\r\nthree.mp3\r\n",
             qPrintable(QString::fromUtf8(list).replace(u"\r\n"_s, u" | "_s)));
}

void TestCopyCommands::emptyListAsksNothing()
{
    CopyCommands commands(m_world->context, *m_view);
    // Called directly, because runCopy demands a copy that starts and ends, and here none does.
    commands.copyListTo();
    QVERIFY(!commands.isCopying());
    QVERIFY(m_view->asked.isEmpty());
    QCOMPARE(m_world->dialogs.messageTexts(),
             QStringList{u"The playlist is empty: there is nothing to copy."_s});
}

void TestCopyCommands::cancelledChoicesCopyNothing()
{
    listSongs();
    CopyCommands commands(m_world->context, *m_view);
    // The view has no answer set, which the command sees as a cancelled dialog.
    commands.copyListTo();
    QVERIFY(!commands.isCopying());
    QCOMPARE(m_view->asked.size(), 1);
    // An unnamed playlist is offered under this name.
    QCOMPARE(m_view->asked.first().listName, u"Playlist"_s);
    // The lock belongs to the copy itself, so a dialog that is cancelled never touches it.
    QVERIFY(m_view->locks.isEmpty());
    QVERIFY(filesBelow(target()).isEmpty());
    QVERIFY(m_world->dialogs.messages().isEmpty());
}

// The application object made here processes the events that runCopy waits for, without needing a
// display.
QTEST_GUILESS_MAIN(TestCopyCommands)
#include "tst_copycommands.moc"
