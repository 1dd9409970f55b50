#pragma once

#include "models/ContentRecords.h"
#include "models/ItemCollection.h"
#include "platform/EventDispatcher.h"
#include "platform/Scheduler.h"

#include <QList>
#include <QObject>
#include <QQmlEngine>
#include <functional>
#include <future>
#include <map>
#include <memory>

class IGeneral;

using LanguageList = std::shared_ptr<const QList<LanguageRecord>>;
using LessonList = std::shared_ptr<const QList<LessonRecord>>;
using GrammarList = std::shared_ptr<const QList<GrammarRecord>>;

// The change channel of ContentLoader's static lists: announces the
// replacement of a list (name, old, new), never changes inside one.
class ContentLists : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(ItemCollection* itemListA READ itemListA NOTIFY itemListAChanged)
    Q_PROPERTY(ItemCollection* itemListB READ itemListB NOTIFY itemListBChanged)
    Q_PROPERTY(ItemCollection* itemListC READ itemListC NOTIFY itemListCChanged)
    Q_PROPERTY(bool languagesLoaded READ languagesLoaded NOTIFY languagesListAChanged)
    Q_PROPERTY(int lessonCount READ lessonCount NOTIFY lessonListAChanged)
    Q_PROPERTY(int grammarCount READ grammarCount NOTIFY grammarContentAChanged)

public:
    static ContentLists* instance();
    static ContentLists* create(QQmlEngine*, QJSEngine*);

    ItemCollection* itemListA() const;
    ItemCollection* itemListB() const;
    ItemCollection* itemListC() const;
    bool languagesLoaded() const;
    int lessonCount() const;
    int grammarCount() const;

signals:
    void propertyChange(const QString& property, const QVariant& oldValue, const QVariant& newValue);
    void languagesListAChanged();
    void lessonListAChanged();
    void itemListAChanged();
    void itemListBChanged();
    void itemListCChanged();
    void grammarContentAChanged();

private:
    explicit ContentLists(QObject* parent) : QObject(parent) {}
};

// Reads the content files into the shared lists and announces its stages
// ("lessonContentLoaded", "imagesloaded", "contentXMLandFontXMLloaded",
// "openFirstUserPopUp") on the instance that ran them.
class ContentLoader : public EventDispatcher
{
    Q_OBJECT
public:
    explicit ContentLoader(QObject* parent = nullptr);
    ~ContentLoader() override;

    // The shared lists; absent (null) until their step has run.
    static LanguageList languagesListA() { return s_languagesListA; }
    static LessonList lessonListA() { return s_lessonListA; }
    static ItemCollectionPtr itemListA() { return s_itemListA; }
    static ItemCollectionPtr itemListB() { return s_itemListB; }
    static ItemCollectionPtr itemListC() { return s_itemListC; }
    static GrammarList grammarContentA() { return s_grammarContentA; }
    static ContentLists* staticEventDispatcher() { return ContentLists::instance(); }

    static void setLanguagesListA(LanguageList list);
    static void setLessonListA(LessonList list);
    static void setGrammarContentA(GrammarList list);
    // The item step's last part: three new lists over the same records,
    // already filtered to cluster 1 of the current lesson when they are
    // announced (the pictures follow with setFilterCondition).
    static void setItems(QList<ContentItem> records);

    // Narrows the item lists to one lesson and cluster (texts compared) and
    // has the platform services prepare that cluster's pictures. Does nothing
    // before the items exist; a picture that cannot be prepared leaves
    // Settings.picItem as it was and the selection made.
    static void setFilterCondition(const QString& lessonIndex, const QString& clusterIndex);

    // The pipeline. Each step deciphers, unpacks and parses its file on the
    // scheduler's worker; its completion follows on the interface thread. A step whose file
    // cannot be read, unpacked or parsed ends the chain there, with no event
    // and no scratch file left; the lists keep what they held.
    Q_INVOKABLE void loadAll();
    Q_INVOKABLE void lessonContentLoader();
    Q_INVOKABLE void setGrammarAvailable();
    void languagesHttpService();
    void lessonHttpService();
    void grammarHttpService();
    // Deletes every content scratch file left in private storage (by a run
    // that ended early); loadAll does it before it starts.
    static void sweepScratchFiles();

private:
    static void replaceItemLists(ItemCollectionPtr a, ItemCollectionPtr b, ItemCollectionPtr c);
    static void applyFilter(const QString& lessonIndex, const QString& clusterIndex);

    // The XML text of a content file: on iOS the plain package file, else
    // deciphered and unpacked in memory. Raises when there is no XML to be
    // had. Runs on the worker: it reads nothing of Settings.
    static QByteArray readContentFile(const QString& baseName, bool ios, IGeneral* general);
    // readContentFile for a worker, with what it needs of Settings and the
    // platform taken now, on the interface thread.
    static std::function<QByteArray()> contentReader(const QString& baseName);

    // One step: reading and parsing on the worker, then done on the
    // interface thread through timer (a new step on it replaces the one
    // pending). A failure is reported there and ends the chain.
    template <class Records>
    void runStep(Timer& timer, const QString& step, const QString& baseName,
                 std::function<Records(const QByteArray&)> parse, std::function<void(Records&)> done);

    // Has the side worker read (decipher and unpack) a file a later step of
    // the running load will parse, while the steps before it run; that step
    // then parses what was read. Only inside a load started by loadAll.
    void readAhead(const QString& baseName);
    void endReadingAhead();

    void languagesHttpServiceResultHandler(QList<LanguageRecord>& rows);
    void setLanguage();
    void lessonHttpServiceResultHandler(QList<LessonRecord>& rows);
    void lessonContentLoaderResultHandler(QList<ContentItem>& items);
    void grammarHttpServiceResultHandler(QList<GrammarRecord>& rows);
    void checkFontLoadingAllowance();

    // The pending completions: the languages or lesson list request, the
    // grammar request and the item loader. A new load on one of them
    // replaces the one pending there.
    Timer m_service;
    Timer m_service2;
    Timer m_loaderLessonContent;
    // Files read ahead for the running load, by base name; a failed step drops them.
    std::map<QString, std::shared_future<QByteArray>> m_ahead;
    bool m_readingAhead = false;

    static inline LanguageList s_languagesListA;
    static inline LessonList s_lessonListA;
    static inline ItemCollectionPtr s_itemListA;
    static inline ItemCollectionPtr s_itemListB;
    static inline ItemCollectionPtr s_itemListC;
    static inline GrammarList s_grammarContentA;
};

Q_DECLARE_METATYPE(LanguageList)
Q_DECLARE_METATYPE(LessonList)
Q_DECLARE_METATYPE(GrammarList)
Q_DECLARE_METATYPE(ItemCollectionPtr)
