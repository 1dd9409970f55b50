/*
 * Prepares the application's settings for its first screen, starts the content loading and later
 * announces that the screen may show. applicationInit() works in a fixed order, since the choice
 * of native language compares the device's language with the target language and a restored choice
 * must come last. Content goes its own way through cntLoader, and the screen's event waits on a
 * timer, not on the content. Changing the native language later goes through the same loader, from
 * the items step on.
 */
#include "models/ApplicationManagement.h"

#include "GeneralFactory.h"
#include "Settings.h"
#include "models/ContentLoader.h"
#include "platform/Platform.h"
#include "platform/Runtime.h"

#include <QHash>
#include <QStringList>
#include <QUrl>
#include <exception>

namespace {

const QString kShowMobileScreen = QStringLiteral("showMobileScreen");

bool isWebAddress(const QString& address)
{
    // An address typed without its scheme parses as a relative path, so its host is empty and it
    // is refused before the scheme is looked at.
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

} // namespace

ApplicationManagement::ApplicationManagement(QObject* parent)
    : EventDispatcher(parent), cntLoader(new ContentLoader(this))
{
}

ApplicationManagement::~ApplicationManagement() = default;

void ApplicationManagement::applicationInit()
{
    // Must come before setFirstLanguage(), which compares the device's language with this target.
    Settings::setTargetISO(GeneralFactory::getGeneralInstance()->getApplicationParameters());
    Settings::setLessonVersion(GeneralFactory::getGeneralInstance()->getApplicationParametersLessonsType());
    setFirstLanguage();
    // A stored native language replaces the device default chosen just above.
    Settings::checkForSavedSettings();
    // Only a failure to start the chain arrives here; one met while a file is read or parsed is
    // caught and logged by the loader's own step.
    try {
        startContentChain();
    } catch (const std::exception&) {
        // A chain that fails to start must not keep the start screen hidden:
        // the lists stay absent and the screen shows what it has.
    }
    setDefaultQuizFlow();
    checkPlayerType();

    // Timers that have fired are dropped at the next call. A list lets them go without moving the
    // timers still pending.
    m_showTimers.remove_if([](const Timer& t) { return !t.isActive(); });
    m_showTimers.emplace_back();
    m_showTimers.back().startOnce(1000, [this] { contH(); });
}

void ApplicationManagement::startContentChain()
{
    cntLoader->loadAll();
}

void ApplicationManagement::contH()
{
    dispatchEvent(kShowMobileScreen);
}

void ApplicationManagement::checkPlayerType()
{
    // An unlisted player type leaves the flag as it was.
    const QString type = Runtime::platform()->playerType();
    if (type == QLatin1String("Desktop"))
        Settings::isAirApplication = true;
    else if (type == QLatin1String("PlugIn") || type == QLatin1String("ActiveX"))
        Settings::isAirApplication = false;
}

void ApplicationManagement::setDefaultQuizFlow()
{
    Settings::activeSequenceArray = Settings::guidedQuizFlowFor(Settings::preferredGQ());
}

void ApplicationManagement::setFirstLanguage()
{
    static const QStringList supported = {
        QStringLiteral("en"), QStringLiteral("de"), QStringLiteral("fr"), QStringLiteral("es"),
        QStringLiteral("jp"), QStringLiteral("ko"), QStringLiteral("cn"), QStringLiteral("ru"),
        QStringLiteral("pt"), QStringLiteral("it"),
    };
    // A learner of the device's own language reads English; "cn" has no pair.
    static const QHash<QString, QString> targetOfNative = {
        {QStringLiteral("jp"), QStringLiteral("jpn")}, {QStringLiteral("fr"), QStringLiteral("fra")},
        {QStringLiteral("de"), QStringLiteral("ger")}, {QStringLiteral("pt"), QStringLiteral("por")},
        {QStringLiteral("es"), QStringLiteral("spa")}, {QStringLiteral("ko"), QStringLiteral("kor")},
        {QStringLiteral("ru"), QStringLiteral("rus")}, {QStringLiteral("it"), QStringLiteral("ita")},
    };
    const QString device = Runtime::platform()->deviceLanguage();
    // With "de" on the device and target "ger" the pair matches and the learner gets "en"; with
    // target "fra" it stays "de". An unsupported device language becomes "en", which has no pair
    // either.
    QString native = supported.contains(device) ? device : QStringLiteral("en");
    const auto pair = targetOfNative.constFind(native);
    if (pair != targetOfNative.cend() && *pair == Settings::targetISO())
        native = QStringLiteral("en");
    Settings::setNativeISO(native);
}

void ApplicationManagement::changeNativeLanguage(int index)
{
    const QList<NativeLanguageEntry>& list = Settings::nativeIsoList();
    if (index < 0 || index >= list.size())
        return;
    // The language is set before the loader starts, because the items step takes the native code
    // at its call. The grammar flag is renewed before that step's completion asks for it.
    Settings::setNativeISO(list.at(index).name_id);
    cntLoader->lessonContentLoader();
    cntLoader->setGrammarAvailable();
}

void ApplicationManagement::launchWebsites(const QString& kind)
{
    QString address;
    QString window = QStringLiteral("_blank");
    const auto code = [](const QString& c) { return QString::fromLatin1(QUrl::toPercentEncoding(c)); };
    // Target "ger" with native "en" gives a landing page ending in "/lp/ger-1-r1-en.html".
    if (kind == QLatin1String("manual"))
        address = Settings::manualURL;
    else if (kind == QLatin1String("videoTutorial"))
        address = Settings::videoURL;
    else if (kind == QLatin1String("quvera"))
        address = Settings::homepageURL;
    else if (kind == QLatin1String("nlSignup"))
        address = newsletterURL;
    else if (kind == QLatin1String("landingPage"))
        address = siteURL + QStringLiteral("/lp/") + code(Settings::targetISO()) + QStringLiteral("-1-r1-")
            + code(Settings::nativeISO()) + QStringLiteral(".html");
    else if (kind == QLatin1String("desktopLicenseEn"))
        address = siteURL + QStringLiteral("/license.html");
    else {
        // An unknown kind still leads to the homepage, but in the current window.
        address = Settings::homepageURL;
        window = QStringLiteral("_self");
    }
    if (!isWebAddress(address))
        return;
    Runtime::platform()->openUrl(address, window);
}
