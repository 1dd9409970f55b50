#include "GeneralFactory.h"
#include "Settings.h"
#include "models/ContentLoader.h"
#include "platform/Runtime.h"

#include <QJSEngine>
#include <deque>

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

// Freeing a large course's lists takes tens of milliseconds: the worker
// drops this last hold on them.
template <typename T>
void releaseOnWorker(std::shared_ptr<T> held)
{
    if (held)
        Runtime::scheduler()->startBackground([held = std::move(held)]() mutable { held.reset(); }, {});
}

// A list control given an item list keeps showing its records after the list
// is replaced (a reload for another native language) until it takes the new
// one. QML holds such lists by plain pointer, so replaced lists stay alive here;
// the last few reloads are plenty for the screens that can be open at once.
void retire(const ItemCollectionPtr& list)
{
    static std::deque<ItemCollectionPtr> retired;
    constexpr std::size_t keep = 3 * 8; // three lists of the last eight loads
    retired.push_back(list);
    while (retired.size() > keep) {
        // The list object stays on the interface thread, its records go to the worker.
        std::shared_ptr<const QList<ContentItem>> records = retired.front()->records();
        retired.pop_front();
        releaseOnWorker(std::move(records));
    }
}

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
    if constexpr (std::is_same_v<P, ItemCollectionPtr>) {
        if (old)
            retire(old);
    } else {
        releaseOnWorker(std::move(old));
    }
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
    auto a = std::make_shared<ItemCollection>(shared);
    auto b = std::make_shared<ItemCollection>(shared);
    auto c = std::make_shared<ItemCollection>(shared);
    // Listeners that take the new lists at once see cluster 1 of the current
    // lesson, never every item of the course.
    const QString lesson = QString::number(Settings::currentLesson());
    const QString cluster = QStringLiteral("1");
    a->setFilterFunction([=](const ContentItem& i) { return i.lesson_id == lesson && i.cluster_id == cluster; });
    b->setFilterFunction([=](const ContentItem& i) { return i.lesson_id == lesson && i.cluster_id == u"2"; });
    c->setFilterFunction([=](const ContentItem& i) { return i.lesson_id == lesson && i.cluster_id == u"3"; });
    a->refresh();
    b->refresh();
    c->refresh();
    replaceItemLists(std::move(a), std::move(b), std::move(c));
}

void ContentLoader::applyFilter(const QString& lessonIndex, const QString& clusterIndex)
{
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
}

void ContentLoader::setFilterCondition(const QString& lessonIndex, const QString& clusterIndex)
{
    // Before the items exist there is nothing to select.
    if (!s_itemListA || !s_itemListB || !s_itemListC)
        return;
    applyFilter(lessonIndex, clusterIndex);
    // Nothing reads the prepared pictures; a package without its picture
    // fallback must not break the quiz step that changed the cluster.
    try {
        GeneralFactory::getGeneralInstance()->loadSixPack();
    } catch (const std::exception&) {
    }
}
