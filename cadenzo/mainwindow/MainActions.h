#pragma once

#include <QKeySequence>
#include <QList>
#include <QObject>
#include <functional>

class QAbstractButton;
class QAbstractItemView;
class QAction;
class QWidget;
struct CommandGroups;

// What the window itself does for an action, with no command group behind it.
struct WindowCommands {
    std::function<void()> openSetup;
    std::function<void()> showAbout;
    std::function<void()> toggleView; // the compact view and back
    std::function<void()> close;
};

// Every user action of the main window, declared once in the constructor:
// its text, its tooltip, its keys and where they work, and what it runs.
// Buttons (showOn), the playlist's menu and the keys only trigger these.
class MainActions : public QObject {
    Q_OBJECT

public:
    // Window-wide keys are bound on `window`, so they act only while it is the
    // active window (never while a modal dialog is open); the playlist's own
    // keys only while `list1` has the focus.
    MainActions(QWidget& window, QAbstractItemView& list1, CommandGroups& commands,
                WindowCommands own);

    // The button shows the action's text (also its accessible name) and
    // tooltip, follows its changes, and triggers it when clicked.
    static void showOn(QAbstractButton& button, QAction& action);

    QAction* load = nullptr;
    QAction* save = nullptr;
    QAction* scan = nullptr;
    QAction* sort = nullptr;
    QAction* shuffle = nullptr;
    QAction* play = nullptr;
    QAction* setup = nullptr;
    QAction* about = nullptr;
    QAction* exit = nullptr;
    QAction* addFile = nullptr;
    QAction* addAll = nullptr;
    QAction* remove = nullptr;
    QAction* clear = nullptr;
    QAction* resize = nullptr;
    QAction* playEntry = nullptr;
    QAction* moveUp = nullptr;
    QAction* moveDown = nullptr;
    QAction* editTag = nullptr;
    QAction* undo = nullptr;
    QAction* redo = nullptr;
    QAction* copyList = nullptr;

    // While a copy of the list runs, no action may change the list.
    void setListLocked(bool locked);

private:
    // Where an action's keys work.
    struct Keys {
        QList<QKeySequence> keys;
        QWidget* scope = nullptr;
        Qt::ShortcutContext context = Qt::WindowShortcut;
    };

    QAction* declare(const char* name, const QString& text, const QString& tooltip,
                     const Keys& keys, std::function<void()> run);
    void showHistory();
    void activateEntry();

    QWidget& m_window; // owns the actions, so tests find them under it
    QAbstractItemView& m_list1;
    CommandGroups& m_commands;
};
