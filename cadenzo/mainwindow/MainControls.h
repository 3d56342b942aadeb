#pragma once

class DriveList;
class QListView;
class QListWidget;
class QProgressBar;
class QPushButton;
class TitleArtwork;

// The main window's controls, filled where they are made, under their
// designed names. The pieces that work them take these pointers: a control
// renamed for the accessibility interface keeps its action.
struct MainControls {
    TitleArtwork* Image1 = nullptr;

    QPushButton* loadbut1 = nullptr;
    QPushButton* savebut1 = nullptr;
    QPushButton* scanbut1 = nullptr;
    QPushButton* sortbut1 = nullptr;
    QPushButton* shufflebut1 = nullptr;
    QPushButton* playbut1 = nullptr;
    QPushButton* setupbut1 = nullptr;
    QPushButton* aboutbut1 = nullptr;
    QPushButton* closebut1 = nullptr;

    QProgressBar* AXProgress1 = nullptr;

    QListWidget* File1 = nullptr;
    QPushButton* addbut1 = nullptr;
    QPushButton* addall1 = nullptr;
    QPushButton* removebut1 = nullptr;
    QPushButton* clearbut1 = nullptr;
    QListWidget* Dir1 = nullptr;
    DriveList* Drive1 = nullptr;

    QListView* List1 = nullptr;
    QPushButton* resizebut1 = nullptr;
};
