/*
 * Brings the window's playlist into a wanted state by the clicks a user would make; reach()
 * combines the smaller steps, each of which acts on the one window that the base class holds.
 */
#include "DocumentFixture.h"

#include "files/PlaylistFile.h"
#include "support/Controls.h"

#include <QDir>
#include <QFile>
#include <QListView>
#include <QTest>

using namespace Qt::StringLiterals;

DocumentFixture::DocumentFixture() = default;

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
    // Untitled takes no further step, so the window must start here.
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
        // Each removal moves the next entry up to row 0, so row 0 is picked once for each entry of
        // the file.
        for (qsizetype i = 0; i < loadedEntries().size(); ++i) {
            selectEntry(0);
            click("removebut1");
        }
        break;
    }
    dialogs().clear();
}
