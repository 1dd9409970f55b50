/*
 * Keeps the stage's size and announces its turns, converts sizes, and defers script calls until a
 * frame is drawn. All users share one instance, which lives until the process ends.
 */
#include "ui/Ui.h"

#include "Settings.h"
#include "platform/Contain.h"
#include "platform/Platform.h"
#include "platform/Runtime.h"
#include "platform/Scheduler.h"

#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <cmath>

Ui* Ui::instance()
{
    static Ui* ui = new Ui(nullptr);
    return ui;
}

Ui::Ui(QObject* parent) : QObject(parent)
{
    // Read afresh each time: tests set the native code without the channel.
    connect(Settings::instance(), &Settings::nativeISOChanged, this, &Ui::rightToLeftChanged);
}

bool Ui::isRightToLeft(const QString& nativeIso)
{
    // Of the twelve interface languages only Arabic is written right to left.
    return nativeIso == QLatin1String("ar");
}

bool Ui::rightToLeft() const
{
    return isRightToLeft(Settings::nativeISO());
}

Ui* Ui::create(QQmlEngine*, QJSEngine*)
{
    // The engine would otherwise take ownership of the shared object and could delete it.
    QJSEngine::setObjectOwnership(instance(), QJSEngine::CppOwnership);
    return instance();
}

double Ui::tpx(double interfacePixels)
{
    return px(interfacePixels * Settings::scalingFactiorUI());
}

int Ui::fontPx(double size)
{
    if (!std::isfinite(size) || size < 1)
        return 1;
    return int(std::lround(size));
}

int Ui::densityClassFor(double dpi)
{
    // The classes' boundaries lie halfway between their nominal values.
    if (!(dpi > 0))
        return 240;
    // A value on a boundary goes to the higher class: 200 gives 240. The negated test above also
    // sends NaN to 240.
    if (dpi < 200)
        return 160;
    if (dpi < 280)
        return 240;
    if (dpi < 400)
        return 320;
    return 480;
}

int Ui::densityClass() const
{
    const IPlatform* p = Runtime::platform();
    return densityClassFor(p ? p->screenDpi() : 240);
}

void Ui::setStageSize(double width, double height)
{
    if (width == m_width && height == m_height)
        return;
    const bool wasLandscape = landscape();
    const bool turns = m_width > 0 && m_height > 0 && (width > height) != wasLandscape;
    // Listeners here still read the old size; those of orientationChanged read the new one. Going
    // from 480 by 800 to 800 by 480 announces both.
    if (turns)
        emit orientationChanging();
    m_width = width;
    m_height = height;
    emit stageSizeChanged();
    if (turns)
        emit orientationChanged();
}

void Ui::afterNextUpdate(QQuickItem* item, const QJSValue& fn)
{
    if (!item || !fn.isCallable())
        return;
    QPointer<QQuickItem> guard(item);
    auto run = [guard, fn]() mutable {
        if (guard)
            quvera::contain([&] { fn.call(); });
    };
    QQuickWindow* window = item->window();
    if (!window || !window->isExposed()) {
        // An unexposed window may draw no frame, so waiting for one could last forever. With no
        // scheduler either, the call is dropped.
        if (IScheduler* s = Runtime::scheduler())
            s->start(0, false, run);
        return;
    }
    // Deleting this context object ends the connection; as the window's child it also goes if no
    // frame ever comes. The connection is queued because frameSwapped may come from the render
    // thread, while fn must run on this object's thread.
    auto* once = new QObject(window);
    connect(window, &QQuickWindow::frameSwapped, once, [once, run]() mutable {
        once->deleteLater();
        run();
    }, Qt::QueuedConnection);
    // An idle window draws nothing by itself, so a frame is asked for.
    window->update();
}
