/*
 * Indents a row by moving the left edge of its rectangle before the standard painting, and widens
 * the size hint by the same amount so that the text keeps its room.
 */
#include "mainwindow/FolderListDelegate.h"

#include <QStyle>
#include <QWidget>

FolderListDelegate::FolderListDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{
}

int FolderListDelegate::indentStep(const QWidget* view)
{
    return view->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, view);
}

int FolderListDelegate::indentOf(const QStyleOptionViewItem& option, const QModelIndex& index)
{
    // An item without the role counts as depth 0; depth 3 with small icons of 16 pixels gives 48
    // pixels.
    return index.data(kDepthRole).toInt() * indentStep(option.widget);
}

void FolderListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const
{
    QStyleOptionViewItem shifted = option;
    shifted.rect.setLeft(option.rect.left() + indentOf(option, index));
    QStyledItemDelegate::paint(painter, shifted, index);
}

QSize FolderListDelegate::sizeHint(const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const
{
    return QStyledItemDelegate::sizeHint(option, index) + QSize(indentOf(option, index), 0);
}
