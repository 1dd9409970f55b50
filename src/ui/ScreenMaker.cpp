#include "ui/ScreenMaker.h"

#include "platform/Contain.h"

#include <QQmlContext>
#include <QQmlIncubator>

class ScreenIncubator : public QQmlIncubator
{
public:
    ScreenIncubator(ScreenMaker* maker, QQuickItem* stack, const QVariantMap& properties)
        : QQmlIncubator(QQmlIncubator::Asynchronous), m_maker(maker), m_stack(stack)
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
            item->setParentItem(m_stack);
        }
    }

    void statusChanged(Status status) override
    {
        if (status != Ready && status != Error)
            return;
        // Handled a turn later: the incubator is not to be ended inside its own call.
        QMetaObject::invokeMethod(m_maker, [maker = m_maker] { if (maker) maker->incubated(); }, Qt::QueuedConnection);
    }

private:
    QPointer<ScreenMaker> m_maker;
    QPointer<QQuickItem> m_stack;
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
    // An incubation cut short deletes what it had made so far.
    m_incubator.reset();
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
    m_incubator = std::make_unique<ScreenIncubator>(this, m_stack, m_properties);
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
}

void ScreenMaker::fail(const QUrl& url, const QString& reason)
{
    qWarning().noquote() << "the screen" << url.toString() << "could not be made:" << reason;
    quvera::contain([&] { emit failed(url, reason); });
}

void ScreenMaker::discard(QObject* screen)
{
    if (screen)
        screen->deleteLater();
}

void ScreenMaker::setWaiting(bool waiting)
{
    if (waiting == m_waiting)
        return;
    m_waiting = waiting;
    emit makingChanged();
}
