#include "playlist/PlaylistDrag.h"

#include <QMimeData>
#include <QRandomGenerator>
#include <algorithm>
#include <array>
#include <atomic>

using namespace Qt::StringLiterals;

namespace {

const QString kDraggedRows = u"application/x-cadenzo-playlist-rows"_s;

// Drawn once from the system's random source and never written anywhere, so
// no other program can learn or guess it.
const QByteArray& processMark()
{
    static const QByteArray mark = [] {
        std::array<quint32, 4> words{};
        QRandomGenerator::system()->fillRange(words.data(), qsizetype(words.size()));
        return QByteArray(reinterpret_cast<const char*>(words.data()), sizeof(words)).toHex();
    }();
    return mark;
}

// This process and this playlist: entries dragged from another window or
// program are not ours to move.
QByteArray newDragMark()
{
    static std::atomic<quint64> made{0};
    return processMark() + '.' + QByteArray::number(++made);
}

// A drag of a playlist's own entries. The platform hands a drag of this
// process back as this very object, so the mark and the positions stay in
// memory: the data offered to other programs, which any program the pointer
// passes over may read and offer again, carries neither.
class DraggedEntries : public QMimeData {
public:
    DraggedEntries(QByteArray mark, QList<int> positions)
        : m_mark(std::move(mark))
        , m_positions(std::move(positions))
    {
        setData(kDraggedRows, {});
    }
    const QByteArray& playlistMark() const { return m_mark; }
    const QList<int>& positions() const { return m_positions; }

private:
    QByteArray m_mark;
    QList<int> m_positions;
};

} // namespace

PlaylistDrag::PlaylistDrag()
    : m_mark(newDragMark())
{
}

QStringList PlaylistDrag::mimeTypes()
{
    return {kDraggedRows};
}

QMimeData* PlaylistDrag::dataOf(QList<int> positions) const
{
    std::sort(positions.begin(), positions.end());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    return new DraggedEntries(m_mark, std::move(positions));
}

QList<int> PlaylistDrag::positionsIn(const QMimeData& data, int count) const
{
    // Nothing of the data is read: a file manager's drag may fetch it from its program.
    const auto* dragged = dynamic_cast<const DraggedEntries*>(&data);
    if (!dragged || dragged->playlistMark() != m_mark)
        return {};
    const QList<int>& positions = dragged->positions();
    // The entries may have gone since the drag began.
    if (positions.isEmpty() || positions.constLast() >= count)
        return {};
    return positions;
}
