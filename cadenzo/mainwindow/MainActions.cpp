/*
 * Creates the main window's actions once and ties each to the command it runs. An action is
 * declared with its texts, keys and the widget where the keys work; a button can then be made to
 * mirror it, so text, tooltip and enabled state are changed on the action alone. Two things decide
 * whether actions are enabled: the lock on the list and, for undo and redo, the playlist's
 * history. The handlers refer to the command groups without owning them, so the groups must live
 * as long as this object.
 */
#include "mainwindow/MainActions.h"

#include "commands/CommandContext.h"
#include "mainwindow/CommandGroups.h"
#include "playlist/Playlist.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QWidget>

MainActions::MainActions(QWidget& window, QAbstractItemView& list1, CommandGroups& commands,
                         WindowCommands own)
    : m_window(window)
    , m_list1(list1)
    , m_commands(commands)
{
    // The handlers below capture this reference. It stands for the object passed in, not for a
    // local copy, so they stay valid after the constructor returns.
    CommandGroups& c = commands;
    const Keys none;
    const auto inWindow = [&](QList<QKeySequence> keys) { return Keys{std::move(keys), &window}; };
    // A widget shortcut acts only while the playlist itself has the focus, so Delete or Enter
    // pressed in another control does not reach these commands.
    const auto inPlaylist = [&](QList<QKeySequence> keys) {
        return Keys{std::move(keys), &list1, Qt::WidgetShortcut};
    };

    // The buttons along the top.
    load = declare("loadAction", tr("Load"), tr("Loads PlayList Files"),
                   inWindow({Qt::CTRL | Qt::Key_O}), [&c] { c.documents.load(); });
    save = declare("saveAction", tr("Save"), tr("Saves the Selected Files as PlayList"),
                   inWindow({Qt::CTRL | Qt::Key_S}), [&c] { c.documents.save(); });
    scan = declare("scanAction", tr("Scan"), tr("Scans Selected Drives for MP3 Files"), none,
                   [&c] { c.documents.scan(); });
    sort = declare("sortAction", tr("Sort"), tr("Sorts the Files Selected Files in the List"), none,
                   [&c] { c.reorder.sortPlaylist(); });
    shuffle = declare("shuffleAction", tr("Shuffle"), tr("Shuffles the Files Selected in the List"),
                      none, [&c] { c.reorder.shufflePlaylist(); });
    play = declare("playAction", tr("Play"), tr("Plays the Selected Files in the List"), none,
                   [&c] { c.playback.play(); });
    setup = declare("setupAction", tr("Setup"), tr("Change the Settings of the Program"), none,
                    own.openSetup);
    about = declare("aboutAction", tr("About"), tr("Know about the Author and the Program"), none,
                    own.showAbout);
    exit = declare("exitAction", tr("Exit"), tr("Exit the Program"),
                   inWindow({Qt::CTRL | Qt::Key_Q}), own.close);

    // Between the file list and the playlist.
    addFile = declare("addFileAction", tr("->"), tr("Add Currently Selected File To The  PlayList"),
                      none, [&c] { c.edit.addPendingFile(); });
    addAll = declare("addAllAction", tr("->>"), tr("Add All The Files To The PlayList"), none,
                     [&c] { c.edit.addAllFiles(); });
    remove = declare(
        "removeAction", tr("<-"), tr("Remove Currently Selected File From The PlayList"),
        inPlaylist({QKeySequence(Qt::Key_Delete)}), [&c] { c.edit.removeSelectedEntries(); });
    clear = declare("clearAction", tr("<<-"), tr("Remove All The Files From The PlayList"), none,
                    [&c] { c.documents.clear(); });
    // CompactView renames it for the view it leads to.
    resize = declare("resizeAction", tr("<---"), QString(), none, own.toggleView);

    // The playlist's keys and menu.
    playEntry = declare("playEntryAction", tr("Play Entry"), QString(),
                        inPlaylist({QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)}),
                        [this] { activateEntry(); });
    moveUp = declare("moveUpAction", tr("Move Up"), QString(), inPlaylist({Qt::ALT | Qt::Key_Up}),
                     [&c] { c.reorder.moveSelectedUp(); });
    moveDown =
        declare("moveDownAction", tr("Move Down"), QString(), inPlaylist({Qt::ALT | Qt::Key_Down}),
                [&c] { c.reorder.moveSelectedDown(); });
    editTag = declare("tagEditorAction", tr("ID3 Tag Editor..."), QString(),
                      inWindow({Qt::CTRL | Qt::Key_E}), [&c] { c.tags.editTag(); });
    // Window-wide, as in other editors; a text box would take its own first.
    undo = declare("undoAction", tr("Undo"), QString(), inWindow({Qt::CTRL | Qt::Key_Z}),
                   [&c] { c.history.undo(); });
    redo = declare("redoAction", tr("Redo"), QString(),
                   inWindow({Qt::CTRL | Qt::SHIFT | Qt::Key_Z, Qt::CTRL | Qt::Key_Y}),
                   [&c] { c.history.redo(); });
    copyList =
        declare("copyListAction", tr("Copy List and Songs To…"),
                tr("Copies the list and its songs to a player, a phone or a stick"),
                inWindow({Qt::CTRL | Qt::SHIFT | Qt::Key_C}), [&c] { c.copies.copyListTo(); });
    // The signal tells only of later changes, so the first state is set here. Both calls come
    // after undo and redo are declared, because showHistory uses the two pointers.
    showHistory();
    connect(&c.context.playlist, &Playlist::historyChanged, this, &MainActions::showHistory);
}

// The window is the action's parent and deletes it, while the handler is connected with this
// object as its context and ends with it.
QAction* MainActions::declare(const char* name, const QString& text, const QString& tooltip,
                              const Keys& keys, std::function<void()> run)
{
    auto* action = new QAction(text, &m_window);
    action->setObjectName(QString::fromLatin1(name));
    // The status tip keeps an empty tooltip empty; toolTip() falls back on the text.
    action->setToolTip(tooltip);
    action->setStatusTip(tooltip);
    action->setShortcuts(keys.keys);
    action->setShortcutContext(keys.context);
    action->setShortcutVisibleInContextMenu(false);
    // Shortcuts work only for an action that has been added to a widget. An action declared
    // without keys has no scope and runs from whatever triggers it, such as a button.
    if (keys.scope)
        keys.scope->addAction(action);
    connect(action, &QAction::triggered, this, std::move(run));
    return action;
}

// Makes the button a mirror of the action: changes flow from action to button, clicks from button
// to action. A disabled action therefore also disables its button. Each connection ends when
// either of the two is destroyed.
void MainActions::showOn(QAbstractButton& button, QAction& action)
{
    const auto show = [&button, &action] {
        button.setText(action.text());
        button.setAccessibleName(action.text());
        button.setToolTip(action.statusTip());
        button.setEnabled(action.isEnabled());
    };
    // The changed signal does not fire for the state the action already has, so the button is
    // filled in once directly.
    show();
    connect(&action, &QAction::changed, &button, show);
    connect(&button, &QAbstractButton::clicked, &action, &QAction::trigger);
}

// Saving, playing and the window's own commands are not in this list and stay as they are while it
// is locked. A new action that changes the playlist has to be added here to be locked with the
// others.
void MainActions::setListLocked(bool locked)
{
    for (QAction* action : {load, scan, sort, shuffle, addFile, addAll, remove, clear, moveUp,
                            moveDown, editTag, copyList})
        action->setEnabled(!locked);
    if (locked) {
        undo->setEnabled(false);
        redo->setEnabled(false);
    } else {
        // Undo and redo are not simply switched back on: with nothing to redo, for example, redo
        // has to stay disabled after the lock ends.
        showHistory();
    }
}

// Runs at construction, on each change of the history and when the list is unlocked. It takes both
// texts and both states from the history, so no copy of them has to be kept in step here.
void MainActions::showHistory()
{
    const PlaylistHistory& history = m_commands.context.playlist.history();
    // With an undo text of "Sort" the action reads "Undo Sort"; with nothing to undo it goes back
    // to the plain word.
    undo->setText(history.canUndo() ? tr("Undo %1").arg(history.undoText()) : tr("Undo"));
    undo->setEnabled(history.canUndo());
    redo->setText(history.canRedo() ? tr("Redo %1").arg(history.redoText()) : tr("Redo"));
    redo->setEnabled(history.canRedo());
}

// The entry with the keyboard focus is selected, as the click before a
// double-click selects it, and then played as a double-click plays it.
void MainActions::activateEntry()
{
    // Without a current row, as in an empty list, the key does nothing.
    const QModelIndex entry = m_list1.currentIndex();
    if (!entry.isValid())
        return;
    // Other selected rows are dropped first, so playSelected, which is given no row, finds just
    // this entry selected.
    m_list1.selectionModel()->select(entry, QItemSelectionModel::ClearAndSelect);
    m_commands.playback.playSelected();
}
