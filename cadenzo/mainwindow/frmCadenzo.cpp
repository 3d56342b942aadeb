#include "mainwindow/frmCadenzo.h"

#include "commands/AbsolutePaths.h"
#include "commands/Startup.h"
#include "dialogs/frmcopy.h"
#include "dialogs/frmsetup.h"
#include "dialogs/frmtag.h"
#include "files/PathConversion.h"
#include "mainwindow/CommandGroups.h"
#include "mainwindow/FileBrowser.h"
#include "mainwindow/MainActions.h"
#include "mainwindow/MainControls.h"
#include "mainwindow/PlaylistDelegate.h"
#include "mainwindow/PlaylistDrop.h"
#include "mainwindow/PlaylistMenu.h"
#include "mainwindow/ScanProgressBar.h"
#include "mainwindow/WindowChrome.h"
#include "platform/DriveList.h"
#include "platform/Look.h"
#include "platform/OwnWindow.h"
#include "platform/TitleArtwork.h"
#include "platform/Twips.h"
#include "seams/SingleInstance.h"

#include <QCloseEvent>
#include <QFile>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>

using namespace Qt::StringLiterals;

frmCadenzo::frmCadenzo(Services services, SingleInstance& instance, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
    , m_services(services)
    , m_instance(instance)
    , m_drives(cadenzoDriveTable())
{
    buildOwnWindow(*this, {"frmCadenzo", tr("Cadenzo"), {8940, 6765}, 8.25, u"background.svg"_s});
    buildControls();
    makeCommands();
    declareActions();
    showActions();
    wireBrowser();
    wireLists();
}

frmCadenzo::~frmCadenzo() = default;

void frmCadenzo::makeCommands()
{
    m_context = std::make_unique<CommandContext>(
        CommandContext{m_playlist, m_document, m_pendingFile, m_settings, m_services.dialogs,
                       m_caption, m_navigation, *m_scanProgress, m_walks});
    m_tagEditor = std::make_unique<TagEditorDialog>(m_services.dialogs, *this);
    m_copyDialogs = std::make_unique<DeviceCopyDialogs>(
        m_services.dialogs, *this, [this](bool locked) { setListLocked(locked); });
    m_commands = std::make_unique<CommandGroups>(*m_context, m_random, m_starter, *m_tagEditor,
                                                 *m_copyDialogs);
}

// The button shows its action's caption and tooltip once the actions are declared.
QPushButton* frmCadenzo::addButton(const char* name, const QRect& place, const QColor& highlight)
{
    auto* button = placed(new QPushButton(this), name, place);
    button->setAutoDefault(false);
    look::styleButton(*button, highlight);
    return button;
}

namespace {

// The buttons along the top, then the way a file goes: drive, folder, file,
// into the playlist, and out of it again.
void orderTabs(const MainControls& c)
{
    const QList<QWidget*> order = {
        c.loadbut1,  c.savebut1,  c.scanbut1,  c.sortbut1,   c.shufflebut1, c.playbut1,
        c.setupbut1, c.aboutbut1, c.closebut1, c.Drive1,     c.Dir1,        c.File1,
        c.addbut1,   c.addall1,   c.List1,     c.removebut1, c.clearbut1,   c.resizebut1};
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

} // namespace

void frmCadenzo::buildControls()
{
    MainControls& c = m_controls;
    c.Image1 = addTitleArtwork(*this, twipRect(-840, -240, 7500, 1500));

    using look::kBrightGreen, look::kGreen, look::kDefaultHighlight;
    const int top = 840, w = 735, h = 615;
    c.loadbut1 = addButton("loadbut1", twipRect(240, top, w, h), kBrightGreen);
    c.savebut1 = addButton("savebut1", twipRect(1200, top, w, h), kBrightGreen);
    c.scanbut1 = addButton("scanbut1", twipRect(2160, top, w, h), kGreen);
    c.sortbut1 = addButton("sortbut1", twipRect(3120, top, w, h), kDefaultHighlight);
    c.shufflebut1 = addButton("shufflebut1", twipRect(4080, top, w, h), kDefaultHighlight);
    c.playbut1 = addButton("playbut1", twipRect(5040, top, w, h), kBrightGreen);
    c.setupbut1 = addButton("setupbut1", twipRect(6000, top, w, h), kGreen);
    c.aboutbut1 = addButton("aboutbut1", twipRect(6960, top, w, h), kGreen);
    c.closebut1 = addButton("closebut1", twipRect(7920, top, w, h), kGreen);

    c.AXProgress1 = placed(new QProgressBar(this), "AXProgress1", twipRect(5880, 240, 2850, 495));
    c.AXProgress1->hide();
    m_scanProgress = std::make_unique<ScanProgressBar>(*c.AXProgress1);

    c.File1 = placed(new QListWidget(this), "File1", twipRect(120, 1560, 3975, 1980));
    c.File1->setAccessibleName(tr("MP3 files"));
    // One line per file: "->>" moves the selection through thousands without measuring each.
    c.File1->setUniformItemSizes(true);

    c.addbut1 = addButton("addbut1", twipRect(240, 3600, 375, 255), kDefaultHighlight);
    c.addall1 = addButton("addall1", twipRect(840, 3600, 375, 255), kDefaultHighlight);
    c.removebut1 = addButton("removebut1", twipRect(3000, 3600, 375, 255), kDefaultHighlight);
    c.clearbut1 = addButton("clearbut1", twipRect(3600, 3600, 375, 255), kDefaultHighlight);

    c.Dir1 = placed(new QListWidget(this), "Dir1", twipRect(120, 3960, 3975, 2115));
    c.Dir1->setAccessibleName(tr("Folders"));
    c.Drive1 = placed(new DriveList(m_drives, this), "Drive1", twipRect(120, 6120, 3975, 315));
    c.Drive1->setAccessibleName(tr("Drives"));
    // Windows paths in playlists name files through the same drives.
    m_playlist.setDriveTable(m_drives);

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

    c.resizebut1 = addButton("resizebut1", twipRect(4200, 6480, 375, 255), kDefaultHighlight);

    for (QWidget* list : std::initializer_list<QWidget*>{c.File1, c.Dir1, c.Drive1, c.List1})
        look::styleWhiteOnBlack(*list);
    orderTabs(c);

    m_browser = new FileBrowser(*c.Drive1, *c.Dir1, *c.File1, this);
}

void frmCadenzo::declareActions()
{
    m_actions = std::make_unique<MainActions>(
        *this, *m_controls.List1, *m_commands,
        WindowCommands{.openSetup = [this] { openSetup(); },
                       .showAbout = [this] { m_chrome->showAbout(); },
                       .toggleView = [this] { m_chrome->toggleView(); },
                       .close = [this] { close(); }});
}

// Each control or menu item that shows an action; the keys are bound in MainActions.
void frmCadenzo::showActions()
{
    const MainControls& c = m_controls;
    MainActions& a = *m_actions;
    for (const auto& [button, action] : {
             std::pair{c.loadbut1, a.load},
             {c.savebut1, a.save},
             {c.scanbut1, a.scan},
             {c.sortbut1, a.sort},
             {c.shufflebut1, a.shuffle},
             {c.playbut1, a.play},
             {c.setupbut1, a.setup},
             {c.aboutbut1, a.about},
             {c.closebut1, a.exit},
             {c.addbut1, a.addFile},
             {c.addall1, a.addAll},
             {c.removebut1, a.remove},
             {c.clearbut1, a.clear},
             {c.resizebut1, a.resize},
         })
        MainActions::showOn(*button, *action);
    m_chrome = std::make_unique<WindowChrome>(*this, c, *a.resize, m_services.dialogs);
    m_playlistMenu =
        std::make_unique<PlaylistMenu>(*c.List1, m_playlist, *this, *a.editTag, *a.undo, *a.redo);
    QMenu& menu = m_playlistMenu->menu();
    menu.addSeparator();
    menu.addAction(a.copyList);
    a.copyList->setParent(&menu);
}

// The browser's lists show what the navigation tells them; what the user does
// there goes to the navigation, a file picked or activated to the edit commands.
void frmCadenzo::wireBrowser()
{
    BrowserNavigation& navigation = m_navigation;
    connect(&navigation, &BrowserNavigation::folderListed, m_browser, &FileBrowser::showRows);
    connect(&navigation, &BrowserNavigation::driveShown, m_browser, &FileBrowser::showDriveLetter);
    connect(&navigation, &BrowserNavigation::pickShown, m_browser, &FileBrowser::showFileRow);
    connect(m_browser, &FileBrowser::driveChosen, &navigation, &BrowserNavigation::chooseDrive);
    connect(m_browser, &FileBrowser::folderOpened, &navigation, &BrowserNavigation::openFolderRow);
    EditCommands& edit = m_commands->edit;
    connect(m_browser, &FileBrowser::filePicked, this,
            [&edit, &navigation](int row) { edit.pickFile(navigation.filePath(row)); });
    // A double-click, or Enter on a file: the file is picked, then added.
    connect(m_browser, &FileBrowser::fileActivated, this, [this, &edit, &navigation](int row) {
        if (m_commands->copies.isCopying())
            return;
        edit.pickFile(navigation.filePath(row));
        edit.addDoubleClickedFile();
    });
}

// What the playlist does itself: double-clicks and drops.
void frmCadenzo::wireLists()
{
    const MainControls& c = m_controls;
    // Enter on an entry is the action playEntry, which plays it the same way.
    PlaybackCommands& playback = m_commands->playback;
    connect(c.List1, &QListView::doubleClicked, this, [&playback] { playback.playSelected(); });
    m_playlistDrop = std::make_unique<PlaylistDrop>(
        *c.List1, m_playlist,
        [this](const QList<QByteArray>& paths) { m_commands->edit.addDroppedPaths(paths); },
        [this](const QList<int>& positions, int destination) {
            m_commands->reorder.moveEntries(positions, destination);
        });
}

bool frmCadenzo::load()
{
    return Startup(
               *m_context, m_instance, m_services.end,
               [this] { return frmsetup::run(m_services, nullptr) == frmsetup::Outcome::Closed; })
        .run();
}

void frmCadenzo::showCentred()
{
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    show();
}

void frmCadenzo::openFiles(const QList<QByteArray>& paths)
{
    if (!m_commands->copies.isCopying())
        m_commands->documents.openNamedFiles(paths, currentFolder());
}

void frmCadenzo::openSetup()
{
    frmsetup::run(m_services, this);
}

// The list stays to be looked at, scrolled and played while a copy of it runs.
void frmCadenzo::setListLocked(bool locked)
{
    m_actions->setListLocked(locked);
    m_controls.List1->viewport()->setAcceptDrops(!locked);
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
