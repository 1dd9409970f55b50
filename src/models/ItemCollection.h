#pragma once

#include "models/ContentItem.h"

#include <QAbstractListModel>
#include <QVariantMap>
#include <functional>
#include <memory>

// A filterable list collection of items. The records stay in file order; a
// filter is a view over them, and refresh() applies a changed filter. List
// controls show it as a model; engines read it by position.
class ItemCollection : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(int length READ length NOTIFY lengthChanged)
public:
    enum Role {
        IdRole = Qt::UserRole + 1,
        LessonRole,
        ClusterRole,
        Target0Role,
        Target1Role,
        NativeRole,
        NativeByCodeRole, // the same text under its record name, "text_" + native code
        ImageRole,
        AudioRole,
    };
    using Filter = std::function<bool(const ContentItem&)>;

    explicit ItemCollection(std::shared_ptr<const QList<ContentItem>> records = {}, QObject* parent = nullptr);

    void setFilterFunction(Filter filter) { m_filter = std::move(filter); }
    void refresh();

    int length() const { return int(m_view.size()); }
    // The record at a position of the filtered view, or nullptr outside it.
    const ContentItem* at(int index) const;
    // The filtered records, as a list the holder keeps.
    ItemList snapshot() const;
    std::shared_ptr<const QList<ContentItem>> records() const { return m_records; }

    Q_INVOKABLE QVariantMap get(int index) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void lengthChanged();

private:
    std::shared_ptr<const QList<ContentItem>> m_records;
    Filter m_filter;
    QList<int> m_view;
};

using ItemCollectionPtr = std::shared_ptr<ItemCollection>;
