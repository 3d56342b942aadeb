#include "DocumentFixture.h"

#include "files/PlaylistFile.h"
#include "support/Controls.h"

#include <QDir>
#include <QFile>
#include <QListView>
#include <QTest>

using namespace Qt::StringLiterals;

DocumentFixture::DocumentFixture()
{
    m_c = env().makeDrive('c');
    m_work = QFile::encodeName(env().workDir());
    QDir().mkpath(m_c + u"/Music"_s);
    writeFile(m_c + u"/root.mp3"_s, "x");
    writeFile(m_c + u"/Music/x.mp3"_s, "x");
    m_loaded = {"/m/one.mp3", "/m/two.mp3"};
    if (!WriteM3u(loadedFile(), m_loaded) || !WritePls(work("list.pls"), m_loaded))
        qWarning("cannot write the playlist fixtures");
}

QByteArray DocumentFixture::work(const char* name) const
{
    return m_work + '/' + name;
}

QByteArray DocumentFixture::rootSong() const
{
    return QFile::encodeName(m_c + u"/root.mp3"_s);
}

Entries DocumentFixture::scannedEntries() const
{
    return {rootSong(), QFile::encodeName(m_c + u"/Music/x.mp3"_s)};
}

void DocumentFixture::loadFile(const QByteArray& file, int typeIndex)
{
    dialogs().answerFile(ScriptedDialogs::chosenFile(file, typeIndex));
    click("loadbut1");
}

void DocumentFixture::addRootSong()
{
    clickFile(u"root.mp3"_s);
    click("addbut1");
}

void DocumentFixture::selectEntry(int row)
{
    auto* list1 = control<QListView>(window(), "List1");
    const QRect rect = list1->visualRect(playlist().index(row));
    QTest::mouseClick(list1->viewport(), Qt::LeftButton, {}, rect.center());
}

void DocumentFixture::reach(State state)
{
    window();
    switch (state) {
    case State::Untitled:
        break;
    case State::UntitledWithSongs:
        addRootSong();
        break;
    case State::Loaded:
        loadFile(loadedFile());
        break;
    case State::LoadedChanged:
        loadFile(loadedFile());
        addRootSong();
        break;
    case State::LoadedEmptied:
        loadFile(loadedFile());
        for (int i = 0; i < m_loaded.size(); ++i) {
            selectEntry(0);
            click("removebut1");
        }
        break;
    }
    dialogs().clear();
}
