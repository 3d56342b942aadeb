#include "mainwindow/Shortcuts.h"

#include "mainwindow/MainControls.h"
#include "mainwindow/PlaylistMenu.h"
#include "platform/DriveList.h"

#include <QAction>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>

using namespace Qt::StringLiterals;

namespace {

// The buttons along the top, then the way a file goes: drive, folder, file,
// into the playlist, and out of it again.
void setTabOrder(const MainControls& c)
{
    const QList<QWidget*> order = {
        c.loadbut1,  c.savebut1,  c.scanbut1,  c.sortbut1,   c.shufflebut1, c.playbut1,
        c.setupbut1, c.aboutbut1, c.closebut1, c.Drive1,     c.Dir1,        c.File1,
        c.addbut1,   c.addall1,   c.List1,     c.removebut1, c.clearbut1,   c.resizebut1};
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

} // namespace

Shortcuts::Shortcuts(QWidget& window, const MainControls& controls, PlaylistMenu& menu)
    : m_list1(*controls.List1)
{
    pressOnKey(Qt::CTRL | Qt::Key_O, *controls.loadbut1, window, Qt::WindowShortcut);
    pressOnKey(Qt::CTRL | Qt::Key_S, *controls.savebut1, window, Qt::WindowShortcut);
    pressOnKey(Qt::CTRL | Qt::Key_Q, *controls.closebut1, window, Qt::WindowShortcut);
    pressOnKey(QKeySequence(Qt::Key_Delete), *controls.removebut1, m_list1, Qt::WidgetShortcut);

    triggerOnKey(Qt::CTRL | Qt::Key_E, "tagEditorKey", menu.tagEditorAction(), window);
    // Window-wide, as in other editors; a text box would take its own first.
    triggerOnKey(Qt::CTRL | Qt::Key_Z, "undoKey", menu.undoAction(), window);
    triggerOnKey(Qt::CTRL | Qt::SHIFT | Qt::Key_Z, "redoKey", menu.redoAction(), window);
    triggerOnKey(Qt::CTRL | Qt::Key_Y, "redoOtherKey", menu.redoAction(), window);

    for (const auto& [key, pressed] : {std::pair{Qt::Key_Up, &Shortcuts::moveUpPressed},
                                       std::pair{Qt::Key_Down, &Shortcuts::moveDownPressed}}) {
        auto* move = new QShortcut(Qt::ALT | key, &m_list1, nullptr, nullptr, Qt::WidgetShortcut);
        connect(move, &QShortcut::activated, this, pressed);
    }

    for (const int key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* enter =
            new QShortcut(QKeySequence(key), &m_list1, nullptr, nullptr, Qt::WidgetShortcut);
        connect(enter, &QShortcut::activated, this, &Shortcuts::activateEntry);
    }
    // File1 and Dir1 take Enter as their double-click themselves (item activation).
    setTabOrder(controls);
}

void Shortcuts::pressOnKey(QKeySequence key, QAbstractButton& button, QWidget& scope,
                           Qt::ShortcutContext context)
{
    auto* shortcut = new QShortcut(key, &scope, nullptr, nullptr, context);
    shortcut->setObjectName(button.objectName() + u"Key"_s);
    connect(shortcut, &QShortcut::activated, &button, &QAbstractButton::click);
}

void Shortcuts::triggerOnKey(QKeySequence key, const char* name, QAction& action, QWidget& window)
{
    auto* shortcut = new QShortcut(key, &window, nullptr, nullptr, Qt::WindowShortcut);
    shortcut->setObjectName(QString::fromLatin1(name));
    connect(shortcut, &QShortcut::activated, &action, &QAction::trigger);
}

// The entry with the keyboard focus is selected, as the click before a
// double-click selects it, and then played as a double-click plays it.
void Shortcuts::activateEntry()
{
    const QModelIndex entry = m_list1.currentIndex();
    if (!entry.isValid())
        return;
    m_list1.selectionModel()->select(entry, QItemSelectionModel::ClearAndSelect);
    emit entryActivated();
}
