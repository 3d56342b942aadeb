#pragma once

#include <QKeySequence>
#include <QObject>

class QAbstractButton;
class QAbstractItemView;
class QAction;
class QWidget;
struct MainControls;

// Every key of the main window. Each does what the button, double-click or
// menu item it stands for does by working that very control, so messages,
// flags and limits are the same. Window-wide keys act only while the window is
// the active one, so never while a modal dialog is open. Also puts Tab's order
// through the controls.
class Shortcuts : public QObject {
    Q_OBJECT

public:
    // `tagEditor` is the playlist menu's item, which Ctrl+E triggers.
    Shortcuts(QWidget& window, const MainControls& controls, QAction& tagEditor);

signals:
    // Enter on a playlist entry, which is then the selected one: whoever plays
    // a double-clicked entry plays this one the same way.
    void entryActivated();

private:
    void pressOnKey(QKeySequence key, QAbstractButton& button, QWidget& scope,
                    Qt::ShortcutContext context);
    void activateEntry();

    QAbstractItemView& m_list1;
};
