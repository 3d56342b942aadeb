/*
 * Brings the document into a state by running the load, add and remove commands against scripted
 * dialogs. reach expects a world just constructed, since it adds to what is there and does nothing
 * for Untitled.
 */
#include "DocumentWorld.h"

#include <QFile>

using namespace Qt::StringLiterals;

DocumentWorld::DocumentWorld()
{
    m_world.browser.root = QFile::encodeName(m_drive.driveC());
    m_world.title.text = untitledTitle();
}

void DocumentWorld::loadFile(const QByteArray& file, int typeIndex)
{
    // The answer has to be queued before load() opens the dialog that takes it.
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
    playlist().selection().selectOnly(position);
    m_edits.removeSelectedEntries();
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
        // Each removal moves the next entry up to position 0, so one removal there per loaded
        // entry empties the list.
        for (qsizetype i = 0; i < loadedEntries().size(); ++i)
            removeEntry(0);
        break;
    }
    dialogs().clear();
}
