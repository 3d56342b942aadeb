#include "mainwindow/Shortcuts.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QShortcut>

using namespace Qt::StringLiterals;

namespace {

template <typename T> T* child(const QWidget& window, const char* name)
{
    return window.findChild<T*>(QString::fromLatin1(name));
}

} // namespace

Shortcuts::Shortcuts(QWidget& window)
    : QObject(&window)
    , m_window(window)
    , m_list1(child<QAbstractItemView>(window, "List1"))
{
    pressOnKey(Qt::CTRL | Qt::Key_O, "loadbut1", window, Qt::WindowShortcut);
    pressOnKey(Qt::CTRL | Qt::Key_S, "savebut1", window, Qt::WindowShortcut);
    pressOnKey(Qt::CTRL | Qt::Key_Q, "closebut1", window, Qt::WindowShortcut);
    pressOnKey(QKeySequence(Qt::Key_Delete), "removebut1", *m_list1, Qt::WidgetShortcut);
    for (const int key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* enter =
            new QShortcut(QKeySequence(key), m_list1, nullptr, nullptr, Qt::WidgetShortcut);
        connect(enter, &QShortcut::activated, this, &Shortcuts::activateEntry);
    }
    // File1 and Dir1 take Enter as their double-click themselves (item activation).
    setTabOrder();
}

void Shortcuts::pressOnKey(QKeySequence key, const char* button, QWidget& scope,
                           Qt::ShortcutContext context)
{
    auto* target = child<QAbstractButton>(m_window, button);
    auto* shortcut = new QShortcut(key, &scope, nullptr, nullptr, context);
    shortcut->setObjectName(QString::fromLatin1(button) + u"Key"_s);
    connect(shortcut, &QShortcut::activated, target, &QAbstractButton::click);
}

// The entry with the keyboard focus is selected, as the click before a
// double-click selects it, and then double-clicked.
void Shortcuts::activateEntry()
{
    const QModelIndex entry = m_list1->currentIndex();
    if (!entry.isValid())
        return;
    m_list1->selectionModel()->select(entry, QItemSelectionModel::ClearAndSelect);
    emit m_list1->doubleClicked(entry);
}

// The buttons along the top, then the way a file goes: drive, folder, file,
// into the playlist, and out of it again.
void Shortcuts::setTabOrder()
{
    static const char* const order[] = {
        "loadbut1",  "savebut1",  "scanbut1",  "sortbut1",   "shufflebut1", "playbut1",
        "setupbut1", "aboutbut1", "closebut1", "Drive1",     "Dir1",        "File1",
        "addbut1",   "addall1",   "List1",     "removebut1", "clearbut1",   "resizebut1"};
    QWidget* previous = nullptr;
    for (const char* name : order) {
        QWidget* next = child<QWidget>(m_window, name);
        if (previous && next)
            QWidget::setTabOrder(previous, next);
        if (next)
            previous = next;
    }
}
