#include "platform/DriveList.h"

#include "files/PathConversion.h"
#include "text/ShownText.h"

#include <QAbstractItemView>
#include <QDir>
#include <QEvent>
#include <QSignalBlocker>
#include <QStyledItemDelegate>

DriveList::DriveList(drives::DriveTable table, QWidget* parent)
    : QComboBox(parent)
    , m_table(std::move(table))
{
    for (const drives::Drive& drive : m_table.drives())
        addItem(shownText(drives::displayName(drive), kWholeText), QChar::fromLatin1(drive.letter));
    const QByteArray cwd = pathBytes(QDir::currentPath());
    if (const drives::Drive* current = m_table.driveHolding(stdBytes(cwd))) {
        const QSignalBlocker quiet(this);
        setCurrentIndex(findData(QChar::fromLatin1(current->letter)));
    }
}

void DriveList::showPopup()
{
    if (!m_popupMade)
        makePopup();
    QComboBox::showPopup();
}

// Made when first opened: the pop-up's list is a good part of the window's start.
void DriveList::makePopup()
{
    m_popupMade = true;
    // Drawn as a list in the view's colours, where a style may draw it as a
    // menu in the desktop's.
    setItemDelegate(new QStyledItemDelegate(this));
    colourPopup();
}

void DriveList::changeEvent(QEvent* event)
{
    QComboBox::changeEvent(event);
    // The box hands its pop-up the desktop's menu colours on each change of its own.
    if (m_popupMade &&
        (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange))
        colourPopup();
}

void DriveList::colourPopup()
{
    view()->setPalette(palette());
    if (QWidget* popup = view()->parentWidget())
        popup->setPalette(palette());
}

bool DriveList::selectDrive(char letter)
{
    const auto drive = m_table.open(letter);
    if (!drive)
        return false;
    setCurrentIndex(findData(QChar::fromLatin1(drive->letter)));
    return true;
}

char DriveList::currentLetter() const
{
    const QVariant letter = currentData();
    return letter.isValid() ? letter.toChar().toLatin1() : char(0);
}

drives::DriveTable cadenzoDriveTable()
{
    return drives::DriveTable::load(drives::overrideDirFor("cadenzo"));
}
