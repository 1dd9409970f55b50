#pragma once

#include "platform/EventDispatcher.h"
#include "platform/Scheduler.h"
#include "ui/OneShotTimer.h"

#include <QPointer>
#include <QQmlEngine>
#include <QVariantList>

class ContentLoader;

// One reload of the items in the new language. It belongs to no screen: once
// the language has been set, the items follow it even when the settings
// screen is left half-way; only the report to a screen that is gone is
// dropped. It deletes itself when the loader's chain has ended or given up.
class NativeReload : public QObject
{
    Q_OBJECT
public:
    NativeReload();
    void start();
    ContentLoader* const loader;

signals:
    // The items are rebuilt, or the reload has given up: once.
    void rebuilt();

private:
    void report();
    void end();
    bool m_reported = false;
    Timer m_giveUp;
};

// The native-language selector's behaviour (nativeLanguageSelectorPhone and
// its tablet twin). A choice sends "loadingNewNative" at once; 500 ms later
// the language is set and stored and the items are reloaded in it; when the
// rebuild is done (or the reload has failed) "loadingNewNativeCompleted"
// follows. Exactly one completion per start.
class NativeLanguageLogic : public EventDispatcher
{
    Q_OBJECT
    QML_ELEMENT
    // Rows {nativeIso, caption}: the languages offered, each named in itself.
    Q_PROPERTY(QVariantList lang READ lang CONSTANT)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    // The name of the language set now.
    Q_PROPERTY(QString caption READ caption NOTIFY captionChanged)

public:
    static constexpr int changeDelayMs = 500;
    // The loader reports no failure: a reload that has not finished by then
    // has failed, and the screen is released all the same.
    static constexpr int reloadGiveUpMs = 5000;

    explicit NativeLanguageLogic(QObject* parent = nullptr);
    ~NativeLanguageLogic() override;

    static QVariantList lang();
    bool loading() const { return m_loading; }
    QString caption() const;
    // The row of the language set now, -1 when it is not offered.
    Q_INVOKABLE static int rowOf(const QString& nativeIso);

    // A tap on a row. False, and nothing happens, for no row (-1, out of
    // range) or while a change is running.
    Q_INVOKABLE bool langSelected(int row);

signals:
    void loadingChanged();
    void captionChanged();

private:
    void continueL();
    void contentLoaded();

    OneShotTimer m_delay;
    QString m_pendingIso;
    bool m_loading = false;
    QPointer<NativeReload> m_reload;
};
