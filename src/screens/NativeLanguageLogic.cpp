#include "screens/NativeLanguageLogic.h"

#include "Settings.h"
#include "models/ContentLoader.h"
#include "platform/Contain.h"
#include "platform/Scheduler.h"

namespace {

struct LanguageRow {
    const char* iso;
    const char* caption;
};

// The ten native languages of the interface texts and the item file.
const LanguageRow kLanguages[] = {
    {"en", "English"},  {"de", "Deutsch"}, {"fr", "Français"}, {"es", "Español"},  {"jp", "日本語"},
    {"ko", "한국어"},   {"cn", "中文"},    {"it", "Italiano"}, {"ru", "Русский"},  {"pt", "Português"},
};

// Interface languages a stored setting or the device can bring that the list does not offer.
const LanguageRow kOtherLanguages[] = {
    {"ar", "العربية"},
    {"po", "Polski"},
};

const QString kLessonContentLoaded = QStringLiteral("lessonContentLoaded");
const QString kContentDone = QStringLiteral("contentXMLandFontXMLloaded");

} // namespace

NativeReload::NativeReload() : loader(new ContentLoader(this))
{
    connect(loader, &EventDispatcher::namedEvent, this, [this](const QString& type) {
        if (type == kLessonContentLoaded)
            report();
        else if (type == kContentDone)
            end();
    });
}

void NativeReload::start()
{
    // Armed first: whatever happens next, the wait ends.
    m_giveUp.startOnce(NativeLanguageLogic::reloadGiveUpMs, [this] {
        report();
        end();
    });
    quvera::contain([this] { loader->lessonContentLoader(); });
}

void NativeReload::report()
{
    if (m_reported)
        return;
    m_reported = true;
    emit rebuilt();
}

void NativeReload::end()
{
    m_giveUp.stop();
    deleteLater();
}

NativeLanguageLogic::NativeLanguageLogic(QObject* parent) : EventDispatcher(parent)
{
    m_delay.setInterval(changeDelayMs);
    connect(&m_delay, &OneShotTimer::triggered, this, [this] {
        // A change cut short before its reload began still ends its wait.
        if (!quvera::contain([this] { continueL(); }) && !m_reload)
            contentLoaded();
    });
    connect(Settings::instance(), &Settings::nativeISOChanged, this, &NativeLanguageLogic::captionChanged);
}

NativeLanguageLogic::~NativeLanguageLogic() = default;

QVariantList NativeLanguageLogic::lang()
{
    QVariantList rows;
    for (const auto& r : kLanguages)
        rows << QVariantMap{{QStringLiteral("nativeIso"), QString::fromUtf8(r.iso)},
                            {QStringLiteral("caption"), QString::fromUtf8(r.caption)}};
    return rows;
}

int NativeLanguageLogic::rowOf(const QString& nativeIso)
{
    for (int i = 0; i < int(std::size(kLanguages)); ++i)
        if (nativeIso == QLatin1String(kLanguages[i].iso))
            return i;
    return -1;
}

QString NativeLanguageLogic::caption() const
{
    const QString iso = Settings::nativeISO();
    const int row = rowOf(iso);
    if (row >= 0)
        return QString::fromUtf8(kLanguages[row].caption);
    for (const auto& r : kOtherLanguages)
        if (iso == QLatin1String(r.iso))
            return QString::fromUtf8(r.caption);
    return iso;
}

bool NativeLanguageLogic::langSelected(int row)
{
    if (m_loading || row < 0 || row >= int(std::size(kLanguages)))
        return false;
    m_pendingIso = QString::fromUtf8(kLanguages[row].iso);
    m_loading = true;
    emit loadingChanged();
    dispatchEvent(QStringLiteral("loadingNewNative"));
    m_delay.start();
    return true;
}

void NativeLanguageLogic::continueL()
{
    Settings::setNativeISO(m_pendingIso);
    auto* reload = new NativeReload;
    m_reload = reload;
    connect(reload, &NativeReload::rebuilt, this, &NativeLanguageLogic::contentLoaded);
    reload->start();
    Settings::flushNow(QStringLiteral("nativeISO"));
    // Before the reload's result arrives: its grammar step reads the new flag.
    reload->loader->setGrammarAvailable();
}

void NativeLanguageLogic::contentLoaded()
{
    if (!m_loading)
        return;
    m_loading = false;
    emit loadingChanged();
    dispatchEvent(QStringLiteral("loadingNewNativeCompleted"));
}

