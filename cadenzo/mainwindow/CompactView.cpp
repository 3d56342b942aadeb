#include "mainwindow/CompactView.h"

#include "platform/Twips.h"

#include <QAbstractButton>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace {

QWidget* child(QWidget& window, const char* name)
{
    auto* found = window.findChild<QWidget*>(QString::fromLatin1(name));
    Q_ASSERT_X(found, "CompactView", name);
    return found;
}

} // namespace

CompactView::CompactView(QWidget& window)
    : QObject(&window)
    , m_list1(child(window, "List1"))
    , m_resize(qobject_cast<QAbstractButton*>(child(window, "resizebut1")))
{
    for (const char* name :
         {"File1", "Dir1", "Drive1", "addbut1", "addall1", "clearbut1", "removebut1"})
        m_browserControls.append(child(window, name));
    m_list1->setProperty("Tag", u"0"_s);
    connect(m_resize, &QAbstractButton::clicked, this, &CompactView::toggle);
}

void CompactView::toggle()
{
    bool isNumber = false;
    const int tag = m_list1->property("Tag").toString().trimmed().toInt(&isNumber);
    if (isNumber && tag == 0)
        show(true);
    else if (isNumber && tag == 1)
        show(false);
}

void CompactView::show(bool compact)
{
    // The playlist's right edge stays at 8775 twips; resizebut1 stays at its lower left corner.
    const int left = fromTwips(compact ? 120 : 4200);
    const int width = fromTwips(compact ? 8655 : 4575);
    m_list1->setProperty("Tag", compact ? u"1"_s : u"0"_s);
    for (QWidget* control : m_browserControls)
        control->setVisible(!compact);
    m_list1->setGeometry(left, m_list1->y(), width, m_list1->height());
    m_resize->move(left, m_resize->y());
    m_resize->setText(compact ? u"--->"_s : u"<---"_s);
    m_resize->setAccessibleName(m_resize->text());
}
