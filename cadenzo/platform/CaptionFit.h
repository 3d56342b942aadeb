#pragma once

#include <QObject>

class QWidget;

// Keeps every caption of a window whole whichever fallback font the system
// has: a label or button whose text needs more room than its designed place
// gets a smaller font, a quarter point at a time, each time the window is
// shown. The place itself never changes.
class CaptionFit : public QObject {
    Q_OBJECT

public:
    explicit CaptionFit(QWidget& window);

    static void fit(QWidget& window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
