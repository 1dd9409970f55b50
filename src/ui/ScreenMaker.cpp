#include "ui/ScreenMaker.h"

#include "platform/Contain.h"
#include "platform/Memory.h"
#include "ui/Navigator.h"

#include <QQmlContext>
#include <QQmlIncubator>
#include <functional>
#include <QTimer>
#include <memory>

class ScreenIncubator : public QQmlIncubator
{
public:
    // `ended` runs a turn after the incubation ends: an incubator is not to be
    // ended inside its own call. A screen made ahead is disabled as well.
    ScreenIncubator(QQuickItem* stack, const QVariantMap& properties, bool ahead, QObject* maker,
                    std::function<void()> ended)
        : QQmlIncubator(QQmlIncubator::Asynchronous), m_stack(stack), m_ahead(ahead), m_maker(maker),
          m_ended(std::move(ended))
    {
        setInitialProperties(properties);
    }

protected:
    void setInitialState(QObject* object) override
    {
        // Owned by the stack from the start, so nothing of it outlives the stage;
        // hidden until the stack takes it in.
        QJSEngine::setObjectOwnership(object, QJSEngine::CppOwnership);
        object->setParent(m_stack);
        if (auto* item = qobject_cast<QQuickItem*>(object)) {
            item->setVisible(false);
            if (m_ahead)
                item->setEnabled(false);
            item->setParentItem(m_stack);
        }
    }

    void statusChanged(Status status) override
    {
        if ((status != Ready && status != Error) || !m_maker)
            return;
        QMetaObject::invokeMethod(m_maker, [maker = m_maker, ended = m_ended] { if (maker) ended(); },
                                  Qt::QueuedConnection);
    }

private:
    QPointer<QQuickItem> m_stack;
    const bool m_ahead;
    QPointer<QObject> m_maker;
    std::function<void()> m_ended;
};

namespace {

QString errorText(const QList<QQmlError>& errors)
{
    QStringList lines;
    for (const QQmlError& e : errors)
        lines << e.toString();
    return lines.join(QLatin1String("; "));
}

} // namespace

ScreenMaker::ScreenMaker(QObject* parent) : QObject(parent) {}

ScreenMaker::~ScreenMaker()
{
    // An incubation cut short deletes what it had made so far; a dropped
    // incubator that was not cleared would go on incubating for the engine.
    if (m_incubator)
        m_incubator->clear();
    if (m_rehearsal)
        m_rehearsal->clear();
    m_incubator.reset();
    m_rehearsal.reset();
}

// Made ahead only under the splash: once it has gone, the learner may be tapping.
void ScreenMaker::setAheadAllowed(bool allowed)
{
    if (allowed == m_aheadAllowed)
        return;
    m_aheadAllowed = allowed;
    if (!allowed)
        endRehearsal();
    emit aheadAllowedChanged();
}

void ScreenMaker::setStack(QQuickItem* stack)
{
    if (stack == m_stack)
        return;
    m_stack = stack;
    emit stackChanged();
}

bool ScreenMaker::make(const QUrl& url, const QVariantMap& properties, int operation)
{
    QQmlEngine* engine = qmlEngine(this);
    if (making() || !m_stack || !engine)
        return false;
    // A real screen goes first: what is made ahead gives way.
    endRehearsal();
    m_url = url;
    m_properties = properties;
    m_operation = operation;
    QQmlComponent*& component = m_components[url];
    if (!component)
        component = new QQmlComponent(engine, url, QQmlComponent::Asynchronous, this);
    if (component->isLoading()) {
        setWaiting(true);
        connect(component, &QQmlComponent::statusChanged, this, [this, component] {
            if (component->isLoading())
                return;
            disconnect(component, &QQmlComponent::statusChanged, this, nullptr);
            setWaiting(false);
            componentReady(component);
        });
        return true;
    }
    componentReady(component);
    return true;
}

void ScreenMaker::componentReady(QQmlComponent* component)
{
    if (!component->isReady()) {
        const QString reason = errorText(component->errors());
        // Not kept: a file mended on disk is read afresh next time.
        m_components.remove(m_url);
        component->deleteLater();
        fail(m_url, reason);
        return;
    }
    QQmlContext* context = qmlContext(m_stack);
    m_incubator = std::make_unique<ScreenIncubator>(m_stack, m_properties, false, this, [this] { incubated(); });
    emit makingChanged();
    component->create(*m_incubator, context);
}

void ScreenMaker::incubated()
{
    if (!m_incubator)
        return;
    std::unique_ptr<ScreenIncubator> done = std::move(m_incubator);
    if (done->status() == QQmlIncubator::Error) {
        emit makingChanged();
        fail(m_url, errorText(done->errors()));
        return;
    }
    QObject* object = done->object();
    done.reset(); // a ready incubator leaves its object alone
    emit makingChanged();
    auto* item = qobject_cast<QQuickItem*>(object);
    if (!item) {
        delete object;
        fail(m_url, QStringLiteral("the screen is not an item"));
        return;
    }
    quvera::contain([&] { emit made(item, m_operation); });
    if (!m_preparationStarted) {
        m_preparationStarted = true;
        // A turn later, so the first screen is handed over first.
        QTimer::singleShot(0, this, [this] { startPreparation(); });
    }
}

void ScreenMaker::startPreparation()
{
    const QString first = Navigator::instance()->currentScreen();
    for (const QString& screen : Navigator::screensToPrepare(first))
        if (!m_components.contains(Navigator::urlFor(screen)))
            m_toPrepare << Navigator::urlFor(screen);
    for (const QString& screen : Navigator::screensToRehearse(first))
        m_toRehearse << Navigator::urlFor(screen);
    prepareNext();
}

// One file at a time, each compiled on the loader's thread.
void ScreenMaker::prepareNext()
{
    QQmlEngine* engine = qmlEngine(this);
    while (engine && !m_toPrepare.isEmpty()) {
        const QUrl url = m_toPrepare.first();
        QQmlComponent*& component = m_components[url];
        if (!component)
            component = new QQmlComponent(engine, url, QQmlComponent::Asynchronous, this);
        if (component->isLoading()) {
            auto done = std::make_shared<QMetaObject::Connection>();
            *done = connect(component, &QQmlComponent::statusChanged, this, [this, component, url, done] {
                if (component->isLoading())
                    return;
                disconnect(*done);
                // A request waiting for the same file names its fault itself.
                if (component->isError() && !(m_waiting && m_url == url)) {
                    m_components.remove(url);
                    component->deleteLater();
                }
                m_toPrepare.removeAll(url);
                prepareNext();
            });
            return;
        }
        m_toPrepare.removeFirst();
    }
    rehearseNext();
}

void ScreenMaker::rehearseNext()
{
    QQmlEngine* engine = qmlEngine(this);
    if (m_rehearsal)
        return;
    while (!m_toRehearse.isEmpty()) {
        const QUrl url = m_toRehearse.takeFirst();
        QQmlComponent* component = m_components.value(url);
        if (!engine || !m_stack || !component || !component->isReady() || making() || !m_aheadAllowed)
            continue;
        m_rehearsal = std::make_unique<ScreenIncubator>(
            m_stack, QVariantMap{{QStringLiteral("objectName"), QStringLiteral("rehearsedScreen")}}, true, this,
            [this] { rehearsalDone(); });
        component->create(*m_rehearsal, qmlContext(m_stack));
        return;
    }
    warmEffects();
}

void ScreenMaker::rehearsalDone()
{
    if (!m_rehearsal)
        return;
    std::unique_ptr<ScreenIncubator> done = std::move(m_rehearsal);
    if (done->status() == QQmlIncubator::Ready) {
        ++m_rehearsed;
        QObject* object = done->object();
        done.reset();
        object->deleteLater();
    }
    rehearseNext();
}

void ScreenMaker::endRehearsal()
{
    m_toRehearse.clear();
    if (!m_rehearsal)
        return;
    // An incubation cut short deletes what it had made so far; the rest of
    // the preparation goes on a turn later.
    m_rehearsal->clear();
    m_rehearsal.reset();
    QTimer::singleShot(0, this, [this] { rehearseNext(); });
}

void ScreenMaker::warmEffects()
{
    QQmlEngine* engine = qmlEngine(this);
    QQuickItem* host = m_stack ? (m_stack->parentItem() ? m_stack->parentItem() : m_stack.data()) : nullptr;
    if (!engine || !host) {
        endWarmEffects();
        return;
    }
    QQmlComponent component(engine);
    component.setData("import Quvera\nAnswerGlows { objectName: \"preparedGlows\" }\n", QUrl());
    QObject* glows = component.create(qmlContext(host));
    auto* item = qobject_cast<QQuickItem*>(glows);
    if (!item) {
        qWarning().noquote() << "the answer glow could not be prepared:" << errorText(component.errors());
        delete glows;
        endWarmEffects();
        return;
    }
    item->setParent(host);
    item->setParentItem(host);
    m_warmGlows = item;
    QMetaObject::invokeMethod(item, "warmUp");
    // The glow draws outside the window and goes after two frames; a window
    // that never draws ends it too.
    connect(item, SIGNAL(warmingChanged()), this, SLOT(onWarmingChanged()));
    m_warmTimeout.startOnce(3000, [this] { endWarmEffects(); });
}

void ScreenMaker::onWarmingChanged()
{
    if (m_warmGlows && m_warmGlows->property("warming").value<QObject*>() == nullptr) {
        m_effectsWarmed = true;
        endWarmEffects();
    }
}

void ScreenMaker::endWarmEffects()
{
    m_warmTimeout.stop();
    if (m_warmGlows) {
        m_warmGlows->deleteLater();
        m_warmGlows = nullptr;
    }
    if (m_preparationStarted && m_toPrepare.isEmpty() && !m_preparationEnded) {
        m_preparationEnded = true;
        releaseLater();
        emit preparationEnded();
    }
}

void ScreenMaker::fail(const QUrl& url, const QString& reason)
{
    qWarning().noquote() << "the screen" << url.toString() << "could not be made:" << reason;
    quvera::contain([&] { emit failed(url, reason); });
}

void ScreenMaker::discard(QObject* screen)
{
    if (!screen)
        return;
    screen->deleteLater();
    releaseLater();
}

// A while after screens went, when nothing is being made, the memory they
// held goes back to the system; a change under way puts it off.
void ScreenMaker::releaseLater()
{
    if (!m_release.isActive() && !m_releaseWired) {
        m_releaseWired = true;
        m_release.setSingleShot(true);
        connect(&m_release, &QTimer::timeout, this, [this] {
            if (making() || m_rehearsal)
                releaseLater();
            else
                releaseFreeMemory();
        });
    }
    m_release.start(releaseDelayMs);
}

void ScreenMaker::setWaiting(bool waiting)
{
    if (waiting == m_waiting)
        return;
    m_waiting = waiting;
    emit makingChanged();
}
