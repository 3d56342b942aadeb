/*
 * Drives the real Qt file dialog and message box through QtDialogs, with key presses and clicks,
 * and checks the answers that come back. As a modal dialog blocks its caller, each test first arms
 * a script with onNextModal, then makes the blocking call; the script runs inside the dialog's
 * event loop, notes what it sees in shared state and ends the dialog, and the test compares
 * afterwards. Each row gets its own environment and work folder from init(), and cleanup() removes
 * them along with scripts that never ran. A watchdog closes dialogs nobody answers.
 */
#include "platform/QtDialogs.h"
#include "seams/PathBytes.h"
#include "support/ByteFiles.h"
#include "support/TestEnvironment.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

// Descriptions and patterns alternate between the bars, and the spaces around a bar belong to the
// text. Here the second description ends in a space, as one stands before its bar.
const QString kSaveFilter =
    u"Winamp PlayList File (*.m3u) |*.m3u| Sonique PlayList File (*.pls) |*.pls"_s;
// Differs from the save filter only in having no space before the last bar, so the second
// description ends at its bracket. typesShowTheirDescriptions() tells the two apart.
const QString kLoadFilter =
    u"Winamp PlayList File (*.m3u) |*.m3u| Sonique PlayList File (*.pls)|*.pls"_s;

// Runs `script` on the next modal widget of type T once it is shown. The timer
// is a child of `owner`, the test, whose cleanup() ends it with the row; a
// script keeps what it sees in shared state, never in the row's stack frame.
template <typename T> void onNextModal(QObject& owner, std::function<void(T&)> script)
{
    // Has to be armed before the call that opens the dialog, since that call returns only once the
    // dialog is closed.
    auto* timer = new QTimer(&owner);
    timer->setInterval(10);
    // A modal widget of another type is passed over and the polling goes on. That lets a script
    // running in a file dialog arm a second one for the message box to come.
    QObject::connect(timer, &QTimer::timeout, timer, [timer, script] {
        if (auto* widget = qobject_cast<T*>(QApplication::activeModalWidget())) {
            // Stopped before the script runs: the script may wait or open another dialog, and the
            // event loop running then would fire the timer again. Deletion is put off because this
            // is the timer's own signal.
            timer->stop();
            timer->deleteLater();
            script(*widget);
        }
    });
    timer->start();
}

// Types the name key by key and presses Return, which may close the dialog or bring up a question
// before this returns. Callers that can be left with an open dialog test isVisible() afterwards.
void typeName(QFileDialog& dialog, const QString& name)
{
    // The object names used in these helpers are those of Qt's own widget dialog; a native dialog
    // has no such children to find.
    auto* edit = dialog.findChild<QLineEdit*>(u"fileNameEdit"_s);
    QVERIFY(edit);
    edit->clear();
    for (const QChar c : name) {
        // Keys beyond ASCII (U+FFFD among them) arrive as text, as from an input method.
        if (c.unicode() < 0x80)
            QTest::keyClick(edit, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    QTest::keyClick(edit, Qt::Key_Return);
}

// Takes the rows as they are at this moment, without waiting, and gives an empty list where there
// is no view or model. Callers wrap it in a QTRY macro while the list is still filling.
QStringList listedNames(QFileDialog& dialog)
{
    QStringList names;
    auto* view = dialog.findChild<QListView*>(u"listView"_s);
    if (!view || !view->model())
        return names;
    // Rows are counted below the root index, the folder on show; the top of the model is a
    // different level.
    const QModelIndex folder = view->rootIndex();
    for (int row = 0; row < view->model()->rowCount(folder); ++row)
        names.append(view->model()->index(row, 0, folder).data().toString());
    return names;
}

// Shows `folder` in the dialog, as the test's files are there, and waits until
// its list, filled in the background, holds `listed`. A name typed is taken in
// the folder shown, listed or not.
void showFolder(QFileDialog& dialog, const QByteArray& folder, const QString& listed = {})
{
    // The folder's bytes are turned into Qt's text form, so this suits folders whose names survive
    // that, as the work folder's does.
    dialog.setDirectory(QFile::decodeName(folder));
    // With no name given there is no wait. Callers leave it out where the file cannot be looked
    // for under a name of its own, or where the list does not matter.
    if (!listed.isEmpty())
        QTRY_VERIFY_WITH_TIMEOUT(listedNames(dialog).contains(listed), 10000);
}

// Clicks the row of the list that shows `name`, as a user picks a file.
void clickListed(QFileDialog& dialog, const QString& name)
{
    auto* view = dialog.findChild<QListView*>(u"listView"_s);
    QVERIFY(view);
    const QModelIndex folder = view->rootIndex();
    for (int row = 0; row < view->model()->rowCount(folder); ++row) {
        const QModelIndex index = view->model()->index(row, 0, folder);
        if (index.data().toString() == name) {
            // The click goes to a point in the viewport, so the row has to be scrolled into it
            // before its rectangle is asked for.
            view->scrollTo(index);
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                              view->visualRect(index).center());
            // Ends at the first match; falling out of the loop means that no row shows the name,
            // which fails the test.
            return;
        }
    }
    QFAIL(qPrintable(u"not listed: "_s + name));
}

// The button that opens or saves the file named.
QPushButton* acceptButton(QFileDialog& dialog)
{
    // The box holds Save or Open depending on the accept mode, so the mode picks which to ask for.
    // The result is null if there is no such box or button.
    auto* box = dialog.findChild<QDialogButtonBox*>(u"buttonBox"_s);
    if (!box)
        return nullptr;
    return box->button(dialog.acceptMode() == QFileDialog::AcceptSave ? QDialogButtonBox::Save
                                                                      : QDialogButtonBox::Open);
}

// Scripts change the type by sending Down or Up to this box while it is closed, which moves the
// choice by one entry.
QComboBox* typeBox(QFileDialog& dialog)
{
    return dialog.findChild<QComboBox*>(u"fileTypeCombo"_s);
}

// Types count from 1 in the order of the filter: 1 is M3U, 2 is PLS. The folder and the choice of
// paths keep their defaults; tests that need them set them on the result.
FileDialogRequest request(FileDialogRequest::Mode mode, int typeIndex)
{
    FileDialogRequest r;
    r.mode = mode;
    r.filter = mode == FileDialogRequest::Mode::Save ? kSaveFilter : kLoadFilter;
    r.typeIndex = typeIndex;
    return r;
}

} // namespace

// The real file dialog behind the seam: types, extensions, replacing, and the
// bytes of names that are not valid UTF-8.
class TestFileDialog : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs initTestCase() once, and init() and cleanup() around each row of each test.
    void initTestCase();
    void init();
    void cleanup();

    void pathBytesAreRecovered_data();
    void pathBytesAreRecovered();
    void typesShowTheirDescriptions_data();
    void typesShowTheirDescriptions();
    void saveGivesTheTypesExtension_data();
    void saveGivesTheTypesExtension();
    void replacingAsksFirst_data();
    void replacingAsksFirst();
    void openReturnsTheBytesOfTheChosenFile();
    void questionDefaultsToYesAndEscapeCancels();
    void namesShownAlikeAreNotGuessed_data();
    void namesShownAlikeAreNotGuessed();
    void openAcceptsNamesShownAlike();
    void opensInTheFolderAsked_data();
    void opensInTheFolderAsked();
    void namesNotUtf8AreListedAndChosen_data();
    void namesNotUtf8AreListedAndChosen();
    void namesShownAlikeAreListedOnce();
    void typeChosenFiltersTheList();
    void openButtonFollowsTheNameTyped_data();
    void openButtonFollowsTheNameTyped();
    void saveOffersTheChoiceOfPaths_data();
    void saveOffersTheChoiceOfPaths();
    void choiceOfPathsOnlyWhereAsked_data();
    void choiceOfPathsOnlyWhereAsked();

private:
    // Held by pointer so that cleanup() can end one row's environment before init() makes the
    // next.
    std::unique_ptr<TestEnvironment> m_env;
    // The work folder as bytes, not text: tests append names that are not UTF-8, which a QString
    // could not carry unchanged.
    QByteArray m_work;
    QtDialogs m_dialogs;
    // A member without a parent on purpose: cleanup() deletes the timers that are direct children
    // of the test, and this one has to outlast the rows.
    QTimer m_watchdog;
    // Set by the watchdog, cleared by init() and judged by cleanup(), so the row that left a
    // dialog open is the one that fails.
    bool m_stuck = false;
    // Lives as long as the test object, unlike the environment of a row, so the settings path
    // stays valid throughout.
    QTemporaryDir m_qtSettings;
};

void TestFileDialog::initTestCase()
{
    // Qt's file dialog keeps its state in QtProject.conf, in the config folder
    // it saw first: that of a row long gone, which it would make again.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_qtSettings.path());
    // A box the test did not expect would wait for ever: close it and fail.
    m_watchdog.setInterval(15000);
    // The interval is longer than a single 10-second wait in the scripts, which so gets to report
    // its own failure first. The timer repeats: with a question on top of a file dialog, one tick
    // closes the question and the next the dialog.
    connect(&m_watchdog, &QTimer::timeout, this, [this] {
        // QMessageBox and QFileDialog are both QDialogs, so one cast covers them.
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            m_stuck = true;
            dialog->reject();
        }
    });
}

void TestFileDialog::init()
{
    // Comes first, as the work folder is asked of the new environment.
    m_env = std::make_unique<TestEnvironment>();
    m_work = QFile::encodeName(m_env->workDir());
    m_stuck = false;
    // Starting anew gives each row the full interval, however long the one before it took.
    m_watchdog.start();
}

void TestFileDialog::cleanup()
{
    // A script a failed row never reached must not run in a later one.
    qDeleteAll(findChildren<QTimer*>(QString(), Qt::FindDirectChildrenOnly));
    m_watchdog.stop();
    m_env.reset();
    // Checked last, because a failing check returns at once and would skip the clearing up above.
    QVERIFY2(!m_stuck, "a dialog nobody answered was open");
}

// Rows cover names that decode without loss, names and folders that do not, a name not on disk in
// such a folder, and a file whose real name holds the bytes EF BF BD, the UTF-8 form of U+FFFD.
void TestFileDialog::pathBytesAreRecovered_data()
{
    QTest::addColumn<QByteArray>("path"); // relative to the work folder
    QTest::addColumn<bool>("exists");
    QTest::newRow("plain") << "list.m3u"_ba << true;
    QTest::newRow("valid UTF-8") << "caf\xc3\xa9.m3u"_ba << true;
    QTest::newRow("invalid name") << "caf\xe9.m3u"_ba << true;
    QTest::newRow("invalid folder and name") << "d\xff/\xe9t\xe9.pls"_ba << true;
    QTest::newRow("new file in invalid folder") << "d\xff/new.m3u"_ba << false;
    QTest::newRow("replacement character itself") << "caf\xef\xbf\xbd.m3u"_ba << true;
}

void TestFileDialog::pathBytesAreRecovered()
{
    QFETCH(QByteArray, path);
    QFETCH(bool, exists);
    ::mkdir((m_work + "/d\xff").constData(), 0755);
    // Gives the folder a file other than the one asked for, so in the new-file row the folder's
    // bytes have to be recovered while new.m3u is kept as given.
    touchFile(m_work + "/d\xff/other.m3u");
    const QByteArray full = m_work + '/' + path;
    if (exists)
        touchFile(full);
    // Decoding loses bytes: caf\xe9 becomes caf and U+FFFD, and encoding that gives EF BF BD.
    // Getting \xe9 back takes a look at what is on disk.
    QCOMPARE(recoverPathBytes(QFile::decodeName(full)), full);
}

// The expected texts keep their spaces: the second entry starts with one, and ends with one only
// when saving.
void TestFileDialog::typesShowTheirDescriptions_data()
{
    QTest::addColumn<bool>("save");
    QTest::addColumn<int>("typeIndex");
    QTest::addColumn<QString>("second");
    QTest::newRow("load, M3U") << false << 1 << u" Sonique PlayList File (*.pls)"_s;
    QTest::newRow("load, PLS") << false << 2 << u" Sonique PlayList File (*.pls)"_s;
    QTest::newRow("save, M3U") << true << 1 << u" Sonique PlayList File (*.pls) "_s;
    QTest::newRow("save, PLS") << true << 2 << u" Sonique PlayList File (*.pls) "_s;
}

void TestFileDialog::typesShowTheirDescriptions()
{
    QFETCH(bool, save);
    QFETCH(int, typeIndex);
    QFETCH(QString, second);
    struct Seen {
        QStringList types;
        int current = -1;
        QString name;
    };
    const auto seen = std::make_shared<Seen>();
    // The script fills shared state and rejects the dialog, so the comparisons run after
    // chooseFile() has returned.
    onNextModal<QFileDialog>(*this, [seen](QFileDialog& dialog) {
        QComboBox* box = typeBox(dialog);
        for (int i = 0; i < box->count(); ++i)
            seen->types.append(box->itemText(i));
        // The box counts from 0 and requests count from 1.
        seen->current = box->currentIndex() + 1;
        seen->name = dialog.findChild<QLineEdit*>(u"fileNameEdit"_s)->text();
        dialog.reject();
    });
    const auto mode = save ? FileDialogRequest::Mode::Save : FileDialogRequest::Mode::Open;
    // A rejected dialog must come back as not accepted.
    QVERIFY(!m_dialogs.chooseFile(request(mode, typeIndex)).accepted);
    QCOMPARE(seen->types, (QStringList{u"Winamp PlayList File (*.m3u) "_s, second}));
    QCOMPARE(seen->current, typeIndex);
    QCOMPARE(seen->name, QString());
}

// An extension is added only to a name typed without one. With PLS chosen, list becomes list.pls,
// while list.m3u stays as it is and the answer still says type 2.
void TestFileDialog::saveGivesTheTypesExtension_data()
{
    QTest::addColumn<int>("preselected");
    QTest::addColumn<bool>("choosePls");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QByteArray>("saved");
    QTest::addColumn<int>("typeIndex");
    QTest::newRow("M3U") << 1 << false << u"list"_s << "list.m3u"_ba << 1;
    QTest::newRow("PLS preselected") << 2 << false << u"list"_s << "list.pls"_ba << 2;
    QTest::newRow("PLS chosen in the box") << 1 << true << u"list"_s << "list.pls"_ba << 2;
    QTest::newRow("typed extension kept") << 2 << false << u"list.m3u"_s << "list.m3u"_ba << 2;
    QTest::newRow("other extension kept") << 1 << false << u"mix.txt"_s << "mix.txt"_ba << 1;
}

void TestFileDialog::saveGivesTheTypesExtension()
{
    QFETCH(int, preselected);
    QFETCH(bool, choosePls);
    QFETCH(QString, typed);
    QFETCH(QByteArray, saved);
    QFETCH(int, typeIndex);
    // The folder and the row's values are captured by copy, so the script does not lean on this
    // function's locals.
    onNextModal<QFileDialog>(*this, [folder = m_work, choosePls, typed](QFileDialog& dialog) {
        showFolder(dialog, folder);
        // The type is changed before the name is typed, as the Return at the end of typeName()
        // closes the dialog. One Down leads from M3U to PLS.
        if (choosePls)
            QTest::keyClick(typeBox(dialog), Qt::Key_Down);
        typeName(dialog, typed);
    });
    const FileDialogAnswer answer =
        m_dialogs.chooseFile(request(FileDialogRequest::Mode::Save, preselected));
    QVERIFY(answer.accepted);
    QCOMPARE(answer.path, m_work + '/' + saved);
    QCOMPARE(answer.fileTitle, QString::fromUtf8(saved));
    // The answer reports the type left in the box, not one worked out from the extension: mix.txt
    // comes back with type 1.
    QCOMPARE(answer.typeIndex, typeIndex);
}

// Both answers are tried with a plain name and with one that is not UTF-8, where the dialog knows
// the file only by its shown form.
void TestFileDialog::replacingAsksFirst_data()
{
    QTest::addColumn<QByteArray>("existing");
    QTest::addColumn<bool>("replace");
    QTest::newRow("yes") << "old.m3u"_ba << true;
    QTest::newRow("no") << "old.m3u"_ba << false;
    QTest::newRow("invalid UTF-8, yes") << "\xe9t\xe9.m3u"_ba << true;
    QTest::newRow("invalid UTF-8, no") << "\xe9t\xe9.m3u"_ba << false;
}

void TestFileDialog::replacingAsksFirst()
{
    QFETCH(QByteArray, existing);
    QFETCH(bool, replace);
    touchFile(m_work + '/' + existing);
    const auto question = std::make_shared<QString>();
    const QString name = QFile::decodeName(existing);
    // Only a name that survives decoding and encoding is waited for. The bytes \xe9t\xe9 come back
    // as EF BF BD, t, EF BF BD, which differ, so that row goes on without waiting.
    const QString listed = QFile::encodeName(name) == existing ? name : QString();
    onNextModal<QFileDialog>(*this, [this, question, name, listed, replace](QFileDialog& dialog) {
        // Armed before the name is typed: Return brings up the question, and a modal box holds up
        // whoever opened it until it is answered.
        onNextModal<QMessageBox>(*this, [question, replace](QMessageBox& box) {
            *question = box.text();
            box.button(replace ? QMessageBox::Yes : QMessageBox::No)->click();
        });
        showFolder(dialog, m_work, listed);
        typeName(dialog, name);
        if (dialog.isVisible())
            dialog.reject(); // a No leaves the dialog open
    });
    const FileDialogAnswer answer = m_dialogs.chooseFile(request(FileDialogRequest::Mode::Save, 1));
    // Also fails when no question was asked, since the text is then still empty. The name is
    // expected as shown, with U+FFFD for bytes that are not UTF-8.
    QVERIFY2(question->startsWith(name + u" already exists"_s), qPrintable(*question));
    // No ends in the script's reject(), so the dialog comes back unaccepted; Yes must give the
    // very bytes of the file replaced.
    QCOMPARE(answer.accepted, replace);
    if (replace)
        QCOMPARE(answer.path, m_work + '/' + existing);
}

void TestFileDialog::openReturnsTheBytesOfTheChosenFile()
{
    const QByteArray name = "caf\xe9 live.pls";
    touchFile(m_work + '/' + name);
    onNextModal<QFileDialog>(*this, [folder = m_work, name](QFileDialog& dialog) {
        // Moves the type from 1 to 2, which the answer must report although the request said 1.
        QTest::keyClick(typeBox(dialog), Qt::Key_Down);
        showFolder(dialog, folder);
        // Typed as a user sees it, with U+FFFD for \xe9; the answer must still lead to the file's
        // real bytes.
        typeName(dialog, QFile::decodeName(name));
    });
    const FileDialogAnswer answer = m_dialogs.chooseFile(request(FileDialogRequest::Mode::Open, 1));
    QVERIFY(answer.accepted);
    QCOMPARE(answer.path, m_work + '/' + name);
    // The title is for showing and so stays in the decoded form, while the path above carries the
    // bytes.
    QCOMPARE(answer.fileTitle, QFile::decodeName(name));
    QCOMPARE(answer.typeIndex, 2);
}

void TestFileDialog::questionDefaultsToYesAndEscapeCancels()
{
    // The starting values are all wrong answers, so a script that never ran cannot pass for a
    // right one.
    struct Seen {
        QMessageBox::Icon icon = QMessageBox::Critical;
        bool yesIsDefault = false;
        QString caption;
    };
    const auto seen = std::make_shared<Seen>();
    onNextModal<QMessageBox>(*this, [seen](QMessageBox& box) {
        seen->icon = box.icon();
        seen->caption = box.windowTitle();
        seen->yesIsDefault =
            static_cast<QAbstractButton*>(box.defaultButton()) == box.button(QMessageBox::Yes);
        // Escape has to answer Cancel, not the default button, which is Yes.
        QTest::keyClick(&box, Qt::Key_Escape);
    });
    const Answer answer =
        showMessage(m_dialogs, u"Save it ?"_s, MessageIcon::None, MessageButtons::YesNoCancel);
    QCOMPARE(answer, Answer::Cancel);
    QCOMPARE(seen->icon, QMessageBox::NoIcon);
    QCOMPARE(seen->caption, u"Cadenzo"_s);
    QVERIFY(seen->yesIsDefault);
}

void TestFileDialog::namesShownAlikeAreNotGuessed_data()
{
    QTest::addColumn<QByteArrayList>("files"); // relative to the work folder
    QTest::addColumn<QByteArray>("shown");     // the chosen path as the dialog shows it
    QTest::addColumn<QByteArray>("path");      // the file it names; empty: no one file
    QTest::addColumn<QByteArray>("folder");    // where names are alike
    QTest::addColumn<QString>("name");         // the name they share

    // The same name twice, as bytes and as text: EF BF BD is how UTF-8 writes U+FFFD.
    const QByteArray shown = "x\xef\xbf\xbd.m3u";
    const QString shared = u"x\uFFFD.m3u"_s;
    QTest::newRow("one file") << QByteArrayList{"x\xff.m3u"} << shown << "x\xff.m3u"_ba
                              << QByteArray() << QString();
    // Nothing on disk looks like the name shown, so it is taken as a new file and its bytes stay
    // as they are.
    QTest::newRow("new file") << QByteArrayList{"x.m3u"} << shown << shown << QByteArray()
                              << QString();
    QTest::newRow("two files") << QByteArrayList{"x\xff.m3u", "x\xfe.m3u"} << shown << QByteArray()
                               << QByteArray() << shared;
    // A file that really bears the shown name gets no preference over another that merely looks
    // the same.
    QTest::newRow("a file named with the replacement character and another")
        << QByteArrayList{shown, "x\xfe.m3u"} << shown << QByteArray() << QByteArray() << shared;
    // The doubt lies in the folder, so the folder's shown name is reported with the work folder as
    // its place, although list.m3u itself is plain.
    QTest::newRow("two folders") << QByteArrayList{"d\xff/list.m3u", "d\xfe/list.m3u"}
                                 << "d\xef\xbf\xbd/list.m3u"_ba << QByteArray() << QByteArray()
                                 << u"d\uFFFD"_s;
    // Only one folder fits here, so it is settled and named by its real bytes; the doubt is about
    // the files in it.
    QTest::newRow("two files in a folder told apart")
        << QByteArrayList{"d\xff/x\xff.m3u", "d\xff/x\xfe.m3u"} << "d\xef\xbf\xbd/" + shown
        << QByteArray() << "d\xff"_ba << shared;
}

void TestFileDialog::namesShownAlikeAreNotGuessed()
{
    QFETCH(QByteArrayList, files);
    QFETCH(QByteArray, shown);
    QFETCH(QByteArray, path);
    QFETCH(QByteArray, folder);
    QFETCH(QString, name);
    for (const QByteArray& file : files) {
        // Makes the part before the slash, d\xff for d\xff/x\xff.m3u. For a second file in the
        // same folder the call finds it there and changes nothing.
        if (file.contains('/'))
            ::mkdir((m_work + '/' + file.first(file.indexOf('/'))).constData(), 0755);
        touchFile(m_work + '/' + file);
    }

    const RecoveredPath recovered = recoverShownPath(QString::fromUtf8(m_work + '/' + shown));
    // An empty path in the row stands for a choice that fits several files.
    QCOMPARE(recovered.ambiguous(), path.isEmpty());
    if (path.isEmpty()) {
        // An empty folder in the row means the work folder itself.
        QCOMPARE(recovered.ambiguousFolder, folder.isEmpty() ? m_work : m_work + '/' + folder);
        QCOMPARE(recovered.ambiguousName, name);
    } else {
        QCOMPARE(recovered.path, m_work + '/' + path);
    }
}

// Qt finds no file by the shown name and would say so; the dialog takes the
// choice instead, so the command can say why it cannot be used.
void TestFileDialog::openAcceptsNamesShownAlike()
{
    touchFile(m_work + "/x\xff.m3u");
    touchFile(m_work + "/x\xfe.m3u");
    onNextModal<QFileDialog>(*this, [folder = m_work](QFileDialog& dialog) {
        showFolder(dialog, folder);
        typeName(dialog, u"x\uFFFD.m3u"_s);
    });
    const FileDialogAnswer answer = m_dialogs.chooseFile(request(FileDialogRequest::Mode::Open, 1));
    QVERIFY(answer.accepted);
    // The path is just the shown name encoded, which neither of the two files on disk bears.
    QCOMPARE(answer.path, m_work + "/x\xef\xbf\xbd.m3u");
}

// The rows end with a folder that is not UTF-8 and one inside it; both must open in ok, one level
// up for the first and two for the second.
void TestFileDialog::opensInTheFolderAsked_data()
{
    QTest::addColumn<QByteArray>("folder"); // relative to the work folder
    QTest::addColumn<QByteArray>("shown");  // where the dialog opens
    QTest::newRow("work folder") << QByteArray() << QByteArray();
    QTest::newRow("UTF-8 folder") << "caf\xc3\xa9"_ba
                                  << "caf\xc3\xa9"_ba;
    // Qt cannot name a folder whose bytes are not UTF-8: its nearest parent it can.
    QTest::newRow("folder not UTF-8") << "ok/d\xff"_ba
                                      << "ok"_ba;
    QTest::newRow("inside a folder not UTF-8") << "ok/d\xff/inner"_ba
                                               << "ok"_ba;
}

void TestFileDialog::opensInTheFolderAsked()
{
    QFETCH(QByteArray, folder);
    QFETCH(QByteArray, shown);
    const QByteArray full = folder.isEmpty() ? m_work : m_work + '/' + folder;
    // Makes the parents too, which ok/d\xff/inner needs.
    QVERIFY(makeFolders(full));
    const auto seen = std::make_shared<QString>();
    // Notes the folder before anything moves the dialog, so it is the one the request led to.
    onNextModal<QFileDialog>(*this, [seen](QFileDialog& dialog) {
        *seen = dialog.directory().absolutePath();
        dialog.reject();
    });
    FileDialogRequest asked = request(FileDialogRequest::Mode::Open, 1);
    asked.folder = full;
    QVERIFY(!m_dialogs.chooseFile(asked).accepted);
    // An empty value in the row stands for the work folder, as with the folder asked for.
    QCOMPARE(*seen, QFile::decodeName(shown.isEmpty() ? m_work : m_work + '/' + shown));
}

// A folder of playlists whose names are and are not UTF-8, next to files the
// dialog must not list: another type, a pipe and a dangling link of the type.
void TestFileDialog::namesNotUtf8AreListedAndChosen_data()
{
    QTest::addColumn<bool>("save");
    QTest::addColumn<QByteArray>("chosen");
    QTest::newRow("open, not UTF-8") << false << "mix \xe9t\xe9.pls"_ba;
    QTest::newRow("open, UTF-8") << false << "caf\xc3\xa9.pls"_ba;
    QTest::newRow("save over, not UTF-8") << true << "mix \xe9t\xe9.pls"_ba;
}

void TestFileDialog::namesNotUtf8AreListedAndChosen()
{
    QFETCH(bool, save);
    QFETCH(QByteArray, chosen);
    for (const QByteArray& name :
         {"caf\xc3\xa9.pls"_ba, "ok.pls"_ba, "mix \xe9t\xe9.pls"_ba, "list.m3u"_ba, "song.mp3"_ba})
        touchFile(m_work + '/' + name);
    // These entries all end in .pls, so the pattern alone would let them in. The pipes and the
    // links come both with a plain name and with one that is not UTF-8.
    QCOMPARE(::mkfifo((m_work + "/pipe.pls").constData(), 0644), 0);
    QCOMPARE(::mkfifo((m_work + "/pip\xe9.pls").constData(), 0644), 0);
    // A folder with a plain name is listed whatever the type, as sub.pls is in
    // typeChosenFiltersTheList(); one that is not UTF-8 is expected to stay out.
    QCOMPARE(::mkdir((m_work + "/dir\xe9.pls").constData(), 0755), 0);
    QCOMPARE(::symlink("nowhere", (m_work + "/gone.pls").constData()), 0);
    // The target does not exist, so this link dangles like the one above.
    QCOMPARE(::symlink("gon\xe9", (m_work + "/gon\xe9.pls").constData()), 0);

    struct Seen {
        QStringList listed;
        bool buttonEnabled = false;
        QString question;
    };
    const auto seen = std::make_shared<Seen>();
    const QString name = QFile::decodeName(chosen);
    onNextModal<QFileDialog>(*this, [this, seen, name, folder = m_work](QFileDialog& dialog) {
        QTest::keyClick(typeBox(dialog), Qt::Key_Down);
        showFolder(dialog, folder, u"ok.pls"_s);
        // Seeing ok.pls does not mean the list is complete, so the exact number of rows is waited
        // for as well.
        QTRY_COMPARE_WITH_TIMEOUT(listedNames(dialog).size(), 3, 10000);
        seen->listed = listedNames(dialog);
        clickListed(dialog, name);
        QPushButton* button = acceptButton(dialog);
        QVERIFY(button);
        seen->buttonEnabled = button->isEnabled();
        // Armed when opening too, so that a question that should not come would be noted. If none
        // comes, cleanup() removes the timer.
        onNextModal<QMessageBox>(*this, [seen](QMessageBox& box) {
            seen->question = box.text();
            box.button(QMessageBox::Yes)->click();
        });
        button->click();
        if (dialog.isVisible())
            dialog.reject();
    });
    const auto mode = save ? FileDialogRequest::Mode::Save : FileDialogRequest::Mode::Open;
    const FileDialogAnswer answer = m_dialogs.chooseFile(request(mode, 1));
    // Sorted so that the comparison does not depend on the order of the rows.
    seen->listed.sort();
    QCOMPARE(seen->listed,
             (QStringList{u"caf\u00e9.pls"_s, u"mix \uFFFDt\uFFFD.pls"_s, u"ok.pls"_s}));
    QVERIFY(seen->buttonEnabled);
    QVERIFY(answer.accepted);
    // The row clicked shows mix, then U+FFFD for each \xe9; the answer must carry the original
    // bytes.
    QCOMPARE(answer.path, m_work + '/' + chosen);
    QCOMPARE(answer.typeIndex, 2);
    // Saving over a file asks first; opening one must not.
    if (save)
        QVERIFY2(seen->question.startsWith(name + u" already exists"_s),
                 qPrintable(seen->question));
    else
        QCOMPARE(seen->question, QString());
}

// Two files shown alike are one row; picked, the choice comes back as shown,
// for the command to refuse with a reason.
void TestFileDialog::namesShownAlikeAreListedOnce()
{
    touchFile(m_work + "/x\xff.m3u");
    touchFile(m_work + "/x\xfe.m3u");
    touchFile(m_work + "/y.m3u");
    const auto listed = std::make_shared<QStringList>();
    onNextModal<QFileDialog>(*this, [listed, folder = m_work](QFileDialog& dialog) {
        showFolder(dialog, folder, u"y.m3u"_s);
        // Three files are on disk, but two of them share a row.
        QTRY_COMPARE_WITH_TIMEOUT(listedNames(dialog).size(), 2, 10000);
        *listed = listedNames(dialog);
        clickListed(dialog, u"x\uFFFD.m3u"_s);
        acceptButton(dialog)->click();
        if (dialog.isVisible())
            dialog.reject();
    });
    const FileDialogAnswer answer = m_dialogs.chooseFile(request(FileDialogRequest::Mode::Open, 1));
    listed->sort();
    QCOMPARE(*listed, (QStringList{u"x\uFFFD.m3u"_s, u"y.m3u"_s}));
    QVERIFY(answer.accepted);
    // The encoded shown name, as openAcceptsNamesShownAlike() gets by typing it.
    QCOMPARE(answer.path, m_work + "/x\xef\xbf\xbd.m3u");
}

void TestFileDialog::typeChosenFiltersTheList()
{
    for (const char* name : {"list.m3u", "list.pls", "song.mp3", "old.M3U"})
        touchFile(m_work + '/' + name);
    // A folder, to show that the types do not filter folders: it is expected in all three lists.
    QCOMPARE(::mkdir((m_work + "/sub.pls").constData(), 0755), 0);
    const auto seen = std::make_shared<QList<QStringList>>();
    onNextModal<QFileDialog>(*this, [seen, folder = m_work](QFileDialog& dialog) {
        showFolder(dialog, folder, u"list.m3u"_s);
        seen->append(listedNames(dialog));
        QTest::keyClick(typeBox(dialog), Qt::Key_Down);
        // list.pls is hidden under the first type, so its appearance shows that the list has been
        // filtered anew. The wait for list.m3u below does the same for the way back.
        QTRY_VERIFY_WITH_TIMEOUT(listedNames(dialog).contains(u"list.pls"_s), 10000);
        seen->append(listedNames(dialog));
        QTest::keyClick(typeBox(dialog), Qt::Key_Up);
        QTRY_VERIFY_WITH_TIMEOUT(listedNames(dialog).contains(u"list.m3u"_s), 10000);
        seen->append(listedNames(dialog));
        dialog.reject();
    });
    QVERIFY(!m_dialogs.chooseFile(request(FileDialogRequest::Mode::Open, 1)).accepted);
    QCOMPARE(seen->size(), 3);
    for (QStringList& listed : *seen)
        listed.sort();
    // Patterns match without regard to case, as on the platform the types come from.
    QCOMPARE(seen->at(0), (QStringList{u"list.m3u"_s, u"old.M3U"_s, u"sub.pls"_s}));
    // song.mp3 fits neither type and turns up in no list.
    QCOMPARE(seen->at(1), (QStringList{u"list.pls"_s, u"sub.pls"_s}));
    // Going back to the first type must bring back the same list.
    QCOMPARE(seen->at(2), seen->at(0));
}

// The type chosen filters the list, not what may be opened: a file typed by
// name opens with either type, through the button as through Enter.
void TestFileDialog::openButtonFollowsTheNameTyped_data()
{
    QTest::addColumn<int>("typeIndex");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("enabled");
    QTest::newRow("PLS file, M3U type") << 1 << u"list.pls"_s << true;
    QTest::newRow("M3U file, PLS type") << 2 << u"list.m3u"_s << true;
    QTest::newRow("M3U file, M3U type") << 1 << u"list.m3u"_s << true;
    QTest::newRow("other extension") << 1 << u"notes.txt"_s << true;
    // The only row where the button stays off, as there is no file by that name to open.
    QTest::newRow("no such file") << 1 << u"none.pls"_s << false;
}

void TestFileDialog::openButtonFollowsTheNameTyped()
{
    QFETCH(int, typeIndex);
    QFETCH(QString, typed);
    QFETCH(bool, enabled);
    for (const char* name : {"list.pls", "list.m3u", "notes.txt"})
        touchFile(m_work + '/' + name);
    // Starts as the opposite of what is expected, so a script that never got that far fails the
    // row.
    const auto seen = std::make_shared<bool>(!enabled);
    // A file the preset type does show, since the one typed may be filtered out and would never
    // appear.
    const QString listed = typeIndex == 1 ? u"list.m3u"_s : u"list.pls"_s;
    onNextModal<QFileDialog>(*this, [seen, typed, listed, folder = m_work](QFileDialog& dialog) {
        showFolder(dialog, folder, listed);
        auto* edit = dialog.findChild<QLineEdit*>(u"fileNameEdit"_s);
        QVERIFY(edit);
        // No Return here, unlike in typeName(): the state of the button is read while the name
        // just stands in the field.
        QTest::keyClicks(edit, typed);
        QPushButton* button = acceptButton(dialog);
        QVERIFY(button);
        *seen = button->isEnabled();
        // A click on a disabled button does nothing, so the dialog stays open in that row and is
        // rejected below.
        button->click();
        if (dialog.isVisible())
            dialog.reject();
    });
    const FileDialogAnswer answer =
        m_dialogs.chooseFile(request(FileDialogRequest::Mode::Open, typeIndex));
    QCOMPARE(*seen, enabled);
    QCOMPARE(answer.accepted, enabled);
    if (enabled) {
        QCOMPARE(answer.path, QFile::encodeName(QFile::decodeName(m_work) + u'/' + typed));
        QCOMPARE(answer.typeIndex, typeIndex);
    }
}

// The choices stand as full paths first, relative second, so one Down leads from full to relative
// and one Up leads back. No move must return what was offered.
void TestFileDialog::saveOffersTheChoiceOfPaths_data()
{
    QTest::addColumn<PlaylistPaths>("offered");
    QTest::addColumn<bool>("byMnemonic"); // reached by Alt+P, else by Tab from the type
    QTest::addColumn<int>("moves");       // Down keys pressed there, Up keys where negative
    QTest::addColumn<PlaylistPaths>("chosen");
    const auto full = PlaylistPaths::Full;
    const auto relative = PlaylistPaths::Relative;
    QTest::newRow("full paths, left") << full << false << 0 << full;
    QTest::newRow("full paths, relative chosen") << full << false << 1 << relative;
    QTest::newRow("relative, left") << relative << true << 0 << relative;
    QTest::newRow("relative, full paths chosen") << relative << true << -1 << full;
}

// Beside the type, a choice with its caption as its name, offered as asked and
// answered as the keyboard left it.
void TestFileDialog::saveOffersTheChoiceOfPaths()
{
    QFETCH(PlaylistPaths, offered);
    QFETCH(bool, byMnemonic);
    QFETCH(int, moves);
    QFETCH(PlaylistPaths, chosen);
    struct Seen {
        QStringList items;
        int current = -1;
        QString name;
        QString label;
        bool reached = false;
    };
    const auto seen = std::make_shared<Seen>();
    onNextModal<QFileDialog>(*this,
                             [seen, byMnemonic, moves, folder = m_work](QFileDialog& dialog) {
                                 auto* box = dialog.findChild<QComboBox*>(u"pathsCombo"_s);
                                 QVERIFY(box);
                                 for (int i = 0; i < box->count(); ++i)
                                     seen->items.append(box->itemText(i));
                                 seen->current = box->currentIndex();
                                 seen->name = box->accessibleName();
                                 // The caption belongs to the box through its buddy, which is also
                                 // what makes Alt+P move the focus there.
                                 for (const QLabel* label : dialog.findChildren<QLabel*>()) {
                                     if (label->buddy() == box)
                                         seen->label = label->text();
                                 }
                                 // Focus and shortcuts work only in an active window, so the keys
                                 // below have to wait for it.
                                 QVERIFY(QTest::qWaitForWindowActive(&dialog));
                                 if (byMnemonic) {
                                     QTest::keyClick(&dialog, Qt::Key_P, Qt::AltModifier);
                                 } else {
                                     // Starts from the type box, so a single Tab also proves that
                                     // the choice comes next in the tab order.
                                     typeBox(dialog)->setFocus();
                                     QTest::keyClick(typeBox(dialog), Qt::Key_Tab);
                                 }
                                 // Noted before the moves, which are sent straight to the box and
                                 // would change it even without the focus.
                                 seen->reached = QApplication::focusWidget() == box;
                                 for (int i = 0; i < std::abs(moves); ++i)
                                     QTest::keyClick(box, moves > 0 ? Qt::Key_Down : Qt::Key_Up);
                                 showFolder(dialog, folder);
                                 typeName(dialog, u"list"_s);
                             });
    // Type 2, so the name list typed without an extension is saved as list.pls.
    FileDialogRequest asked = request(FileDialogRequest::Mode::Save, 2);
    asked.paths = offered;
    const FileDialogAnswer answer = m_dialogs.chooseFile(asked);
    QCOMPARE(seen->items, (QStringList{u"Full paths"_s, u"Paths relative to the playlist"_s}));
    QCOMPARE(seen->current, offered == PlaylistPaths::Relative ? 1 : 0);
    QCOMPARE(seen->name, u"Paths"_s);
    QCOMPARE(seen->label, u"&Paths:"_s);
    QVERIFY(seen->reached);
    QVERIFY(answer.accepted);
    QCOMPARE(answer.path, m_work + "/list.pls");
    QCOMPARE(answer.typeIndex, 2);
    // The answer holds a choice only because one was offered; choiceOfPathsOnlyWhereAsked() checks
    // that it is empty otherwise.
    QCOMPARE(answer.paths, std::optional(chosen));
}

void TestFileDialog::choiceOfPathsOnlyWhereAsked_data()
{
    QTest::addColumn<bool>("save");
    QTest::newRow("open") << false;
    QTest::newRow("save without the choice") << true;
}

void TestFileDialog::choiceOfPathsOnlyWhereAsked()
{
    QFETCH(bool, save);
    touchFile(m_work + "/list.m3u");
    // Starts as true, so the test cannot pass unless the script looked and found no box.
    const auto shown = std::make_shared<bool>(true);
    // Saving uses a new name so that no question about replacing comes up; opening needs the file
    // that exists. The script waits for list.m3u in both rows.
    const QString name = save ? u"new.m3u"_s : u"list.m3u"_s;
    onNextModal<QFileDialog>(*this, [shown, name, folder = m_work](QFileDialog& dialog) {
        *shown = dialog.findChild<QComboBox*>(u"pathsCombo"_s) != nullptr;
        showFolder(dialog, folder, u"list.m3u"_s);
        typeName(dialog, name);
        if (dialog.isVisible())
            dialog.reject();
    });
    const auto mode = save ? FileDialogRequest::Mode::Save : FileDialogRequest::Mode::Open;
    const FileDialogAnswer answer = m_dialogs.chooseFile(request(mode, 1));
    QVERIFY(!*shown);
    QVERIFY(answer.accepted);
    QVERIFY(!answer.paths);
}

// Widgets need a QApplication, which the main function made here sets up before the tests run.
QTEST_MAIN(TestFileDialog)
#include "tst_filedialog.moc"
