#pragma once

#include <QHash>
#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QUrl>
#include <QVariantList>

// Store pages of the build: the two stores' page addresses and the package
// identifiers of the sibling products and of this product's editions. A
// release build sets them; the defaults are placeholders.
#ifndef QUVERA_IOS_STORE_URL
#define QUVERA_IOS_STORE_URL "https://ios-store.example"
#endif
#ifndef QUVERA_ANDROID_STORE_URL
#define QUVERA_ANDROID_STORE_URL "https://android-store.example/store/apps"
#endif
#ifndef QUVERA_DN_PACKAGE_PREFIX
#define QUVERA_DN_PACKAGE_PREFIX "example.dornavi."
#endif
#ifndef QUVERA_KS_PACKAGE_PREFIX
#define QUVERA_KS_PACKAGE_PREFIX "example.kestrum."
#endif
#ifndef QUVERA_QV_PACKAGE_PREFIX
#define QUVERA_QV_PACKAGE_PREFIX "example.quvera."
#endif
#ifndef QUVERA_QV_PACKAGE_SUFFIX
#define QUVERA_QV_PACKAGE_SUFFIX ".edition"
#endif

// The link panels dn, ks and qv: which sibling product exists for a target
// language, and the store page a tap opens. The numeric identifiers come
// from :/data/store_links.json, fixed for the life of the process.
class StoreLinks : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // Rows {iso, name, apple_qv} of the product's editions, in list order.
    Q_PROPERTY(QVariantList qvApps READ qvApps CONSTANT)

public:
    enum Panel { DN, KS, QV };
    Q_ENUM(Panel)

    explicit StoreLinks(QObject* parent = nullptr) : QObject(parent) {}

    static const QHash<QString, qint64>& apple_dn();
    static const QHash<QString, qint64>& apple_ks();
    static QVariantList qvApps();

    Q_INVOKABLE static bool getVisibleDN(const QString& code);
    Q_INVOKABLE static bool getVisibleKS(const QString& code);
    // "assets/artwork/links/qv/" + iso + "72.png", in the application directory.
    Q_INVOKABLE static QString iconShow(int row);
    // That picture as a source, or empty when the file is not there.
    Q_INVOKABLE static QUrl iconSource(int row);

    // The address a tap opens, empty when none can be formed. On iOS dn and
    // ks look up Settings.targetISO and qv the row; elsewhere the package
    // identifier is formed from code.
    static QString shopUrl(Panel panel, const QString& code, int row, bool ios);

    // The taps: dn and ks open the page of Settings.targetISO, qv the page
    // of the edition in the row (none for a row outside the list).
    Q_INVOKABLE static void openDN();
    Q_INVOKABLE static void openKS();
    Q_INVOKABLE static void openQV(int row);
    // An interface text by row in the native language given (English where
    // the column lacks it), for screens that own no controller.
    Q_INVOKABLE static QString label(int row, const QString& nativeIso);
    // The about screens' home-page link.
    Q_INVOKABLE static void openHomePage();

private:
    static void getShopUrl(Panel panel, const QString& code, int row);
};
