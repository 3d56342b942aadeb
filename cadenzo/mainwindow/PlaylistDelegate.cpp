/*
 * Takes the row style the base class fills in and changes it only for entries the model flags as
 * missing.
 */
#include "mainwindow/PlaylistDelegate.h"

#include "platform/Look.h"
#include "playlist/Playlist.h"

PlaylistDelegate::PlaylistDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{
}

void PlaylistDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    if (!index.data(Playlist::kMissingRole).toBool())
        return;
    option->font.setItalic(true);
    QPalette& palette = option->palette;
    // Each colour group can have its own background, so the grey is worked out against each
    // separately.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::Text,
                         look::readableOn(palette.color(group, QPalette::Base), look::kGreyText));
}
