/*
 * Changes the native language in two stages and reloads the lesson items to match. langSelected()
 * notes the choice, raises the loading flag and starts a delay; continueL() then sets the language
 * and starts a NativeReload, whose rebuilt signal leads to contentLoaded(), which lowers the flag.
 * The reload has no parent and deletes itself, so it can outlive the selector. The flag refuses a
 * second choice while one is running and lets only the first completion through.
 */
#include "screens/NativeLanguageLogic.h"

#include "Settings.h"
#include "models/ContentLoader.h"
#include "platform/Contain.h"
#include "platform/Scheduler.h"
#include "settings/LocalisationTable.h"
#include "settings/ReferenceTables.h"

namespace {

// Each interface language under its own name.
const QHash<QString, QString>& ownNames()
{
    static const QHash<QString, QString> names{
        {QStringLiteral("en"), QStringLiteral("English")},   {QStringLiteral("de"), QStringLiteral("Deutsch")},
        {QStringLiteral("fr"), QStringLiteral("Français")},  {QStringLiteral("es"), QStringLiteral("Español")},
        {QStringLiteral("jp"), QStringLiteral("日本語")},    {QStringLiteral("ko"), QStringLiteral("한국어")},
        {QStringLiteral("cn"), QStringLiteral("中文")},      {QStringLiteral("it"), QStringLiteral("Italiano")},
        {QStringLiteral("ar"), QStringLiteral("العربية")},   {QStringLiteral("ru"), QStringLiteral("Русский")},
        {QStringLiteral("pt"), QStringLiteral("Português")}, {QStringLiteral("po"), QStringLiteral("Polski")},
    };
    return names;
}

// The languages offered: every column of the interface texts that the item
// file has translations for (its column by ISOCONVERT), in the table's order.
const QStringList& offeredCodes()
{
    // Built once and then fixed, so the row numbers that lang(), rowOf() and langSelected() share
    // stay the same while the program runs.
    static const QStringList codes = [] {
        QStringList list;
        for (const QString& code : LocalisationTable::localisationCodes())
            if (ReferenceTables::ISOCONVERT().contains(code) && ownNames().contains(code))
                list << code;
        return list;
    }();
    return codes;
}

const QString kLessonContentLoaded = QStringLiteral("lessonContentLoaded");
const QString kContentDone = QStringLiteral("contentXMLandFontXMLloaded");

} // namespace

// The loader is a child and goes with this object. Its first event releases the waiting screen
// while the chain runs on; the second ends the reload.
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
        // Reports before ending so that a screen still waiting is released; after an earlier
        // report this does nothing.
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
    // Deferred because end() runs inside a signal of the child loader or a callback of the member
    // timer, and both would be destroyed with this object.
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
    for (const QString& code : offeredCodes())
        rows << QVariantMap{{QStringLiteral("nativeIso"), code}, {QStringLiteral("caption"), ownNames().value(code)}};
    return rows;
}

int NativeLanguageLogic::rowOf(const QString& nativeIso)
{
    return int(offeredCodes().indexOf(nativeIso));
}

QString NativeLanguageLogic::caption() const
{
    const QString iso = Settings::nativeISO();
    // A code without a name of its own is shown as it stands.
    return ownNames().value(iso, iso);
}

bool NativeLanguageLogic::langSelected(int row)
{
    if (m_loading || row < 0 || row >= int(offeredCodes().size()))
        return false;
    m_pendingIso = offeredCodes().at(row);
    // Set before the signals go out, so a handler that calls langSelected() again is refused.
    m_loading = true;
    emit loadingChanged();
    dispatchEvent(QStringLiteral("loadingNewNative"));
    m_delay.start();
    return true;
}

void NativeLanguageLogic::continueL()
{
    // Must come before the reload starts, since the items are rebuilt in the language set here.
    Settings::setNativeISO(m_pendingIso);
    auto* reload = new NativeReload;
    m_reload = reload;
    // Connected before start() so that no report is missed. Qt drops the connection when the
    // selector is destroyed, and the reload carries on alone.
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

