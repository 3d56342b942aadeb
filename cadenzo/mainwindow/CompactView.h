#pragma once

#include <QList>
#include <QObject>

class QAbstractButton;
class QWidget;

// resizebut1's two views of the main window: the full view as designed, and a
// compact view that shows only the playlist (with the top row of buttons). The
// view is kept in List1's Tag, "0" for full and "1" for compact, and starts full.
class CompactView : public QObject {
    Q_OBJECT

public:
    // Works on the controls of `window` by their designed names.
    explicit CompactView(QWidget& window);

    // Switches to the other view; a Tag other than "0" or "1" changes nothing.
    void toggle();

private:
    void show(bool compact);

    QWidget* m_list1 = nullptr;
    QAbstractButton* m_resize = nullptr;
    QList<QWidget*> m_browserControls; // hidden in the compact view
};
