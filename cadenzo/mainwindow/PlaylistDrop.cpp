#include "mainwindow/PlaylistDrop.h"

#include "playlist/Playlist.h"
#include "text/DroppedPaths.h"

#include <QAbstractItemView>
#include <QDropEvent>
#include <QMimeData>
#include <QScrollBar>

using namespace Qt::StringLiterals;

namespace {

constexpr int kMarkerHeight = 2;
constexpr int kScrollInterval = 50; // ms between the steps of the scroll near an edge
constexpr int kSpeedUpTicks = 10;   // the steps grow by one row every so many

// The edge band where a held drag scrolls, as a part of the list's height.
int edgeBand(const QWidget& viewport)
{
    return std::max(1, viewport.height() / 8);
}

} // namespace

PlaylistDrop::PlaylistDrop(QAbstractItemView& list1, const Playlist& playlist, Append append,
                           Move move)
    : m_list1(list1)
    , m_playlist(playlist)
    , m_append(std::move(append))
    , m_move(std::move(move))
    , m_marker(new QWidget(list1.viewport()))
{
    list1.viewport()->setAcceptDrops(true);
    list1.viewport()->installEventFilter(this);

    m_marker->setObjectName(u"List1DropMarker"_s);
    m_marker->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_marker->setAutoFillBackground(true);
    QPalette palette = m_marker->palette();
    palette.setColor(QPalette::Window, list1.palette().color(QPalette::Text));
    m_marker->setPalette(palette);
    m_marker->hide();

    m_scroll.setInterval(kScrollInterval);
    connect(&m_scroll, &QTimer::timeout, this, &PlaylistDrop::scrollNearEdge);
}

bool PlaylistDrop::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::DragLeave)
        endDrag();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return QObject::eventFilter(watched, event);
    auto& drop = *static_cast<QDropEvent*>(event);
    const QList<int> positions = m_playlist.draggedPositions(*drop.mimeData());
    if (!positions.isEmpty())
        return takeEntries(drop, positions);
    readFiles(drop);
    return takeFiles(drop);
}

// A long list of URLs is read and parsed once when the drag enters, not on
// each move of the pointer (some platforms fetch it from the other program).
void PlaylistDrop::readFiles(const QDropEvent& drop)
{
    const QMimeData* data = drop.mimeData();
    if (drop.type() == QEvent::DragEnter || !m_files || m_filesOf != data) {
        m_files = droppedPaths(*data);
        m_filesOf = data;
    }
}

bool PlaylistDrop::takeEntries(QDropEvent& drop, const QList<int>& positions)
{
    drop.setDropAction(Qt::MoveAction);
    drop.accept();
    m_at = drop.position().toPoint();
    if (drop.type() != QEvent::Drop) {
        showMarker();
        const int band = edgeBand(*m_list1.viewport());
        const bool nearEdge = m_at.y() < band || m_at.y() >= m_list1.viewport()->height() - band;
        if (!nearEdge) {
            m_scroll.stop();
        } else if (!m_scroll.isActive()) {
            m_scrollTicks = 0;
            m_scroll.start();
        }
        return true;
    }
    endDrag();
    QMetaObject::invokeMethod(
        this, [this, positions, destination = landing(m_at)] { m_move(positions, destination); },
        Qt::QueuedConnection);
    return true;
}

bool PlaylistDrop::takeFiles(QDropEvent& drop)
{
    const QList<QByteArray> paths = *m_files;
    // The drop ends the drag: what it held is not kept for the next one.
    if (drop.type() == QEvent::Drop)
        m_files.reset();
    if (paths.isEmpty()) {
        drop.ignore();
        return true;
    }
    drop.setDropAction(Qt::CopyAction);
    drop.accept();
    if (drop.type() == QEvent::Drop)
        QMetaObject::invokeMethod(
            this, [this, paths] { m_append(paths); }, Qt::QueuedConnection);
    return true;
}

int PlaylistDrop::landing(QPoint at) const
{
    const QModelIndex under = m_list1.indexAt(at);
    if (under.isValid())
        return at.y() < m_list1.visualRect(under).center().y() ? under.row() : under.row() + 1;
    const int count = m_playlist.count();
    if (count > 0 && at.y() < m_list1.visualRect(m_playlist.index(0)).top())
        return 0;
    return count;
}

void PlaylistDrop::showMarker()
{
    const int position = landing(m_at);
    const int count = m_playlist.count();
    int y = 0;
    if (position < count)
        y = m_list1.visualRect(m_playlist.index(position)).top();
    else if (count > 0)
        y = m_list1.visualRect(m_playlist.index(count - 1)).bottom() + 1;
    m_marker->setGeometry(0, std::max(0, y - kMarkerHeight / 2), m_list1.viewport()->width(),
                          kMarkerHeight);
    m_marker->show();
    m_marker->raise();
}

void PlaylistDrop::endDrag()
{
    m_scroll.stop();
    m_marker->hide();
    m_files.reset();
}

// Faster the nearer the edge and the longer held, so a drag crosses a long list.
void PlaylistDrop::scrollNearEdge()
{
    const QWidget& viewport = *m_list1.viewport();
    const int band = edgeBand(viewport);
    const bool up = m_at.y() < viewport.height() / 2;
    const int depth =
        std::clamp(up ? band - m_at.y() : m_at.y() - (viewport.height() - band), 0, band);
    const int steps = (1 + 3 * depth / band) * (1 + m_scrollTicks++ / kSpeedUpTicks);
    QScrollBar& bar = *m_list1.verticalScrollBar();
    bar.setValue(bar.value() + (up ? -steps : steps) * bar.singleStep());
    showMarker();
}
