/*
 * Builds store page addresses from tables read out of a JSON resource and opens them through the
 * platform. The tables are loaded on first use and shared by every static method here. A tap goes
 * from an open method to getShopUrl(), which lets shopUrl() form and check the address and opens
 * it if it is not empty. Failures along the way show up as empty strings or zero identifiers, so
 * an unusable entry opens nothing.
 */
#include "screens/StoreLinks.h"

#include "Settings.h"
#include "models/ApplicationManagement.h"
#include "platform/Platform.h"
#include "platform/Runtime.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

struct Tables {
    QHash<QString, qint64> dn;
    QHash<QString, qint64> ks;
    QVariantList qv;
};

// toInteger() gives 0 for a value that is not a whole number, such as a string or 1.5, and hasId()
// then treats that code as absent.
QHash<QString, qint64> idTable(const QJsonObject& o)
{
    QHash<QString, qint64> t;
    for (auto it = o.begin(); it != o.end(); ++it)
        t.insert(it.key(), it.value().toInteger());
    return t;
}

const Tables& tables()
{
    // The lambda runs once, on the first call, and the static object keeps the references handed
    // out valid. If the resource cannot be opened the tables stay empty for the rest of the
    // process, since nothing loads them again.
    static const Tables t = [] {
        Tables r;
        QFile f(QStringLiteral(":/data/store_links.json"));
        if (!f.open(QIODevice::ReadOnly))
            return r;
        const QJsonObject root = QJsonDocument::fromJson(f.readAll()).object();
        r.dn = idTable(root.value(QStringLiteral("apple_dn")).toObject());
        r.ks = idTable(root.value(QStringLiteral("apple_ks")).toObject());
        for (const QJsonValue& v : root.value(QStringLiteral("qv_apps")).toArray()) {
            const QJsonObject o = v.toObject();
            // A missing member becomes "" or 0 and the row is still added, so row numbers keep
            // matching the positions in the JSON list.
            r.qv << QVariantMap{{QStringLiteral("iso"), o.value(QStringLiteral("iso")).toString()},
                                {QStringLiteral("name"), o.value(QStringLiteral("name")).toString()},
                                {QStringLiteral("apple_qv"), o.value(QStringLiteral("apple_qv")).toInteger()}};
        }
        return r;
    }();
    return t;
}

// An identifier that is there and usable: a positive number.
bool hasId(const QHash<QString, qint64>& table, const QString& code)
{
    return table.value(code, 0) > 0;
}

QString encoded(const QString& code)
{
    // Escapes characters that would break the query part, for example "a&b" becomes "a%26b". The
    // result is pure ASCII, so fromLatin1() loses nothing.
    return QString::fromLatin1(QUrl::toPercentEncoding(code));
}

QString appleUrl(qint64 id)
{
    // Table lookups give 0 for an unknown code; the empty result is later turned down by
    // isStoreAddress(). An id of 123 ends the address in "/app/id123".
    if (id <= 0)
        return {};
    return QStringLiteral(QUVERA_IOS_STORE_URL) + QStringLiteral("/app/id") + QString::number(id);
}

QString androidUrl(const QString& package)
{
    return QStringLiteral(QUVERA_ANDROID_STORE_URL) + QStringLiteral("/details?id=") + package;
}

bool isStoreAddress(const QString& address)
{
    // An empty address fails here too, which is how the branches of shopUrl() that form none end
    // up returning "". A build whose store address is not https gets no links at all.
    const QUrl url(address, QUrl::StrictMode);
    return url.isValid() && !url.host().isEmpty() && url.scheme() == QLatin1String("https");
}

} // namespace

const QHash<QString, qint64>& StoreLinks::apple_dn()
{
    return tables().dn;
}

const QHash<QString, qint64>& StoreLinks::apple_ks()
{
    return tables().ks;
}

QVariantList StoreLinks::qvApps()
{
    return tables().qv;
}

bool StoreLinks::getVisibleDN(const QString& code)
{
    // The Apple table decides this on every platform, although the Android address is formed
    // without a number. A language missing from it therefore has no dn link on Android either.
    return hasId(apple_dn(), code);
}

bool StoreLinks::getVisibleKS(const QString& code)
{
    return hasId(apple_ks(), code);
}

QString StoreLinks::iconShow(int row)
{
    const QVariantList& rows = tables().qv;
    if (row < 0 || row >= rows.size())
        return {};
    return QStringLiteral("assets/artwork/links/qv/") + rows.at(row).toMap().value(QStringLiteral("iso")).toString()
        + QStringLiteral("72.png");
}

QUrl StoreLinks::iconSource(int row)
{
    const QString relative = iconShow(row);
    if (relative.isEmpty())
        return {};
    const QString path = QDir(Runtime::directories().applicationDir).filePath(relative);
    // isFile() also turns down a directory of that name, and the empty QUrl tells the caller that
    // there is no picture to load.
    return QFileInfo(path).isFile() ? QUrl::fromLocalFile(path) : QUrl();
}

QString StoreLinks::shopUrl(Panel panel, const QString& code, int row, bool ios)
{
    QString address;
    switch (panel) {
    case DN:
        // The iOS branch ignores code and uses the target language, while the other branch uses
        // code alone. openDN() passes the target language as code, so both agree for a tap.
        if (ios)
            address = appleUrl(apple_dn().value(Settings::targetISO(), 0));
        else if (!code.isEmpty())
            address = androidUrl(QStringLiteral(QUVERA_DN_PACKAGE_PREFIX) + encoded(code));
        break;
    case KS:
        if (ios)
            address = appleUrl(apple_ks().value(Settings::targetISO(), 0));
        else if (!code.isEmpty())
            address = androidUrl(QStringLiteral(QUVERA_KS_PACKAGE_PREFIX) + encoded(code));
        break;
    case QV: {
        const QVariantList& rows = tables().qv;
        // The row is checked even off iOS, where the address is formed from code and the row is
        // not otherwise used.
        if (row < 0 || row >= rows.size())
            return {};
        if (ios)
            address = appleUrl(rows.at(row).toMap().value(QStringLiteral("apple_qv")).toLongLong());
        else if (!code.isEmpty())
            address = androidUrl(QStringLiteral(QUVERA_QV_PACKAGE_PREFIX) + encoded(code)
                                 + QStringLiteral(QUVERA_QV_PACKAGE_SUFFIX));
        break;
    }
    }
    return isStoreAddress(address) ? address : QString();
}

void StoreLinks::getShopUrl(Panel panel, const QString& code, int row)
{
    const QString address = shopUrl(panel, code, row, Settings::isIOS());
    IPlatform* p = Runtime::platform();
    if (!address.isEmpty() && p)
        p->openUrl(address, QStringLiteral("_blank"));
}

void StoreLinks::openDN()
{
    // A panel without an edition for this language is hidden, and opens nothing.
    if (getVisibleDN(Settings::targetISO()))
        getShopUrl(DN, Settings::targetISO(), -1);
}

void StoreLinks::openKS()
{
    if (getVisibleKS(Settings::targetISO()))
        getShopUrl(KS, Settings::targetISO(), -1);
}

void StoreLinks::openQV(int row)
{
    const QVariantList& rows = tables().qv;
    if (row < 0 || row >= rows.size())
        return;
    // The row's iso serves as the code for the Android package, while the row itself finds the
    // Apple identifier.
    getShopUrl(QV, rows.at(row).toMap().value(QStringLiteral("iso")).toString(), row);
}

void StoreLinks::openHomePage()
{
    ApplicationManagement::launchWebsites(QStringLiteral("quvera"));
}

QString StoreLinks::label(int row, const QString& nativeIso)
{
    const QString text = Settings::localisedText(row, nativeIso);
    return text.isEmpty() ? Settings::localisedText(row, QStringLiteral("en")) : text;
}
