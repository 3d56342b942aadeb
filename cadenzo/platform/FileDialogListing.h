#pragma once

#include <QByteArray>
#include <QSortFilterProxyModel>
#include <QStringList>
#include <map>
#include <optional>

class QFileSystemModel;

// What the byte file dialog lists. Qt's model keeps every file, those of
// another type too, so that a name typed of either type is one it knows (and
// Open stays enabled); this proxy shows folders and the files of the chosen
// type only. Qt's own listing skips every name that is not valid UTF-8; this
// proxy adds those of ordinary files of the type after Qt's rows, shown with
// U+FFFD.
class FileDialogListing : public QSortFilterProxyModel {
public:
    using QSortFilterProxyModel::QSortFilterProxyModel;

    // The name shown for `index` when it is one Qt did not list.
    std::optional<QString> unlistedName(const QModelIndex& index) const;
    bool isUnlisted(const QModelIndex& folder, const QString& name) const;
    // The unlisted names are of the type chosen: found again for the new one.
    void typeChanged();

    int rowCount(const QModelIndex& parent = {}) const override;
    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    QModelIndex sibling(int row, int column, const QModelIndex& idx) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    QModelIndex mapToSource(const QModelIndex& proxy) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override;

private:
    struct Unlisted {
        QString path;
        QStringList names;
    };

    QFileSystemModel* files() const;
    const Unlisted* unlistedOf(const QModelIndex& index) const;
    const Unlisted& unlistedIn(const QModelIndex& parent) const;
    QStringList unlistedNames(const QString& path) const;

    mutable std::map<QString, Unlisted> m_unlisted; // its entries never move
};
