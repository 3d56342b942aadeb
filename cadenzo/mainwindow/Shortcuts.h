#pragma once

#include <QKeySequence>
#include <QObject>

class QAbstractItemView;
class QWidget;

// The main window's keys. Each does what the button or double-click it stands
// for does by working that very control, so messages, flags and limits are
// the same. Window-wide keys act only while the window is the active one, so
// never while a modal dialog is open. Also puts Tab's order through the controls.
class Shortcuts : public QObject {
    Q_OBJECT

public:
    explicit Shortcuts(QWidget& window);

private:
    void pressOnKey(QKeySequence key, const char* button, QWidget& scope,
                    Qt::ShortcutContext context);
    void setTabOrder();
    void activateEntry();

    QWidget& m_window;
    QAbstractItemView* m_list1 = nullptr;
};
