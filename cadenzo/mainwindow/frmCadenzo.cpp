#include "mainwindow/frmCadenzo.h"

#include "commands/DocumentCommands.h"
#include "commands/EditCommands.h"
#include "commands/NamedFiles.h"
#include "commands/PlaybackCommands.h"
#include "commands/ReorderCommands.h"
#include "commands/Startup.h"
#include "dialogs/frmsetup.h"
#include "mainwindow/FileBrowser.h"
#include "mainwindow/PlaylistDrop.h"
#include "mainwindow/PlaylistMenu.h"
#include "mainwindow/ScanProgressBar.h"
#include "mainwindow/Shortcuts.h"
#include "mainwindow/WindowChrome.h"
#include "platform/DriveList.h"
#include "platform/Look.h"
#include "platform/OwnWindow.h"
#include "platform/Twips.h"
#include "seams/SingleInstance.h"

#include <QCloseEvent>
#include <QFile>
#include <QLabel>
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
    buildOwnWindow(*this, {"frmCadenzo", u"Cadenzo"_s, {8940, 6765}, 8.25, u"background.svg"_s});
    buildControls();
    makeCommands();
    wireCommands();
}

frmCadenzo::~frmCadenzo() = default;

// One object per group of user actions, each on the same context.
struct frmCadenzo::Commands {
    explicit Commands(CommandContext& context, RandomSource& random, PlayerStarter& starter)
        : edit(context)
        , reorder(context, random)
        , documents(context)
        , playback(context, starter)
    {
    }
    EditCommands edit;
    ReorderCommands reorder;
    DocumentCommands documents;
    PlaybackCommands playback;
};

void frmCadenzo::makeCommands()
{
    m_context = std::make_unique<CommandContext>(
        CommandContext{m_playlist, m_document, m_pendingFile, m_settings, m_services.dialogs, *this,
                       *m_browser, *m_scanProgress});
    m_commands = std::make_unique<Commands>(*m_context, m_random, m_starter);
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
    auto* title = addTitleArtwork(*this, twipRect(-840, -240, 7500, 1500));

    using look::kBrightGreen, look::kGreen, look::kDefaultHighlight;
    const int top = 840, w = 735, h = 615;
    addButton("loadbut1", u"Load"_s, twipRect(240, top, w, h), u"Loads PlayList Files"_s,
              kBrightGreen);
    addButton("savebut1", u"Save"_s, twipRect(1200, top, w, h),
              u"Saves the Selected Files as PlayList"_s, kBrightGreen);
    addButton("scanbut1", u"Scan"_s, twipRect(2160, top, w, h),
              u"Scans Selected Drives for MP3 Files"_s, kGreen);
    addButton("sortbut1", u"Sort"_s, twipRect(3120, top, w, h),
              u"Sorts the Files Selected Files in the List"_s, kDefaultHighlight);
    addButton("shufflebut1", u"Shuffle"_s, twipRect(4080, top, w, h),
              u"Shuffles the Files Selected in the List"_s, kDefaultHighlight);
    addButton("playbut1", u"Play"_s, twipRect(5040, top, w, h),
              u"Plays the Selected Files in the List"_s, kBrightGreen);
    auto* setup = addButton("setupbut1", u"Setup"_s, twipRect(6000, top, w, h),
                            u"Change the Settings of the Program"_s, kGreen);
    addButton("aboutbut1", u"About"_s, twipRect(6960, top, w, h),
              u"Know about the Author and the Program"_s, kGreen);
    auto* exit =
        addButton("closebut1", u"Exit"_s, twipRect(7920, top, w, h), u"Exit the Program"_s, kGreen);

    auto* progress = placed(new QProgressBar(this), "AXProgress1", twipRect(5880, 240, 2850, 495));
    progress->hide();
    m_scanProgress = std::make_unique<ScanProgressBar>(*progress);

    m_file1 = placed(new QListWidget(this), "File1", twipRect(120, 1560, 3975, 1980));
    m_file1->setAccessibleName(u"MP3 files"_s);
    // One line per file: "->>" moves the selection through thousands without measuring each.
    m_file1->setUniformItemSizes(true);

    addButton("addbut1", u"->"_s, twipRect(240, 3600, 375, 255),
              u"Add Currently Selected File To The  PlayList"_s, kDefaultHighlight);
    addButton("addall1", u"->>"_s, twipRect(840, 3600, 375, 255),
              u"Add All The Files To The PlayList"_s, kDefaultHighlight);
    addButton("removebut1", u"<-"_s, twipRect(3000, 3600, 375, 255),
              u"Remove Currently Selected File From The PlayList"_s, kDefaultHighlight);
    addButton("clearbut1", u"<<-"_s, twipRect(3600, 3600, 375, 255),
              u"Remove All The Files From The PlayList"_s, kDefaultHighlight);

    m_dir1 = placed(new QListWidget(this), "Dir1", twipRect(120, 3960, 3975, 2115));
    m_dir1->setAccessibleName(u"Folders"_s);
    m_drive1 =
        placed(new DriveList(cadenzoDriveTable(), this), "Drive1", twipRect(120, 6120, 3975, 315));
    m_drive1->setAccessibleName(u"Drives"_s);

    m_list1 = placed(new QListView(this), "List1", twipRect(4200, 1560, 4575, 4905));
    m_list1->setModel(&m_playlist);
    m_list1->setSelectionModel(m_playlist.selectionModel());
    m_list1->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list1->setUniformItemSizes(true);
    m_list1->setProperty("Tag", u"0"_s);
    m_list1->setAccessibleName(u"PlayList"_s);

    addButton("resizebut1", u"<---"_s, twipRect(4200, 6480, 375, 255), {}, kDefaultHighlight);

    for (QWidget* list : {static_cast<QWidget*>(m_file1), static_cast<QWidget*>(m_dir1),
                          static_cast<QWidget*>(m_drive1), static_cast<QWidget*>(m_list1)})
        look::styleWhiteOnBlack(*list);

    m_browser = new FileBrowser(*m_drive1, *m_dir1, *m_file1, m_services.dialogs, this);

    connect(exit, &QPushButton::clicked, this, &QWidget::close);
    connect(setup, &QPushButton::clicked, this, &frmCadenzo::openSetup);
    new WindowChrome(*this, *title, m_services.dialogs);
    new PlaylistMenu(*m_list1, m_playlist, m_services.dialogs, *this);
    new PlaylistDrop(*m_list1, [this](const QList<QByteArray>& paths) {
        m_commands->edit.addDroppedPaths(paths);
    });
    new Shortcuts(*this);
}

void frmCadenzo::onClick(const char* name, std::function<void()> command)
{
    auto* button = findChild<QPushButton*>(QString::fromLatin1(name));
    connect(button, &QPushButton::clicked, this, std::move(command));
}

void frmCadenzo::wireCommands()
{
    EditCommands& edit = m_commands->edit;
    ReorderCommands& reorder = m_commands->reorder;
    DocumentCommands& documents = m_commands->documents;
    PlaybackCommands& playback = m_commands->playback;
    connect(m_browser, &FileBrowser::filePicked, this,
            [&edit](const QByteArray& path) { edit.pickFile(path); });
    // A double-click, or Enter on a file: the file is picked, then added.
    connect(m_file1, &QListWidget::itemActivated, this, [this, &edit](QListWidgetItem* item) {
        edit.pickFile(m_browser->fileAt(item));
        edit.addDoubleClickedFile();
    });
    onClick("addbut1", [&edit] { edit.addPendingFile(); });
    onClick("addall1", [&edit] { edit.addAllFiles(); });
    onClick("removebut1", [&edit] { edit.removeSelectedEntry(); });
    onClick("sortbut1", [&reorder] { reorder.sortPlaylist(); });
    onClick("shufflebut1", [&reorder] { reorder.shufflePlaylist(); });
    onClick("loadbut1", [&documents] { documents.load(); });
    onClick("savebut1", [&documents] { documents.save(); });
    onClick("clearbut1", [&documents] { documents.clear(); });
    onClick("scanbut1", [&documents] { documents.scan(); });
    onClick("playbut1", [&playback] { playback.play(); });
    connect(m_list1, &QListView::doubleClicked, this, [&playback] { playback.playSelected(); });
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

void frmCadenzo::closeEvent(QCloseEvent* event)
{
    unload();
    event->accept();
}

void frmCadenzo::unload()
{
    // Nothing to say when it is missing or cannot go.
    QFile::remove(QFile::decodeName(PlaybackCommands::temporaryPlaylist()));
}
