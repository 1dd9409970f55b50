/*
 * Turns scroll key presses into changes of a flickable's contentY. The filter set on a window
 * remembers where the pointer last was; on a key press it asks target() for a list and hands that
 * list to scroll(). Both rest on canScroll() and verticalRange(), so a list is picked and moved by
 * the same limits. Flickables and pop-ups are recognised by class name and read through property
 * names, so a wrong name shows only at run time, not at compile time.
 */
#include "ui/ScrollKeys.h"

#include "ui/Navigator.h"

#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <algorithm>

namespace {

struct Range {
    double top = 0;
    double bottom = 0;
};

// The contentY a flickable may take.
Range verticalRange(const QQuickItem* f)
{
    // With 1000 of content in a height of 400, origin 0 and no margins, the range is 0 to 600.
    // With 300 of content the bottom would be -100; it is raised to top, so the range is never
    // reversed.
    const double origin = f->property("originY").toDouble();
    const double top = origin - f->property("topMargin").toDouble();
    const double bottom = origin + f->property("contentHeight").toDouble() + f->property("bottomMargin").toDouble()
                          - f->height();
    return {top, std::max(top, bottom)};
}

bool canScroll(const QQuickItem* f)
{
    if (!f->isVisible() || !f->isEnabled() || !f->property("interactive").toBool() || f->height() <= 0)
        return false;
    const Range r = verticalRange(f);
    // Half a unit or less counts as nothing to scroll, so a rounding remainder does not make a
    // list a target.
    return r.bottom - r.top > 0.5;
}

void collectScrollables(QQuickItem* root, QList<QQuickItem*>& out)
{
    if (!root || !root->isVisible())
        return;
    // A list is added before its children are walked, so a nested list comes later in `out` than
    // the one around it.
    if (root->inherits("QQuickFlickable") && canScroll(root))
        out << root;
    for (QQuickItem* child : root->childItems())
        collectScrollables(child, out);
}

// The visual item of the topmost open pop-up, if any.
QQuickItem* openPopup(QQuickItem* root)
{
    QQuickItem* found = nullptr;
    const auto visit = [&](auto&& self, QQuickItem* item) -> void {
        if (!item || !item->isVisible())
            return;
        if (item->inherits("QQuickPopupItem")) {
            // At equal z the one visited later wins. The walk does not go into a pop-up, so one
            // nested in another's items is not considered.
            if (!found || item->z() >= found->z())
                found = item;
            return;
        }
        for (QQuickItem* child : item->childItems())
            self(self, child);
    };
    visit(visit, root);
    return found;
}

double depthOf(const QQuickItem* item)
{
    int d = 0;
    for (const QQuickItem* i = item; i; i = i->parentItem())
        ++d;
    return d;
}

} // namespace

void ScrollKeys::install(QQuickWindow* window)
{
    if (window)
        window->installEventFilter(new ScrollKeys(window));
}

bool ScrollKeys::scrollKey(int key)
{
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        return true;
    default:
        return false;
    }
}

QQuickItem* ScrollKeys::target(QQuickWindow* window, QPointF pointer)
{
    if (!window)
        return nullptr;
    QList<QQuickItem*> lists;
    if (QQuickItem* popup = openPopup(window->contentItem())) {
        // An open pop-up takes the keys, whether or not it has a list that moves.
        collectScrollables(popup, lists);
        // The last in walk order, so a nested list wins over its container. The screen beneath is
        // not tried, even when the pop-up has no list.
        return lists.isEmpty() ? nullptr : lists.last();
    }
    auto* screen = qobject_cast<QQuickItem*>(Navigator::instance()->liveScreen());
    collectScrollables(screen, lists);
    if (lists.isEmpty())
        return nullptr;
    QQuickItem* under = nullptr;
    if (pointer.x() >= 0 && pointer.y() >= 0) {
        for (QQuickItem* f : lists) {
            // Of nested lists under the pointer the innermost is taken, as it lies deepest in the
            // item tree.
            if (f->contains(f->mapFromScene(pointer)) && (!under || depthOf(f) > depthOf(under)))
                under = f;
        }
    }
    if (under)
        return under;
    return *std::max_element(lists.cbegin(), lists.cend(), [](const QQuickItem* a, const QQuickItem* b) {
        return a->width() * a->height() < b->width() * b->height();
    });
}

bool ScrollKeys::scroll(QQuickItem* f, int key)
{
    if (!f || !scrollKey(key) || !canScroll(f))
        return false;
    const Range r = verticalRange(f);
    const double y = f->property("contentY").toDouble();
    // A step is a tenth of what the list shows; a page keeps one step in view.
    const double step = std::max(20.0, f->height() / 10);
    double to = y;
    switch (key) {
    case Qt::Key_Up: to = y - step; break;
    case Qt::Key_Down: to = y + step; break;
    // At a height of 400 a step is 40 and a page 360. At a height of 15 the difference would be
    // -5, so the page falls back to the step of 20 and never moves backwards.
    case Qt::Key_PageUp: to = y - std::max(step, f->height() - step); break;
    case Qt::Key_PageDown: to = y + std::max(step, f->height() - step); break;
    case Qt::Key_Home: to = r.top; break;
    case Qt::Key_End: to = r.bottom; break;
    default: return false;
    }
    to = std::clamp(to, r.top, r.bottom);
    // A flick still running would go on moving contentY away from the value set next.
    QMetaObject::invokeMethod(f, "cancelFlick");
    f->setProperty("contentY", to);
    return true;
}

bool ScrollKeys::eventFilter(QObject* watched, QEvent* event)
{
    // The type first: a window being destroyed still sends events (its hide)
    // from its base class's destructor, where it is no QQuickWindow any more.
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
        m_pointer = static_cast<QSinglePointEvent*>(event)->scenePosition();
        return false;
    case QEvent::Leave:
        // Back to the mark for no pointer, so target() falls through to the largest list.
        m_pointer = {-1, -1};
        return false;
    case QEvent::KeyPress: {
        const auto* ke = static_cast<QKeyEvent*>(event);
        auto* window = qobject_cast<QQuickWindow*>(watched);
        if (!window || !scrollKey(ke->key()))
            return false;
        QQuickItem* list = target(window, m_pointer);
        if (!list)
            return false;
        // The key is used up even when the list already stands at its end, so nothing else reacts
        // to it there.
        scroll(list, ke->key());
        return true;
    }
    default:
        return false;
    }
}
