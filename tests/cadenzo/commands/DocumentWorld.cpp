#include "DocumentWorld.h"

#include "files/PlaylistFile.h"

#include <QDir>
#include <QFile>

using namespace Qt::StringLiterals;

DocumentWorld::DocumentWorld()
{
    m_c = m_env.makeDrive('c');
    m_work = QFile::encodeName(m_env.workDir());
    QDir().mkpath(m_c + u"/Music"_s);
    writeFile(m_c + u"/root.mp3"_s, "x");
    writeFile(m_c + u"/Music/x.mp3"_s, "x");
    m_loaded = {"/m/one.mp3", "/m/two.mp3"};
    if (!WriteM3u(loadedFile(), m_loaded) || !WritePls(work("list.pls"), m_loaded))
        qWarning("cannot write the playlist fixtures");
    m_world.browser.root = QFile::encodeName(m_c);
    m_world.title.text = untitledTitle();
}

QByteArray DocumentWorld::work(const char* name) const
{
    return m_work + '/' + name;
}

QByteArray DocumentWorld::rootSong() const
{
    return QFile::encodeName(m_c + u"/root.mp3"_s);
}

Entries DocumentWorld::scannedEntries() const
{
    return {rootSong(), QFile::encodeName(m_c + u"/Music/x.mp3"_s)};
}

void DocumentWorld::loadFile(const QByteArray& file, int typeIndex)
{
    dialogs().answerFile(ScriptedDialogs::chosenFile(file, typeIndex));
    m_documents.load();
}

void DocumentWorld::addRootSong()
{
    m_edits.pickFile(rootSong());
    m_edits.addPendingFile();
}

void DocumentWorld::removeEntry(int position)
{
    playlist().select(position);
    m_edits.removeSelectedEntry();
}

void DocumentWorld::reach(State state)
{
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
        for (int i = 0; i < m_loaded.size(); ++i)
            removeEntry(0);
        break;
    }
    dialogs().clear();
}
