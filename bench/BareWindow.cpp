// The yardstick of the start-up measurement: a bare Qt program showing a
// frameless window of cadenzo's size with the same kinds of controls, captions
// and tooltips at the same places, but no artwork, no styling and no work
// behind the controls.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace {

// Captions and tooltips are read as Latin-1 when the buttons are made, so the table must stay
// within that character set.
struct Button {
    const char* caption;
    const char* tooltip;
    int left, top, width, height; // twips
};

// Fifteen twips make one pixel at 96 dpi. The division drops any remainder, so keep the measures
// multiples of 15: Load's 240, 840, 735, 615 become 16, 56, 49, 41.
QRect twips(int left, int top, int width, int height)
{
    return {left / 15, top / 15, width / 15, height / 15};
}

constexpr Button kButtons[] = {
    {"Load", "Loads PlayList Files", 240, 840, 735, 615},
    {"Save", "Saves the Selected Files as PlayList", 1200, 840, 735, 615},
    {"Scan", "Scans Selected Drives for MP3 Files", 2160, 840, 735, 615},
    {"Sort", "Sorts the Files Selected Files in the List", 3120, 840, 735, 615},
    {"Shuffle", "Shuffles the Files Selected in the List", 4080, 840, 735, 615},
    {"Play", "Plays the Selected Files in the List", 5040, 840, 735, 615},
    {"Setup", "Change the Settings of the Program", 6000, 840, 735, 615},
    {"About", "Know about the Author and the Program", 6960, 840, 735, 615},
    {"Exit", "Exit the Program", 7920, 840, 735, 615},
    {"->", "Add Currently Selected File To The  PlayList", 240, 3600, 375, 255},
    {"->>", "Add All The Files To The PlayList", 840, 3600, 375, 255},
    {"<-", "Remove Currently Selected File From The PlayList", 3000, 3600, 375, 255},
    {"<<-", "Remove All The Files From The PlayList", 3600, 3600, 375, 255},
    {"<---", "", 4200, 6480, 375, 255},
};

// Each control is a child of the window, which deletes it. They are made before the window is
// shown, so its show() brings them up too, except those hidden here.
void addControls(QWidget& window)
{
    for (const Button& b : kButtons) {
        auto* button = new QPushButton(QString::fromLatin1(b.caption), &window);
        button->setToolTip(QString::fromLatin1(b.tooltip));
        button->setGeometry(twips(b.left, b.top, b.width, b.height));
    }
    (new QProgressBar(&window))->setGeometry(twips(5880, 240, 2850, 495));
    // Finds the bar just made, the only one in the window. The explicit hide() keeps it hidden
    // when the window is shown.
    window.findChild<QProgressBar*>()->hide();
    (new QListWidget(&window))->setGeometry(twips(120, 1560, 3975, 1980));
    (new QListWidget(&window))->setGeometry(twips(120, 3960, 3975, 2115));
    (new QComboBox(&window))->setGeometry(twips(120, 6120, 3975, 315));
    (new QListView(&window))->setGeometry(twips(4200, 1560, 4575, 4905));
    // Made but never placed, so they cost their construction alone. The casts give the braced list
    // one element type, which the loop needs to deduce it.
    for (QWidget* hidden : {static_cast<QWidget*>(new QLineEdit(&window)),
                            static_cast<QWidget*>(new QListWidget(&window)),
                            static_cast<QWidget*>(new QListWidget(&window))})
        hidden->hide();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window(nullptr, Qt::Window | Qt::FramelessWindowHint);
    window.setWindowTitle(u"Cadenzo - [Untitled]"_s);
    // 596 by 451 pixels.
    window.setFixedSize(8940 / 15, 6765 / 15);
    addControls(window);
    // Puts centre on centre: the window's own is (297, 225), so a free area of 1920 by 1080 at the
    // origin, centred on (959, 539), puts its corner at (662, 314).
    window.move(window.screen()->availableGeometry().center() - window.rect().center());
    window.show();
    return app.exec();
}
