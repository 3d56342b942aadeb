#pragma once

#include <QStyledItemDelegate>

// Draws Dir1 as a directory list: each folder indented one step a level
// deeper than the folder above it, its depth held in the item's kDepthRole.
class FolderListDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    static constexpr int kDepthRole = Qt::UserRole + 1;

    explicit FolderListDelegate(QObject* parent = nullptr);

    // The width of one level, in pixels.
    static int indentStep(const QWidget* view);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    static int indentOf(const QStyleOptionViewItem& option, const QModelIndex& index);
};
