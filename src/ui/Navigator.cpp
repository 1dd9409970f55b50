/*
 * Keeps the history of screens and turns each start, push or pop into a showRequested signal for
 * the scene to carry out. A request edits m_history and m_keptIndex first, then show() marks the
 * navigator as making and busy. The scene answers with setLiveScreen() and later setBusy(false),
 * or with showFailed(), which restores the copies taken before the edit. Hardware keys go to the
 * live screen first, and a BACK left over pops the history.
 */
#include "ui/Navigator.h"

#include "platform/Contain.h"
#include "platform/Runtime.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QQuickItem>
#include <QTimer>

namespace {

QHash<QString, QUrl>& extraScreens()
{
    // A static inside a function is set up on first use, whatever the order in which other files'
    // statics are made.
    static QHash<QString, QUrl> screens;
    return screens;
}

// Screens under which the phone quiz screen lives on.
bool keepsQuizBelow(const QString& screen)
{
    return screen == QLatin1String("settingsPhone") || screen == QLatin1String("aboutPhone");
}

const QString keptScreen = QStringLiteral("pickerQuizPhone");

int qtKey(IPlatform::Key key)
{
    switch (key) {
    case IPlatform::Key::Back:
        return Qt::Key_Back;
    case IPlatform::Key::Menu:
        return Qt::Key_Menu;
    case IPlatform::Key::Search:
        return Qt::Key_Search;
    }
    return Qt::Key_unknown;
}

} // namespace

Navigator::Navigator(QObject* parent) : QObject(parent), m_holdTimer(new QTimer(this))
{
    // The real clock, as the fades run on it; never the scheduler's virtual one.
    m_holdTimer->setSingleShot(true);
    // setBusy() looks at the deadline again, so a hold lengthened in the meantime starts the timer
    // anew for what is left.
    connect(m_holdTimer, &QTimer::timeout, this, [this] { setBusy(false); });
}

Navigator* Navigator::instance()
{
    static Navigator* navigator = new Navigator(nullptr);
    return navigator;
}

Navigator* Navigator::create(QQmlEngine*, QJSEngine*)
{
    // The engine would otherwise own the object and delete it with itself, while C++ callers still
    // use the same instance.
    QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
    return instance();
}

QUrl Navigator::urlFor(const QString& screen)
{
    // A registered screen wins over the built-in path of the same name.
    const auto it = extraScreens().constFind(screen);
    if (it != extraScreens().constEnd())
        return *it;
    const QString folder =
        screen.endsWith(QLatin1String("Tablet")) ? QStringLiteral("tabletViews") : QStringLiteral("phoneViews");
    return QUrl(QStringLiteral("qrc:/qt/qml/Quvera/views/%1/%2.qml").arg(folder, screen));
}

void Navigator::registerScreen(const QString& screen, const QUrl& url)
{
    extraScreens().insert(screen, url);
}

void Navigator::reset()
{
    m_history.clear();
    m_keptIndex = -1;
    m_live = nullptr;
    m_making = false;
    m_holdUntil = QDeadlineTimer();
    m_holdTimer->stop();
    if (m_busy) {
        m_busy = false;
        emit busyChanged();
    }
    emit historyChanged();
    emit liveScreenChanged();
}

void Navigator::start(const QString& screen)
{
    // Copied before the clear, so that showFailed() can bring the former history back.
    m_historyBefore = m_history;
    m_keptBefore = m_keptIndex;
    m_history.clear();
    m_keptIndex = -1;
    m_history.append({screen, {}, 0});
    emit historyChanged();
    show(m_history.last(), ReplaceAll);
}

bool Navigator::acceptsRequestFrom(QObject* from) const
{
    // m_live becomes null when its screen is destroyed, so requests are refused until another one
    // is live.
    if (m_busy || !m_live || !from)
        return false;
    // The screen itself or anything inside it, such as its controller.
    for (QObject* o = from; o; o = o->parent()) {
        if (o == m_live)
            return true;
        // An item's visual parent can differ from its QObject parent, so both chains are searched
        // for the live screen.
        if (auto* item = qobject_cast<QQuickItem*>(o)) {
            for (QQuickItem* i = item; i; i = i->parentItem())
                if (i == m_live)
                    return true;
        }
    }
    return false;
}

bool Navigator::screenExists(const QString& screen)
{
    if (screen.isEmpty())
        return false;
    const QUrl url = urlFor(screen);
    // QFileInfo knows resources by a leading colon: qrc:/a.qml is looked up as :/a.qml.
    const QString path = url.scheme() == QLatin1String("qrc") ? QLatin1Char(':') + url.path() : url.toLocalFile();
    return QFileInfo::exists(path);
}

QStringList Navigator::screensToPrepare(const QString& firstView)
{
    const QStringList phone = {QStringLiteral("quizSelectorPhone"), QStringLiteral("pickerQuizPhone"),
                               QStringLiteral("endOfQuizPhone"), QStringLiteral("settingsPhone"),
                               QStringLiteral("aboutPhone")};
    const QStringList tablet = {QStringLiteral("pickerQuizTablet"), QStringLiteral("endOfQuizTablet"),
                                QStringLiteral("settingsTablet"), QStringLiteral("aboutUsTablet")};
    QStringList screens;
    for (const QString& s : firstView.endsWith(QLatin1String("Tablet")) ? tablet : phone)
        if (screenExists(s))
            screens << s;
    return screens;
}

QStringList Navigator::screensToRehearse(const QString& firstView)
{
    const QStringList phone = {QStringLiteral("quizSelectorPhone"), QStringLiteral("pickerQuizPhone")};
    const QStringList tablet = {QStringLiteral("pickerQuizTablet")};
    QStringList screens;
    for (const QString& s : firstView.endsWith(QLatin1String("Tablet")) ? tablet : phone)
        if (screenExists(s))
            screens << s;
    return screens;
}

bool Navigator::canPush(QObject* from, const QString& screen) const
{
    // A screen this build lacks is no way to go: the live one stays.
    return acceptsRequestFrom(from) && screenExists(screen);
}

bool Navigator::pushView(QObject* from, const QString& screen, const QVariant& viewData, int fadeMs)
{
    if (!canPush(from, screen))
        return false;
    // Taken only once the push is accepted, as a refused one must leave the history and its copies
    // alone.
    m_historyBefore = m_history;
    m_keptBefore = m_keptIndex;
    Operation op = Replace;
    if (keepsQuizBelow(screen)) {
        // Going from settings to about with the quiz already kept leaves the index as it is and
        // replaces just the live screen.
        if (m_keptIndex < 0 && currentScreen() == keptScreen) {
            op = PushKeep;
            // Set before the append, while the quiz is still last: with the selector at 0 and the
            // quiz at 1, the index is 1.
            m_keptIndex = m_history.size() - 1;
        }
    } else if (m_keptIndex >= 0) {
        // Leaving for anywhere else: the kept quiz ends.
        op = ReplaceAll;
        m_keptIndex = -1;
    }
    m_history.append({screen, viewData, fadeMs});
    emit historyChanged();
    show(m_history.last(), op);
    return true;
}

bool Navigator::popView(QObject* from)
{
    if (!acceptsRequestFrom(from))
        return false;
    popInternal();
    return true;
}

void Navigator::popInternal()
{
    // The bottom entry is not removed; leaving from there asks the platform to exit.
    if (m_history.size() <= 1) {
        if (m_platform)
            m_platform->exitApplication(0);
        return;
    }
    m_historyBefore = m_history;
    m_keptBefore = m_keptIndex;
    m_history.removeLast();
    emit historyChanged();
    // The kept screen is on top again, still alive. With the quiz at index 1 and settings and
    // about above it, the first pop leaves three entries and makes settings anew; the second
    // leaves two, 1 equals 1, and the quiz returns.
    if (m_keptIndex >= 0 && m_keptIndex == m_history.size() - 1) {
        m_keptIndex = -1;
        show(m_history.last(), PopKept);
        return;
    }
    // A copy, so the way back fades for the default time while the history entry keeps its own.
    Descriptor below = m_history.last();
    below.fadeMs = defaultFade;
    show(below, Replace);
}

void Navigator::show(const Descriptor& d, Operation op)
{
    QVariantMap properties;
    properties.insert(QStringLiteral("viewData"), d.viewData);
    // Busy from the request on: the scene may take a while to make the screen.
    m_making = true;
    setBusy(true);
    // The hold is scaled but the signal carries the plain fade: 300 ms at factor 0.5 holds for 150
    // and still reports 300.
    holdFor(int(d.fadeMs * m_fadeFactor));
    // Sent last, because a directly connected slot runs inside this call and may already report
    // the screen live or failed.
    emit showRequested(urlFor(d.screen), properties, op, d.fadeMs);
}

void Navigator::setLiveScreen(QObject* screen)
{
    if (screen == m_live)
        return;
    m_live = screen;
    // Busy stays on, since the fade may still be running; setBusy(false) ends the change.
    m_making = false;
    emit liveScreenChanged();
}

void Navigator::showFailed()
{
    // With nothing being made, the copies belong to an earlier change and must not be put back.
    if (!m_making)
        return;
    m_making = false;
    m_history = m_historyBefore;
    m_keptIndex = m_keptBefore;
    emit historyChanged();
    // Nothing changed: the live screen takes taps again at once.
    m_holdUntil = QDeadlineTimer();
    setBusy(false);
}

void Navigator::holdFor(int ms)
{
    if (ms <= 0)
        return;
    const QDeadlineTimer until(ms);
    // A hold is lengthened but not cut short: 100 ms asked for while 250 remain changes nothing.
    if (m_holdUntil.hasExpired() || until.deadline() > m_holdUntil.deadline())
        m_holdUntil = until;
}

void Navigator::setBusy(bool busy)
{
    // Stopped on each call, so a timer left from one change cannot end the next.
    m_holdTimer->stop();
    if (!busy && m_busy) {
        // The change's fades have not yet run their length on the clock.
        const qint64 left = m_holdUntil.remainingTime();
        // With 120 ms left of a 300 ms hold, busy stays on and the timer calls back after those
        // 120.
        if (left > 0) {
            m_holdTimer->start(int(left));
            return;
        }
    }
    if (busy == m_busy)
        return;
    m_busy = busy;
    emit busyChanged();
}

void Navigator::setFadeFactor(double f)
{
    // The negated comparison turns away NaN along with negative factors.
    if (!(f >= 0) || f == m_fadeFactor)
        return;
    m_fadeFactor = f;
    emit fadeFactorChanged();
}

void Navigator::attachPlatform(IPlatform* platform)
{
    if (m_platform == platform)
        return;
    if (m_platform)
        disconnect(m_platform, nullptr, this, nullptr);
    m_platform = platform;
    if (!platform)
        return;
    // First in line: the live screen hears a key before any stage listener.
    connect(platform, &IPlatform::hardwareKey, this, &Navigator::onKey);
    connect(platform, &IPlatform::keyNotSwallowed, this, &Navigator::onKeyNotSwallowed);
}

namespace {

// A callout or action menu the screen shows: BACK closes it and the screen stays.
QObject* shownPopup(QObject* screen)
{
    const auto children = screen->findChildren<QObject*>();
    // Matched by class name, which needs no header for the popup type; of several visible popups,
    // the one listed last is taken.
    for (auto it = children.crbegin(); it != children.crend(); ++it)
        if ((*it)->inherits("QQuickPopup") && (*it)->property("visible").toBool())
            return *it;
    return nullptr;
}

} // namespace

void Navigator::onKey(IPlatform::Key key, bool* swallow)
{
    auto* screen = qobject_cast<QQuickItem*>(m_live.data());
    // The live screen is on its way out while the next one is made.
    if (!screen || m_making)
        return;
    if (key == IPlatform::Key::Back) {
        if (QObject* popup = shownPopup(screen)) {
            quvera::contain([&] { QMetaObject::invokeMethod(popup, "close"); });
            if (swallow)
                *swallow = true;
            return;
        }
    }
    QKeyEvent event(QEvent::KeyPress, qtKey(key), Qt::NoModifier);
    // A key event starts out accepted, so it is ignored first; it then ends accepted only if a
    // handler takes it.
    event.ignore();
    quvera::contain([&] { QCoreApplication::sendEvent(screen, &event); });
    if (event.isAccepted() && swallow)
        *swallow = true;
}

void Navigator::onKeyNotSwallowed(IPlatform::Key key)
{
    // A key has no requesting object for acceptsRequestFrom() to check, so busy is tested here.
    if (key != IPlatform::Key::Back || m_busy)
        return;
    popInternal();
}
