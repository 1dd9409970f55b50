#include "ui/Screenshot.h"

#include <QQuickWindow>
#include <QSaveFile>

namespace Screenshot {

QImage grab(QQuickWindow* window)
{
    if (!window)
        return {};
    return window->grabWindow();
}

bool savePng(const QImage& image, const QString& path)
{
    if (image.isNull() || path.isEmpty())
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (!image.save(&file, "PNG")) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace Screenshot
