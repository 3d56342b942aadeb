/*
 * Switches the main window between its two views by hiding or showing the browser controls and
 * moving the playlist's left edge.
 */
#include "mainwindow/CompactView.h"

#include "mainwindow/MainControls.h"
#include "platform/DriveList.h"
#include "platform/Twips.h"

#include <QAction>
#include <QListView>
#include <QListWidget>
#include <QPushButton>

CompactView::CompactView(const MainControls& controls, QAction& resize)
    : m_list1(controls.List1)
    , m_resize(controls.resizebut1)
    , m_resizeAction(resize)
    , m_browserControls{controls.File1,   controls.Dir1,      controls.Drive1,    controls.addbut1,
                        controls.addall1, controls.clearbut1, controls.removebut1}
{
}

void CompactView::toggle()
{
    show(!m_compact);
}

void CompactView::show(bool compact)
{
    // The playlist's right edge stays at 8775 twips; resizebut1 stays at its lower left corner.
    const int left = fromTwips(compact ? 120 : 4200);
    // 120 + 8655 and 4200 + 4575 both make 8775, so a new left edge needs a new width as well.
    const int width = fromTwips(compact ? 8655 : 4575);
    m_compact = compact;
    for (QWidget* control : m_browserControls)
        control->setVisible(!compact);
    m_list1->setGeometry(left, m_list1->y(), width, m_list1->height());
    m_resize->move(left, m_resize->y());
    // Only the action is renamed; a button tied to it by MainActions::showOn follows through the
    // action's changed signal.
    m_resizeAction.setText(compact ? tr("--->") : tr("<---"));
}
