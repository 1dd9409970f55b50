/*
 * Serves a fixed record list through m_view, the positions of the records that pass the filter.
 * Setting a filter changes nothing until refresh rebuilds that view; at then turns a view position
 * into a record for both get and data.
 */
#include "models/ItemCollection.h"

// A null list is replaced by an empty one, so m_records is never null and the other methods use it
// unchecked.
ItemCollection::ItemCollection(std::shared_ptr<const QList<ContentItem>> records, QObject* parent)
    : QAbstractListModel(parent), m_records(records ? std::move(records) : std::make_shared<const QList<ContentItem>>())
{
    refresh();
}

void ItemCollection::refresh()
{
    const int before = length();
    beginResetModel();
    m_view.clear();
    for (int i = 0; i < m_records->size(); ++i)
        if (!m_filter || m_filter(m_records->at(i)))
            m_view.append(i);
    endResetModel();
    // Compares with the length taken before the rebuild. A filter that swaps three records for
    // three others is announced by the model reset alone.
    if (before != length())
        emit lengthChanged();
}

const ContentItem* ItemCollection::at(int index) const
{
    // Also catches the row -1 of an invalid QModelIndex coming from data.
    if (index < 0 || index >= m_view.size())
        return nullptr;
    return &m_records->at(m_view.at(index));
}

ItemList ItemCollection::snapshot() const
{
    auto list = std::make_shared<QList<ContentItem>>();
    list->reserve(m_view.size());
    // Copies the records, so a later refresh does not alter a list already handed out.
    for (int i : m_view)
        list->append(m_records->at(i));
    return list;
}

QVariantMap ItemCollection::get(int index) const
{
    const ContentItem* item = at(index);
    if (!item)
        return {};
    return item->toVariantMap();
}

int ItemCollection::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : length();
}

QVariant ItemCollection::data(const QModelIndex& index, int role) const
{
    const ContentItem* item = at(index.row());
    if (!item)
        return {};
    switch (role) {
    case IdRole: return item->id;
    case LessonRole: return item->lesson_id;
    case ClusterRole: return item->cluster_id;
    case Target0Role: return item->text_target_0;
    case Target1Role: return item->text_target_1;
    case NativeRole:
    case NativeByCodeRole: return item->text_native;
    case ImageRole: return item->image_url;
    case AudioRole: return item->audio_url;
    default: return {};
    }
}

QHash<int, QByteArray> ItemCollection::roleNames() const
{
    // All records of one load carry the translation of one native language.
    const QString code = m_records->isEmpty() ? QString() : m_records->first().nativeCode;
    QHash<int, QByteArray> roles{{IdRole, "id"},           {LessonRole, "lesson_id"},   {ClusterRole, "cluster_id"},
            {Target0Role, "text_target_0"}, {Target1Role, "text_target_1"}, {NativeRole, "text_native"},
            {ImageRole, "image_url"}, {AudioRole, "audio_url"}};
    // An empty collection has no code to build the name from and leaves this role out.
    if (!code.isEmpty())
        roles.insert(NativeByCodeRole, QByteArrayLiteral("text_") + code.toUtf8());
    return roles;
}
