#pragma once

#include <QHash>
#include <QIconEngine>
#include <QPixmap>
#include <QString>

// An icon drawn from one SVG picture at each size it is asked for, the first
// time that size is asked for, so the window system's sizes are the only ones drawn.
class ArtworkIconEngine : public QIconEngine {
public:
    explicit ArtworkIconEngine(const QString& name);

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QIconEngine* clone() const override;
    QString key() const override;
    bool isNull() override;

private:
    QString m_name;
    QHash<quint64, QPixmap> m_drawn;
};
