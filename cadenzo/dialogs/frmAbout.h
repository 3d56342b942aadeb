#pragma once

#include <QDialog>

class QLabel;
class QTabWidget;

// The About dialog: who makes the program, how to reach them, and the
// declaration. Borderless, centred on its owner; OK closes it.
class frmAbout : public QDialog {
    Q_OBJECT

public:
    explicit frmAbout(QWidget* owner);

private:
    void buildControls();
    QWidget* addTab(QTabWidget& tabs, const QString& caption);
    QLabel* addLabel(QWidget& page, const char* name, const QString& text, const QRect& place,
                     qreal pointSize, const QString& family);
};
