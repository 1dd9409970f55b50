#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

// The device and its runtime, as the application sees them. The desktop form
// reads Qt and can act as a given phone or tablet; tests use FakePlatform.
class IPlatform : public QObject
{
    Q_OBJECT
public:
    enum class Key { Back, Menu, Search };
    Q_ENUM(Key)

    using QObject::QObject;

    virtual QString applicationId() const = 0;
    virtual QString descriptorVersion() const = 0;
    // Operating-system name, e.g. "Linux 6.1", "iPhone OS 16.0", "Mac OS 13".
    virtual QString osName() const = 0;
    // Runtime version, e.g. "AND 32,0,0", "IOS 32,0,0", "LNX 32,0,0".
    virtual QString runtimeVersion() const = 0;
    virtual QString playerType() const = 0;
    virtual QString sandboxType() const = 0;
    virtual int screenResolutionX() const = 0;
    virtual int screenResolutionY() const = 0;
    virtual double screenDpi() const = 0;
    // Device language in the tables' codes ("jp", "cn"; see normaliseLanguage).
    virtual QString deviceLanguage() const = 0;

    virtual void openUrl(const QString& url, const QString& window) = 0;
    virtual void exitApplication(int code) = 0;
    virtual void setAutoOrients(bool on) = 0;
    virtual void setFullScreen(bool on) = 0;

    // "ja" is "jp" and "zh" is "cn" in the tables; region parts are dropped.
    static QString normaliseLanguage(const QString& localeName);

    // A hardware key was pressed: listeners hear it first; unless one of
    // them swallows it, its default action follows. True when swallowed.
    bool deliverKey(Key key)
    {
        bool swallow = false;
        emit hardwareKey(key, &swallow);
        if (!swallow)
            emit keyNotSwallowed(key);
        return swallow;
    }

signals:
    // A hardware key. A listener that sets *swallow to true keeps the default action from running.
    void hardwareKey(IPlatform::Key key, bool* swallow);
    // The default action of a key no listener swallowed is due.
    void keyNotSwallowed(IPlatform::Key key);
};

// What the desktop stand-in pretends to be.
struct DeviceProfile {
    QString name;
    int resolutionX = 0;
    int resolutionY = 0;
    double dpi = 0;
    QString osName;
    QString runtimeVersion;

    static DeviceProfile byName(const QString& name, bool* ok = nullptr);
    static QStringList names();
};

class DesktopPlatform : public IPlatform
{
    Q_OBJECT
public:
    // An empty profile name takes the real screen.
    explicit DesktopPlatform(const QString& applicationId, const QString& profileName = {},
                             QObject* parent = nullptr);

    QString applicationId() const override { return m_appId; }
    QString descriptorVersion() const override;
    QString osName() const override;
    QString runtimeVersion() const override;
    QString playerType() const override { return QStringLiteral("Desktop"); }
    QString sandboxType() const override { return QStringLiteral("application"); }
    int screenResolutionX() const override;
    int screenResolutionY() const override;
    double screenDpi() const override;
    QString deviceLanguage() const override;

    void openUrl(const QString& url, const QString& window) override;
    void exitApplication(int code) override;
    void setAutoOrients(bool on) override { m_autoOrients = on; }
    void setFullScreen(bool on) override { m_fullScreen = on; }

    bool autoOrients() const { return m_autoOrients; }
    bool fullScreen() const { return m_fullScreen; }
    const DeviceProfile& profile() const { return m_profile; }
    bool hasProfile() const { return m_hasProfile; }

private:
    QString m_appId;
    DeviceProfile m_profile;
    bool m_hasProfile = false;
    bool m_autoOrients = true;
    bool m_fullScreen = false;
};

// Test form: every fact is a public field; requests are recorded.
class FakePlatform : public IPlatform
{
    Q_OBJECT
public:
    using IPlatform::IPlatform;

    QString appId = QStringLiteral("com.quvera.tha_d01_demo");
    QString descriptor = QStringLiteral("1.0.0");
    QString os = QStringLiteral("Linux 6.1");
    QString runtime = QStringLiteral("AND 32,0,0");
    QString player = QStringLiteral("Desktop");
    QString sandbox = QStringLiteral("application");
    int resX = 480;
    int resY = 800;
    double dpi = 240;
    QString language = QStringLiteral("en");

    QStringList openedUrls;
    QStringList openedWindows;
    int exitCalls = 0;
    int autoOrientsCalls = 0;
    bool autoOrients = true;
    bool fullScreen = false;

    QString applicationId() const override { return appId; }
    QString descriptorVersion() const override { return descriptor; }
    QString osName() const override { return os; }
    QString runtimeVersion() const override { return runtime; }
    QString playerType() const override { return player; }
    QString sandboxType() const override { return sandbox; }
    int screenResolutionX() const override { return resX; }
    int screenResolutionY() const override { return resY; }
    double screenDpi() const override { return dpi; }
    QString deviceLanguage() const override { return language; }
    void openUrl(const QString& url, const QString& window) override
    {
        openedUrls << url;
        openedWindows << window;
    }
    void exitApplication(int) override { ++exitCalls; }
    void setAutoOrients(bool on) override
    {
        ++autoOrientsCalls;
        autoOrients = on;
    }
    void setFullScreen(bool on) override { fullScreen = on; }

    bool pressKey(Key key) { return deliverKey(key); }
};
