#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>

// One of the program's SVG pictures as a widget. The picture is drawn the
// first time the widget is painted, at the size and pixel density it is shown
// with, and kept; a window that is never shown never pays for its artwork.
class ArtworkPicture : public QWidget {
    Q_OBJECT

public:
    // `name` is the picture in the resources, such as "title.svg".
    ArtworkPicture(const QString& name, QWidget* parent);

    const QString& pictureName() const { return m_name; }
    // Whether the picture has been drawn for the size it is shown at.
    bool isRendered() const { return !m_pixmap.isNull(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_name;
    QPixmap m_pixmap;
};
