#include "mainwindow/frmCadenzo.h"

#include "commands/AbsolutePaths.h"
#include "commands/DocumentCommands.h"
#include "commands/EditCommands.h"
#include "commands/HistoryCommands.h"
#include "commands/PlaybackCommands.h"
#include "commands/ReorderCommands.h"
#include "commands/Startup.h"
#include "commands/TagCommands.h"
#include "dialogs/frmsetup.h"
#include "dialogs/frmtag.h"
#include "files/PathConversion.h"
#include "mainwindow/FileBrowser.h"
#include "mainwindow/MainControls.h"
#include "mainwindow/PlaylistDelegate.h"
#include "mainwindow/PlaylistDrop.h"
#include "mainwindow/PlaylistMenu.h"
#include "mainwindow/ScanProgressBar.h"
#include "mainwindow/Shortcuts.h"
#include "mainwindow/WindowChrome.h"
#include "platform/DriveList.h"
#include "platform/Look.h"
#include "platform/OwnWindow.h"
#include "platform/TitleArtwork.h"
#include "platform/Twips.h"
#include "seams/SingleInstance.h"

#include <QAction>
#include <QCloseEvent>
#include <QFile>
#include <QListView>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>

using namespace Qt::StringLiterals;

frmCadenzo::frmCadenzo(Services services, SingleInstance& instance, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
    , m_services(services)
    , m_instance(instance)
{
    buildOwnWindow(*this, {"frmCadenzo", tr("Cadenzo"), {8940, 6765}, 8.25, u"background.svg"_s});
    buildControls();
    makeCommands();
    wireCommands();
}

frmCadenzo::~frmCadenzo() = default;

// One object per group of user actions, each on the same context.
struct frmCadenzo::Commands {
    Commands(CommandContext& context, RandomSource& random, PlayerStarter& starter,
             TagEditorView& tagEditor)
        : edit(context)
        , reorder(context, random)
        , documents(context)
        , playback(context, starter)
        , history(context)
        , tags(context, tagEditor)
    {
    }
    EditCommands edit;
    ReorderCommands reorder;
    DocumentCommands documents;
    PlaybackCommands playback;
    HistoryCommands history;
    TagCommands tags;
};

void frmCadenzo::makeCommands()
{
    m_context = std::make_unique<CommandContext>(
        CommandContext{m_playlist, m_document, m_pendingFile, m_settings, m_services.dialogs, *this,
                       *m_browser, *m_scanProgress, m_walks});
    m_tagEditor = std::make_unique<TagEditorDialog>(m_services.dialogs, *this);
    m_commands = std::make_unique<Commands>(*m_context, m_random, m_starter, *m_tagEditor);
}

QPushButton* frmCadenzo::addButton(const char* name, const QString& caption, const QRect& place,
                                   const QString& tooltip, const QColor& highlight)
{
    auto* button = placed(new QPushButton(caption, this), name, place);
    button->setToolTip(tooltip);
    button->setAutoDefault(false);
    look::styleButton(*button, highlight);
    return button;
}

void frmCadenzo::buildControls()
{
    MainControls& c = m_controls;
    c.Image1 = addTitleArtwork(*this, twipRect(-840, -240, 7500, 1500));

    using look::kBrightGreen, look::kGreen, look::kDefaultHighlight;
    const int top = 840, w = 735, h = 615;
    c.loadbut1 = addButton("loadbut1", tr("Load"), twipRect(240, top, w, h),
                           tr("Loads PlayList Files"), kBrightGreen);
    c.savebut1 = addButton("savebut1", tr("Save"), twipRect(1200, top, w, h),
                           tr("Saves the Selected Files as PlayList"), kBrightGreen);
    c.scanbut1 = addButton("scanbut1", tr("Scan"), twipRect(2160, top, w, h),
                           tr("Scans Selected Drives for MP3 Files"), kGreen);
    c.sortbut1 = addButton("sortbut1", tr("Sort"), twipRect(3120, top, w, h),
                           tr("Sorts the Files Selected Files in the List"), kDefaultHighlight);
    c.shufflebut1 = addButton("shufflebut1", tr("Shuffle"), twipRect(4080, top, w, h),
                              tr("Shuffles the Files Selected in the List"), kDefaultHighlight);
    c.playbut1 = addButton("playbut1", tr("Play"), twipRect(5040, top, w, h),
                           tr("Plays the Selected Files in the List"), kBrightGreen);
    c.setupbut1 = addButton("setupbut1", tr("Setup"), twipRect(6000, top, w, h),
                            tr("Change the Settings of the Program"), kGreen);
    c.aboutbut1 = addButton("aboutbut1", tr("About"), twipRect(6960, top, w, h),
                            tr("Know about the Author and the Program"), kGreen);
    c.closebut1 = addButton("closebut1", tr("Exit"), twipRect(7920, top, w, h),
                            tr("Exit the Program"), kGreen);

    c.AXProgress1 = placed(new QProgressBar(this), "AXProgress1", twipRect(5880, 240, 2850, 495));
    c.AXProgress1->hide();
    m_scanProgress = std::make_unique<ScanProgressBar>(*c.AXProgress1);

    c.File1 = placed(new QListWidget(this), "File1", twipRect(120, 1560, 3975, 1980));
    c.File1->setAccessibleName(tr("MP3 files"));
    // One line per file: "->>" moves the selection through thousands without measuring each.
    c.File1->setUniformItemSizes(true);

    c.addbut1 = addButton("addbut1", tr("->"), twipRect(240, 3600, 375, 255),
                          tr("Add Currently Selected File To The  PlayList"), kDefaultHighlight);
    c.addall1 = addButton("addall1", tr("->>"), twipRect(840, 3600, 375, 255),
                          tr("Add All The Files To The PlayList"), kDefaultHighlight);
    c.removebut1 =
        addButton("removebut1", tr("<-"), twipRect(3000, 3600, 375, 255),
                  tr("Remove Currently Selected File From The PlayList"), kDefaultHighlight);
    c.clearbut1 = addButton("clearbut1", tr("<<-"), twipRect(3600, 3600, 375, 255),
                            tr("Remove All The Files From The PlayList"), kDefaultHighlight);

    c.Dir1 = placed(new QListWidget(this), "Dir1", twipRect(120, 3960, 3975, 2115));
    c.Dir1->setAccessibleName(tr("Folders"));
    c.Drive1 =
        placed(new DriveList(cadenzoDriveTable(), this), "Drive1", twipRect(120, 6120, 3975, 315));
    c.Drive1->setAccessibleName(tr("Drives"));
    // Windows paths in playlists name files through the same drives.
    m_playlist.setDriveTable(c.Drive1->table());

    c.List1 = placed(new QListView(this), "List1", twipRect(4200, 1560, 4575, 4905));
    c.List1->setModel(&m_playlist);
    c.List1->setSelectionModel(m_playlist.selectionModel());
    c.List1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Its entries are dragged to move them; PlaylistDrop takes every drop.
    c.List1->setDragEnabled(true);
    c.List1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    c.List1->setUniformItemSizes(true);
    c.List1->setItemDelegate(new PlaylistDelegate(c.List1));
    c.List1->setAccessibleName(tr("PlayList"));

    c.resizebut1 =
        addButton("resizebut1", tr("<---"), twipRect(4200, 6480, 375, 255), {}, kDefaultHighlight);

    for (QWidget* list : std::initializer_list<QWidget*>{c.File1, c.Dir1, c.Drive1, c.List1})
        look::styleWhiteOnBlack(*list);

    m_browser = new FileBrowser(*c.Drive1, *c.Dir1, *c.File1, m_services.dialogs, this);

    connect(c.closebut1, &QPushButton::clicked, this, &QWidget::close);
    connect(c.setupbut1, &QPushButton::clicked, this, &frmCadenzo::openSetup);
    m_chrome = std::make_unique<WindowChrome>(*this, c, m_services.dialogs);
    m_playlistMenu = std::make_unique<PlaylistMenu>(*c.List1, m_playlist, *this);
    m_playlistDrop = std::make_unique<PlaylistDrop>(
        *c.List1, m_playlist,
        [this](const QList<QByteArray>& paths) { m_commands->edit.addDroppedPaths(paths); },
        [this](const QList<int>& positions, int destination) {
            m_commands->reorder.moveEntries(positions, destination);
        });
    m_shortcuts = std::make_unique<Shortcuts>(*this, c, *m_playlistMenu);
}

void frmCadenzo::onClick(QPushButton* button, std::function<void()> command)
{
    connect(button, &QPushButton::clicked, this, std::move(command));
}

void frmCadenzo::wireCommands()
{
    const MainControls& c = m_controls;
    EditCommands& edit = m_commands->edit;
    ReorderCommands& reorder = m_commands->reorder;
    DocumentCommands& documents = m_commands->documents;
    PlaybackCommands& playback = m_commands->playback;
    HistoryCommands& history = m_commands->history;
    TagCommands& tags = m_commands->tags;
    connect(m_browser, &FileBrowser::filePicked, this,
            [&edit](const QByteArray& path) { edit.pickFile(path); });
    // A double-click, or Enter on a file: the file is picked, then added.
    connect(c.File1, &QListWidget::itemActivated, this, [this, &edit](QListWidgetItem* item) {
        edit.pickFile(m_browser->fileAt(item));
        edit.addDoubleClickedFile();
    });
    onClick(c.addbut1, [&edit] { edit.addPendingFile(); });
    onClick(c.addall1, [&edit] { edit.addAllFiles(); });
    onClick(c.removebut1, [&edit] { edit.removeSelectedEntries(); });
    onClick(c.sortbut1, [&reorder] { reorder.sortPlaylist(); });
    onClick(c.shufflebut1, [&reorder] { reorder.shufflePlaylist(); });
    onClick(c.loadbut1, [&documents] { documents.load(); });
    onClick(c.savebut1, [&documents] { documents.save(); });
    onClick(c.clearbut1, [&documents] { documents.clear(); });
    onClick(c.scanbut1, [&documents] { documents.scan(); });
    onClick(c.playbut1, [&playback] { playback.play(); });
    // Enter on an entry plays it as a double-click does.
    connect(c.List1, &QListView::doubleClicked, this, [&playback] { playback.playSelected(); });
    connect(m_shortcuts.get(), &Shortcuts::entryActivated, this,
            [&playback] { playback.playSelected(); });
    connect(m_shortcuts.get(), &Shortcuts::moveUpPressed, this,
            [&reorder] { reorder.moveSelectedUp(); });
    connect(m_shortcuts.get(), &Shortcuts::moveDownPressed, this,
            [&reorder] { reorder.moveSelectedDown(); });
    connect(&m_playlistMenu->undoAction(), &QAction::triggered, this,
            [&history] { history.undo(); });
    connect(&m_playlistMenu->redoAction(), &QAction::triggered, this,
            [&history] { history.redo(); });
    connect(&m_playlistMenu->tagEditorAction(), &QAction::triggered, this,
            [&tags] { tags.editTag(); });
}

bool frmCadenzo::load()
{
    return Startup(
               *m_context, m_instance, m_services.end, m_browser->navigation(),
               [this] { return frmsetup::run(m_services, nullptr) == frmsetup::Outcome::Closed; })
        .run();
}

QString frmCadenzo::title() const
{
    return windowTitle();
}

void frmCadenzo::setTitle(const QString& title)
{
    setWindowTitle(title);
}

void frmCadenzo::showCentred()
{
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    show();
}

void frmCadenzo::openFiles(const QList<QByteArray>& paths)
{
    m_commands->documents.openNamedFiles(paths, currentFolder());
}

void frmCadenzo::openSetup()
{
    frmsetup::run(m_services, this);
}

bool frmCadenzo::event(QEvent* event)
{
    // Files may have come or gone while another window was in front.
    if (event->type() == QEvent::WindowActivate)
        m_missingFiles.checkAll();
    return QWidget::event(event);
}

void frmCadenzo::closeEvent(QCloseEvent* event)
{
    // A Scan or a drop held up by a folder that never answers ends with the window.
    m_walks.abandon();
    unload();
    event->accept();
}

void frmCadenzo::unload()
{
    // Nothing to say when it is missing or cannot go.
    QFile::remove(qtPath(PlaybackCommands::temporaryPlaylist()));
}
