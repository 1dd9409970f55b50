/*
 * Tells the application what device it runs on, in the desktop form. DesktopPlatform looks its
 * DeviceProfile up once, in the constructor; from then on m_hasProfile decides whether the system,
 * runtime and screen getters answer from the profile or from the real machine. Language,
 * application version, opening links and exiting go to Qt whatever the profile.
 */
#include "platform/Platform.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QLocale>
#include <QScreen>
#include <QSysInfo>
#include <QUrl>

QString IPlatform::normaliseLanguage(const QString& localeName)
{
    // Cuts at the first '_' or '-': "pt_BR" gives "pt", and "zh-Hant-TW" gives "zh", which then
    // becomes "cn".
    QString code = localeName.section(QLatin1Char('_'), 0, 0).section(QLatin1Char('-'), 0, 0).toLower();
    if (code == QLatin1String("ja"))
        return QStringLiteral("jp");
    if (code == QLatin1String("zh"))
        return QStringLiteral("cn");
    return code;
}

DeviceProfile DeviceProfile::byName(const QString& name, bool* ok)
{
    static const QList<DeviceProfile> profiles = {
        {QStringLiteral("phone"), 720, 1280, 320, QStringLiteral("Linux 6.1"), QStringLiteral("AND 32,0,0")},
        {QStringLiteral("tablet"), 1280, 800, 160, QStringLiteral("Linux 6.1"), QStringLiteral("AND 32,0,0")},
        {QStringLiteral("small-tablet"), 1024, 600, 170, QStringLiteral("Linux 6.1"), QStringLiteral("AND 32,0,0")},
        {QStringLiteral("iphone"), 750, 1334, 326, QStringLiteral("iPhone OS 16.0"), QStringLiteral("IOS 32,0,0")},
        {QStringLiteral("ipad"), 2048, 1536, 264, QStringLiteral("iPhone OS 16.0"), QStringLiteral("IOS 32,0,0")},
    };
    for (const auto& p : profiles) {
        if (p.name == name) {
            if (ok)
                *ok = true;
            return p;
        }
    }
    // An unknown name gives a profile of zeros and empty strings; only ok tells it from a real
    // one.
    if (ok)
        *ok = false;
    return {};
}

// Repeats the names of the table in byName by hand. A profile added there has to be added here
// too, or CommandLine refuses it.
QStringList DeviceProfile::names()
{
    return {QStringLiteral("phone"), QStringLiteral("tablet"), QStringLiteral("small-tablet"),
            QStringLiteral("iphone"), QStringLiteral("ipad")};
}

DesktopPlatform::DesktopPlatform(const QString& applicationId, const QString& profileName, QObject* parent)
    : IPlatform(parent), m_appId(applicationId)
{
    // An unknown name leaves m_hasProfile false, so the real screen is used, as with an empty
    // name.
    if (!profileName.isEmpty())
        m_profile = DeviceProfile::byName(profileName, &m_hasProfile);
}

QString DesktopPlatform::descriptorVersion() const
{
    return QCoreApplication::applicationVersion();
}

QString DesktopPlatform::osName() const
{
    if (m_hasProfile)
        return m_profile.osName;
    QString os = QSysInfo::productType();
    if (os == QLatin1String("macos") || os == QLatin1String("osx"))
        return QStringLiteral("Mac OS ") + QSysInfo::productVersion();
    // On Linux productType names the distribution, so the kernel is used instead: "linux" and
    // "6.1.0-13" give "Linux 6.1".
    return QSysInfo::kernelType().left(1).toUpper() + QSysInfo::kernelType().mid(1) + QLatin1Char(' ')
        + QSysInfo::kernelVersion().section(QLatin1Char('.'), 0, 1);
}

QString DesktopPlatform::runtimeVersion() const
{
    if (m_hasProfile)
        return m_profile.runtimeVersion;
    return QStringLiteral("LNX 32,0,0");
}

int DesktopPlatform::screenResolutionX() const
{
    if (m_hasProfile)
        return m_profile.resolutionX;
    const QScreen* s = QGuiApplication::primaryScreen();
    // Qt gives the size in device-independent pixels: a width of 1280 at a ratio of 1.5 is 1920
    // real ones. Without a screen the answer is 0.
    return s ? qRound(s->size().width() * s->devicePixelRatio()) : 0;
}

int DesktopPlatform::screenResolutionY() const
{
    if (m_hasProfile)
        return m_profile.resolutionY;
    const QScreen* s = QGuiApplication::primaryScreen();
    return s ? qRound(s->size().height() * s->devicePixelRatio()) : 0;
}

double DesktopPlatform::screenDpi() const
{
    if (m_hasProfile)
        return m_profile.dpi;
    const QScreen* s = QGuiApplication::primaryScreen();
    // Can be 0 as well, so a caller must check before dividing by it.
    return s ? s->physicalDotsPerInch() : 0;
}

QString DesktopPlatform::deviceLanguage() const
{
    return normaliseLanguage(QLocale::system().name());
}

// The window name is ignored; the desktop's own handler decides where the link opens.
void DesktopPlatform::openUrl(const QString& url, const QString&)
{
    QDesktopServices::openUrl(QUrl(url));
}

void DesktopPlatform::exitApplication(int code)
{
    // Only asks the event loop to end, so this returns and the caller's next statements still run.
    QCoreApplication::exit(code);
}
