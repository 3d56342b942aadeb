#pragma once

#include <QList>
#include <QObject>

class QAbstractButton;
class QAction;
class QWidget;
struct MainControls;

// resizebut1's two views of the main window: the full view as designed, and a
// compact view that shows only the playlist (with the top row of buttons). It
// starts full.
class CompactView : public QObject {
    Q_OBJECT

public:
    // `resize` is resizebut1's action, named after the view it leads to.
    CompactView(const MainControls& controls, QAction& resize);

    // Switches to the other view.
    void toggle();

private:
    void show(bool compact);

    QWidget* m_list1 = nullptr;
    QAbstractButton* m_resize = nullptr;
    QAction& m_resizeAction;
    QList<QWidget*> m_browserControls; // hidden in the compact view
    bool m_compact = false;
};
