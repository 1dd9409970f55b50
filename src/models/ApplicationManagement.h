#pragma once

#include "platform/EventDispatcher.h"
#include "platform/Scheduler.h"

#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <list>

class ContentLoader;

#ifndef QUVERA_SITE_URL
#define QUVERA_SITE_URL "https://quvera.example"
#endif
#ifndef QUVERA_NEWSLETTER_URL
#define QUVERA_NEWSLETTER_URL "https://quvera.example/newsletter"
#endif

// The start-up sequence that follows the interface choice, and the opening
// of the web pages the about screens offer. Sends one event, on itself:
// "showMobileScreen", 1000 ms after each applicationInit() returned.
// Making one starts nothing.
class ApplicationManagement : public EventDispatcher
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Each start screen owns its own.")

public:
    explicit ApplicationManagement(QObject* parent = nullptr);
    ~ApplicationManagement() override;

    // The content pipeline this object starts; made with it, loads nothing by itself.
    ContentLoader* const cntLoader;

    // Target and lesson version from the identifier, native language from the
    // device, restore, content chain, default guided flow, player type, and
    // the timer of "showMobileScreen". Returns before any content is parsed.
    Q_INVOKABLE void applicationInit();
    // Settings.isAirApplication from the runtime's player type.
    Q_INVOKABLE void checkPlayerType();
    // Settings.activeSequenceArray from Settings.preferredGQ (the table itself).
    void setDefaultQuizFlow();
    // Native language by row of Settings.nativeIsoList, then the items and the
    // grammar flag again. Not stored. A row outside the list changes nothing.
    Q_INVOKABLE void changeNativeLanguage(int index);

    // Opens the page of kind in the browser. Only http and https addresses are
    // opened; anything else (a mistyped setting) is dropped.
    static void launchWebsites(const QString& kind);

    // Addresses the landing and licence pages are formed from, and the newsletter.
    static inline QString siteURL = QStringLiteral(QUVERA_SITE_URL);
    static inline QString newsletterURL = QStringLiteral(QUVERA_NEWSLETTER_URL);

protected:
    // Starts the content chain; tests watch what the sequence has done by then.
    virtual void startContentChain();

private:
    static void setFirstLanguage();
    void contH();

    // One per applicationInit call: a second call while the first is pending
    // sends its own event.
    std::list<Timer> m_showTimers;
};
