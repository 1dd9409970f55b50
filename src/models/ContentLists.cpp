#include "GeneralFactory.h"
#include "models/ContentLoader.h"

#include <QJSEngine>

ContentLists* ContentLists::instance()
{
    static ContentLists* channel = new ContentLists(nullptr);
    return channel;
}

ContentLists* ContentLists::create(QQmlEngine*, QJSEngine*)
{
    QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
    return instance();
}

ItemCollection* ContentLists::itemListA() const { return ContentLoader::itemListA().get(); }
ItemCollection* ContentLists::itemListB() const { return ContentLoader::itemListB().get(); }
ItemCollection* ContentLists::itemListC() const { return ContentLoader::itemListC().get(); }
bool ContentLists::languagesLoaded() const { return bool(ContentLoader::languagesListA()); }
int ContentLists::lessonCount() const
{
    const auto l = ContentLoader::lessonListA();
    return l ? int(l->size()) : 0;
}
int ContentLists::grammarCount() const
{
    const auto g = ContentLoader::grammarContentA();
    return g ? int(g->size()) : 0;
}

namespace {

template <typename P>
void assign(P& storage, P value, const char* name, void (ContentLists::*notify)())
{
    if (storage.get() == value.get())
        return;
    P old = storage;
    storage = std::move(value);
    ContentLists* channel = ContentLists::instance();
    emit channel->propertyChange(QString::fromLatin1(name), QVariant::fromValue(old), QVariant::fromValue(storage));
    emit(channel->*notify)();
    // A list control may still show the old list for the rest of this event.
    if (old && std::is_same_v<P, ItemCollectionPtr>)
        QMetaObject::invokeMethod(channel, [keep = old] {}, Qt::QueuedConnection);
}

} // namespace

void ContentLoader::setLanguagesListA(LanguageList list)
{
    assign(s_languagesListA, std::move(list), "languagesListA", &ContentLists::languagesListAChanged);
}

void ContentLoader::setLessonListA(LessonList list)
{
    assign(s_lessonListA, std::move(list), "lessonListA", &ContentLists::lessonListAChanged);
}

void ContentLoader::setGrammarContentA(GrammarList list)
{
    assign(s_grammarContentA, std::move(list), "grammarContentA", &ContentLists::grammarContentAChanged);
}

void ContentLoader::replaceItemLists(ItemCollectionPtr a, ItemCollectionPtr b, ItemCollectionPtr c)
{
    assign(s_itemListA, std::move(a), "itemListA", &ContentLists::itemListAChanged);
    assign(s_itemListB, std::move(b), "itemListB", &ContentLists::itemListBChanged);
    assign(s_itemListC, std::move(c), "itemListC", &ContentLists::itemListCChanged);
}

void ContentLoader::setItems(QList<ContentItem> records)
{
    auto shared = std::make_shared<const QList<ContentItem>>(std::move(records));
    replaceItemLists(std::make_shared<ItemCollection>(shared), std::make_shared<ItemCollection>(shared),
                     std::make_shared<ItemCollection>(shared));
}

void ContentLoader::setFilterCondition(const QString& lessonIndex, const QString& clusterIndex)
{
    // Before the items exist there is nothing to select.
    if (!s_itemListA || !s_itemListB || !s_itemListC)
        return;
    s_itemListA->setFilterFunction([=](const ContentItem& i) {
        return i.lesson_id == lessonIndex && i.cluster_id == clusterIndex;
    });
    s_itemListB->setFilterFunction([=](const ContentItem& i) {
        return i.lesson_id == lessonIndex && i.cluster_id == QLatin1String("2");
    });
    s_itemListA->refresh();
    s_itemListB->refresh();
    s_itemListC->setFilterFunction([=](const ContentItem& i) {
        return i.lesson_id == lessonIndex && i.cluster_id == QLatin1String("3");
    });
    s_itemListC->refresh();
    GeneralFactory::getGeneralInstance()->loadSixPack();
}

QString ContentLoader::strReplace(const QString& text, const QString& placeholder, const QString& value)
{
    QString out = text;
    return out.replace(placeholder, value);
}
