#include "DriveList.h"

#include <QDir>
#include <QFile>
#include <QSignalBlocker>

DriveList::DriveList(drives::DriveTable table, QWidget* parent)
    : QComboBox(parent)
    , m_table(std::move(table))
{
    for (const drives::Drive& drive : m_table.drives())
        addItem(QString::fromUtf8(drives::displayName(drive)), QChar::fromLatin1(drive.letter));
    const QByteArray cwd = QFile::encodeName(QDir::currentPath());
    if (const drives::Drive* current = m_table.driveHolding(cwd.toStdString())) {
        const QSignalBlocker quiet(this);
        setCurrentIndex(findData(QChar::fromLatin1(current->letter)));
    }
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

std::optional<drives::Drive> DriveList::currentDrive() const
{
    if (const drives::Drive* drive = m_table.find(currentLetter()))
        return *drive;
    return std::nullopt;
}

drives::DriveTable cadenzoDriveTable()
{
    return drives::DriveTable::load(drives::overrideDirFor("cadenzo"));
}
