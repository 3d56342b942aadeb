#pragma once

#include <QStyledItemDelegate>

// Draws List1's entries, those whose file was found missing grey and italic,
// in a grey that stays readable on the list's background.
class PlaylistDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    explicit PlaylistDelegate(QObject* parent = nullptr);

    // Public so a test can see how a row is drawn.
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;
};
